#pragma once

#include "GridOptions.h"
#include "TDataGridColumn.h"
#include "TGridBand.h"

#include <QTableView>
#include <QTimer>
#include <memory>

namespace data {
class TDataSet;
class TDataSource;
class TField;
} // namespace data

namespace grid {

class GridDataLink;
class RecordTableModel;

// A data-aware grid: the records of the dataset behind its DataSource, one row per record and one column
// per TDataGridColumn, each cell showing the bound field's display text. Cells are never edited.
//
// The focused row is the dataset's current record: it follows the record's moves (not while the
// dataset's controls are disabled; once when they are enabled again), and moving the focus moves the
// record. A header click sorts the records through the dataset (dgoAutoSort), so whoever walks the
// dataset meets the order on screen. Ctrl+Delete deletes the focused record through the dataset
// (dgoCanDelete, asking first with dgoConfirmDelete); Insert opens a blank row (dgoCanInsert), which is
// dropped again as soon as the focus leaves it.
class TDataGrid : public QTableView {
    Q_OBJECT

public:
    explicit TDataGrid(QWidget* parent = nullptr);
    ~TDataGrid() override;

    data::TDataSource* DataSource() const;
    void SetDataSource(data::TDataSource* source);
    // The data source's dataset, or nullptr.
    data::TDataSet* DataSet() const;

    BehaviorOptions OptionsBehavior() const { return optionsBehavior_; }
    void SetOptionsBehavior(BehaviorOptions options);
    DBOptions OptionsDB() const { return optionsDB_; }
    void SetOptionsDB(DBOptions options) { optionsDB_ = options; }
    CustomizeOptions OptionsCustomize() const { return optionsCustomize_; }
    void SetOptionsCustomize(CustomizeOptions options);
    ViewOptions OptionsView() const { return optionsView_; }
    void SetOptionsView(ViewOptions options) { optionsView_ = options; }

    // While set, the grid makes its own columns, one per field, whenever the dataset opens, and refuses
    // CreateColumn and DestroyColumns.
    bool DefaultFields() const { return defaultFields_; }
    void SetDefaultFields(bool on);
    bool DefaultLayout() const { return defaultLayout_; }
    void SetDefaultLayout(bool on) { defaultLayout_ = on; }
    int HeaderPanelRowCount() const { return headerPanelRowCount_; }
    void SetHeaderPanelRowCount(int count) { headerPanelRowCount_ = count; }
    const QString& SummarySeparator() const { return summarySeparator_; }
    void SetSummarySeparator(const QString& separator) { summarySeparator_ = separator; }

    bool ShowBands() const { return false; }
    bool ShowHeader() const { return true; }
    int BandCount() const { return 1; }
    TGridBand& Bands(int index);

    // The colour of the cells that their columns leave to the grid.
    QColor Color() const;
    void SetColor(const QColor& color);

    int ColumnCount() const;
    TDataGridColumn* Columns(int index) const;
    // Appends a column after the existing ones; throws app::Exception while DefaultFields is set.
    TDataGridColumn* CreateColumn();
    // Removes and frees every column; throws app::Exception while DefaultFields is set.
    void DestroyColumns();

    // -1 when no cell is focused.
    int FocusedRowIndex() const;
    int FocusedColumnIndex() const;
    void SetFocusedColumnIndex(int index);
    TDataGridColumn* FocusedColumn() const;
    // The focused column's field, in the dataset's current record; nullptr when no column is focused, the
    // column has no field, or the focus is on a blank row.
    data::TField* FocusedField() const;

    // The row shown at the top, -1 when there are no rows. Setting it scrolls so that this row is at the
    // top as far as the rows allow.
    int TopRowIndex() const;
    void SetTopRowIndex(int row);

    // The column the records were last sorted by from the header (-1: none since the dataset opened).
    int SortedColumnIndex() const { return sortedColumn_; }
    bool SortedAscending() const { return sortedAscending_; }

signals:
    // A double click anywhere on the grid.
    void dblClicked();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void updateGeometries() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class TDataGridColumn;
    void columnChanged(const TDataGridColumn& column);

    void requireOwnColumns() const;
    std::unique_ptr<TDataGridColumn> newColumn();
    void makeDefaultColumns();

    void dataSetActiveChanged();
    void dataSetChanged();
    void recordMoved();
    void catchUpWithRecord() const;
    void followRecord();
    void focusRow(int row, int column);
    void clearSort();
    void sortByColumn(int column);

    void deleteFocusedRecord();
    void insertBlankRow();
    void dropBlankRowUnlessFocused();

    std::unique_ptr<GridDataLink> link_;
    RecordTableModel* model_;
    TGridBand band_;

    BehaviorOptions optionsBehavior_ = defaultBehaviorOptions;
    DBOptions optionsDB_ = defaultDBOptions;
    CustomizeOptions optionsCustomize_ = defaultCustomizeOptions;
    ViewOptions optionsView_ = defaultViewOptions;
    bool defaultFields_ = false;
    bool defaultLayout_ = false;
    int headerPanelRowCount_ = 1;
    QString summarySeparator_;

    int sortedColumn_ = -1;
    bool sortedAscending_ = true;
    // Record moves come in bursts (a read-through moves once per record): the focus follows them when this
    // timer runs out, and at once whenever the grid is asked about its focus or is given a key.
    QTimer followTimer_;
    // Set while the grid moves its focus to the current record, so that the move is not sent back.
    bool followingRecord_ = false;
    // Set while the focused row is to stay in view whatever changes the visible area.
    bool keepFocusInView_ = false;
};

} // namespace grid
