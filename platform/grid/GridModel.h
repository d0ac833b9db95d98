#pragma once

#include "GridOptions.h"
#include "HeaderLayout.h"
#include "TDataGridColumn.h"
#include "TGridBand.h"
#include "TGridNode.h"
#include "graphics/TColor.h"
#include "graphics/TFont.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace data {
class TDataSet;
class TDataSource;
} // namespace data

namespace grid {

class GridDataLink;

enum TBorderStyle { bsNone, bsSingle };

// What a data-aware grid is, apart from how it is shown: its link to a dataset, its options and look, its
// bands and columns and their header layout, the grouping of its records into nodes, its selection and
// its footers. All of it is plain data that can be set up and read without any widget; a view derives
// from it and hears of every change through the protected grid*Changed hooks.
//
// Nodes: while the grid is not in full grid mode (it loads all records, groups an open dataset, or loads
// partially) it keeps a node per record, under one group node per distinct value of each grouped column.
// The nodes are built from the records when first asked for and built again after the records, the
// columns or the options changed; node references taken earlier are then invalid.
class GridModel {
public:
    GridModel();
    virtual ~GridModel();
    GridModel(const GridModel&) = delete;
    GridModel& operator=(const GridModel&) = delete;

    data::TDataSource* DataSource() const;
    void SetDataSource(data::TDataSource* source);
    // The data source's dataset, or nullptr.
    data::TDataSet* DataSet() const;
    // The link to the dataset is active: there is a dataset and it is open.
    bool LinkActive() const;

    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }

    BehaviorOptions OptionsBehavior() const { return optionsBehavior_; }
    void SetOptionsBehavior(BehaviorOptions options);
    DBOptions OptionsDB() const { return optionsDB_; }
    void SetOptionsDB(DBOptions options);
    CustomizeOptions OptionsCustomize() const { return optionsCustomize_; }
    void SetOptionsCustomize(CustomizeOptions options);
    GridOptions Options() const;
    void SetOptions(GridOptions options);
    bool PartialLoad() const { return optionsDB_.testFlag(dgoPartialLoad); }

    // Grid mode: the link is inactive or nothing is grouped, and goLoadAllRecords is not set. Partial-load
    // grid mode adds dgoPartialLoad; full grid mode is grid mode without it.
    bool GridMode() const;
    bool PartialLoadGridMode() const { return GridMode() && PartialLoad(); }
    bool FullGridMode() const { return GridMode() && !PartialLoad(); }

    // While set, the grid makes its own columns, one per field, whenever the dataset opens, and refuses
    // CreateColumn and DestroyColumns.
    bool DefaultFields() const { return defaultFields_; }
    void SetDefaultFields(bool on);
    // The header rows of every band.
    int HeaderPanelRowCount() const { return headerPanelRowCount_; }
    void SetHeaderPanelRowCount(int count);

    const graphics::TFont& Font() const { return font_; }
    void SetFont(const graphics::TFont& font);
    const graphics::TFont& BandFont() const { return bandFont_; }
    void SetBandFont(const graphics::TFont& font) { bandFont_ = font; }
    const graphics::TFont& HeaderFont() const { return headerFont_; }
    void SetHeaderFont(const graphics::TFont& font) { headerFont_ = font; }
    // The colour of the cells that their columns leave to the grid.
    graphics::TColor Color() const { return color_; }
    void SetColor(graphics::TColor color);
    graphics::TColor BandColor() const { return bandColor_; }
    void SetBandColor(graphics::TColor color) { bandColor_ = color; }
    graphics::TColor HeaderColor() const { return headerColor_; }
    graphics::TColor GroupNodeColor() const { return groupNodeColor_; }
    void SetGroupNodeColor(graphics::TColor color) { groupNodeColor_ = color; }
    graphics::TColor GroupNodeTextColor() const { return groupNodeTextColor_; }
    void SetGroupNodeTextColor(graphics::TColor color) { groupNodeTextColor_ = color; }
    graphics::TColor RowFooterColor() const { return rowFooterColor_; }
    void SetRowFooterColor(graphics::TColor color) { rowFooterColor_ = color; }
    graphics::TColor RowFooterTextColor() const { return rowFooterTextColor_; }
    void SetRowFooterTextColor(graphics::TColor color) { rowFooterTextColor_ = color; }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style) { borderStyle_ = style; }
    bool ShowGrid() const { return showGrid_; }
    void SetShowGrid(bool on);
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool on) { ctl3D_ = on; }
    bool ShowBands() const { return showBands_; }
    void SetShowBands(bool on) { showBands_ = on; }
    bool ShowHeader() const { return showHeader_; }
    void SetShowHeader(bool on) { showHeader_ = on; }
    bool ShowRowFooter() const { return showRowFooter_; }
    void SetShowRowFooter(bool on) { showRowFooter_ = on; }
    bool ShowSummaryFooter() const { return showSummaryFooter_; }
    void SetShowSummaryFooter(bool on) { showSummaryFooter_ = on; }

    // A new grid has one band.
    int BandCount() const { return int(bands_.size()); }
    TGridBand& Bands(int index) const;
    TGridBand& CreateBand();

    int ColumnCount() const { return int(columns_.size()); }
    TDataGridColumn* Columns(int index) const;
    // Appends a column after the existing ones; throws app::Exception while DefaultFields is set.
    TDataGridColumn* CreateColumn();
    // Removes and frees every column; throws app::Exception while DefaultFields is set.
    void DestroyColumns();
    // The column index at a position from the left, and the reverse.
    int ColumnAtPosition(int position) const { return order_.at(std::size_t(position)); }
    int PositionOfColumn(int column) const;
    void MoveColumn(int column, int position);

    HeaderLayout Layout() const;
    // Visible, in a band that exists and is visible.
    bool ColumnShown(int column) const;
    int HeaderWidth(int column) const;
    // The height of the band panel: one line of the band font and its margins.
    int BandPanelHeight() const;

    // The grouped columns in level order, outermost first.
    int GroupColumnCount() const;
    TDataGridColumn* GroupColumns(int level) const;

    int TopNodeCount() const;
    TGridNode* TopNodes(int index) const;

    // The selected rows in the order of their selection: records, given by bookmark, and group nodes.
    int SelectedCount() const { return int(selection_.size()); }
    // Empty for a group node.
    QString SelectedBookmarks(int index) const;
    // nullptr while the grid keeps no nodes.
    TGridNode* SelectedNodes(int index) const;
    // Selecting a selected row again changes nothing.
    void SelectRecord(const QString& bookmark);
    void SelectNode(TGridNode* node);
    void ClearSelection();

    // The column's summary over every record; empty for cstNone or without an open dataset.
    QString SummaryFooterText(int column) const;

    // The row footers that follow a record node: one for each group that the node closes (the node is
    // the last of its parent, the parent the last of its own, and so on up) whose level has a row footer,
    // the innermost first. None without ShowRowFooter, for no node and for a group node.
    int RowFooterCount(const TGridNode* node) const;
    // The level of the group that footer closes.
    int RowFooterLevel(const TGridNode* node, int footer) const;
    graphics::TAlignment RowFooterAlignment(const TGridNode* node, int column, int footer) const;
    // The column's summary over the records of the group that footer closes.
    QString RowFooterText(const TGridNode* node, int column, int footer) const;
    // Whether the column has a summary in that footer.
    bool RowFooterPresent(const TGridNode* node, int column, int footer) const;

protected:
    // Records: a setting that decides what the column's cells hold (its field, its grouping).
    enum class ColumnChange { Added, Removed, Settings, Records };

    // What a view hears of the grid. Each is called after the change.
    virtual void gridColumnsChanged(ColumnChange) {}
    virtual void gridSettingsChanged() {}
    virtual void gridActiveChanged() {}
    virtual void gridRecordsChanged() {}
    virtual void gridRecordMoved() {}

    // Leaves the data source without telling anyone; for a view being destroyed.
    void unlink();

private:
    friend class TDataGridColumn;
    void columnChanged(ColumnChange change);

    void requireOwnColumns() const;
    void makeDefaultColumns();

    void linkActiveChanged();
    void linkRecordsChanged();
    void linkRecordMoved();

    bool keepsNodes() const;
    void dropNodes();
    void buildNodesIfNeeded() const;
    const TGridNode* footerGroup(const TGridNode* node, int footer) const;
    std::vector<const TGridNode*> footerGroups(const TGridNode* node) const;

    std::unique_ptr<GridDataLink> link_;
    QString name_;

    BehaviorOptions optionsBehavior_ = defaultBehaviorOptions;
    DBOptions optionsDB_ = defaultDBOptions;
    CustomizeOptions optionsCustomize_ = defaultCustomizeOptions;
    bool defaultFields_ = false;
    int headerPanelRowCount_ = 1;

    graphics::TFont font_;
    graphics::TFont bandFont_;
    graphics::TFont headerFont_;
    graphics::TColor color_ = graphics::clWindow;
    graphics::TColor bandColor_ = graphics::clBtnFace;
    graphics::TColor headerColor_ = graphics::clBtnFace;
    graphics::TColor groupNodeColor_ = graphics::clBtnFace;
    graphics::TColor groupNodeTextColor_ = graphics::clNone;
    graphics::TColor rowFooterColor_ = graphics::clBtnFace;
    graphics::TColor rowFooterTextColor_ = graphics::clWindowText;
    TBorderStyle borderStyle_ = bsSingle;
    bool showGrid_ = true;
    bool ctl3D_ = true;
    bool showBands_ = false;
    bool showHeader_ = true;
    bool showRowFooter_ = false;
    bool showSummaryFooter_ = false;

    std::vector<std::unique_ptr<TGridBand>> bands_;
    std::vector<std::unique_ptr<TDataGridColumn>> columns_;
    // Column indexes from left to right.
    std::vector<int> order_;

    struct Selected {
        QString bookmark;
        TGridNode* groupNode = nullptr;
    };
    std::vector<Selected> selection_;

    mutable bool nodesBuilt_ = false;
    mutable std::vector<std::unique_ptr<TGridNode>> nodes_;
    mutable QHash<QString, TGridNode*> nodeOfRecord_;
    // Set while the grid walks the records itself; what the dataset tells meanwhile is its own doing.
    mutable bool walkingRecords_ = false;
};

} // namespace grid
