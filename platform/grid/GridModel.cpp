/*
 * Implements GridModel. Dataset notices reach the link* methods through GridDataLink's handlers;
 * those methods drop the cached nodes and call the grid* hooks. Columns live in columns_, and
 * order_ holds their indexes from left to right. Nodes are built lazily by buildNodesIfNeeded and
 * thrown away by dropNodes whenever the records, the columns' records settings or the options
 * change. walkingRecords_ mutes dataset notices while the model itself walks the records to build
 * nodes or footers.
 */
#include "GridModel.h"

#include "GridDataLink.h"
#include "GridNodes.h"
#include "RecordWalk.h"
#include "Summary.h"
#include "app/Exception.h"
#include "data/TDataSet.h"
#include "data/TDataSource.h"
#include "data/TField.h"
#include "graphics/GuiApplication.h"

#include <QFontMetrics>

#include <algorithm>
#include <functional>

namespace grid {

namespace {

// The space above and below the captions of the band panel.
constexpr int BandPanelMargin = 2;

// Uses real font metrics when an application runs. Otherwise height -11 gives MulDiv(11, 6, 5) =
// 13 pixels.
int lineHeight(const graphics::TFont& font)
{
    if (graphics::guiApplicationRunning())
        return QFontMetrics(font.toQFont()).height();
    // Without an application there are no font metrics; the cell height of a font is about 6/5 of the
    // height of its characters.
    return font.Height() > 0 ? font.Height() : graphics::MulDiv(-font.Height(), 6, 5);
}

bool isNumeric(const data::TField* field)
{
    // A right-aligned field counts as numeric for summaries; no field is not numeric.
    return field && field->Alignment() == Qt::AlignRight;
}

} // namespace

// Active-state notices go to linkActiveChanged, scrolls to linkRecordMoved and data changes to
// linkRecordsChanged.
GridModel::GridModel()
    : link_(std::make_unique<GridDataLink>(GridDataLink::Handlers{[this] { linkActiveChanged(); },
                                                                  [this] { linkRecordMoved(); },
                                                                  [this] { linkRecordsChanged(); }}))
{
    bands_.push_back(std::make_unique<TGridBand>());
}

GridModel::~GridModel() = default;

data::TDataSource* GridModel::DataSource() const
{
    return link_->DataSource();
}

void GridModel::SetDataSource(data::TDataSource* source)
{
    // The same source again changes nothing and raises no notice.
    if (source == DataSource())
        return;
    link_->SetDataSource(source);
    // A new source is treated like a change of active state: nodes and selection are dropped and
    // default columns are remade.
    linkActiveChanged();
}

data::TDataSet* GridModel::DataSet() const
{
    return link_->DataSet();
}

bool GridModel::LinkActive() const
{
    const data::TDataSet* dataSet = DataSet();
    return dataSet && dataSet->Active();
}

void GridModel::unlink()
{
    link_->SetDataSource(nullptr);
}

void GridModel::SetOptionsBehavior(BehaviorOptions options)
{
    optionsBehavior_ = options;
    gridSettingsChanged();
}

void GridModel::SetOptionsDB(DBOptions options)
{
    optionsDB_ = options;
    // The DB options decide partial load, and partial load decides whether nodes are kept, so the
    // nodes are built again. No settings hook is called here.
    dropNodes();
}

void GridModel::SetOptionsCustomize(CustomizeOptions options)
{
    optionsCustomize_ = options;
    gridSettingsChanged();
}

GridOptions GridModel::Options() const
{
    // Each group takes one byte: behaviour in bits 0–7, DB in 8–15, customize in 16–23, view in
    // 24–31. Example: a DB value of 0x01 becomes 0x100.
    return GridOptions::fromInt(optionsBehavior_.toInt() | optionsDB_.toInt() << 8 | optionsCustomize_.toInt() << 16
                                | optionsView_.toInt() << 24);
}

void GridModel::SetOptions(GridOptions options)
{
    const unsigned bits = options.toInt();
    // The reverse of Options: each byte is shifted down and masked to its eight bits.
    optionsBehavior_ = BehaviorOptions::fromInt(bits & 0xFF);
    optionsDB_ = DBOptions::fromInt(bits >> 8 & 0xFF);
    optionsCustomize_ = CustomizeOptions::fromInt(bits >> 16 & 0xFF);
    optionsView_ = ViewOptions::fromInt(bits >> 24 & 0xFF);
    dropNodes();
    gridSettingsChanged();
}

bool GridModel::GridMode() const
{
    return (!LinkActive() || GroupColumnCount() == 0) && !Options().testFlag(goLoadAllRecords);
}

void GridModel::SetDefaultFields(bool on)
{
    if (on == defaultFields_)
        return;
    defaultFields_ = on;
    // Turning the setting off keeps the columns made so far, and they can then be edited.
    if (on)
        makeDefaultColumns();
}

void GridModel::SetHeaderPanelRowCount(int count)
{
    // At least one row, so that Layout always has a row to place columns in.
    headerPanelRowCount_ = std::max(count, 1);
}

void GridModel::SetFont(const graphics::TFont& font)
{
    font_ = font;
    gridSettingsChanged();
}

void GridModel::SetColor(graphics::TColor color)
{
    color_ = color;
    gridSettingsChanged();
}

void GridModel::SetShowGrid(bool on)
{
    showGrid_ = on;
    gridSettingsChanged();
}

TGridBand& GridModel::Bands(int index) const
{
    if (index < 0 || index >= BandCount())
        throw app::Exception(QStringLiteral("Band index out of range"));
    return *bands_[std::size_t(index)];
}

TGridBand& GridModel::CreateBand()
{
    bands_.push_back(std::make_unique<TGridBand>());
    return *bands_.back();
}

TDataGridColumn* GridModel::Columns(int index) const
{
    if (index < 0 || index >= ColumnCount())
        throw app::Exception(QStringLiteral("Column index out of range"));
    return columns_[std::size_t(index)].get();
}

TDataGridColumn* GridModel::CreateColumn()
{
    requireOwnColumns();
    // The new column's index is the old ColumnCount, and it is placed rightmost.
    order_.push_back(ColumnCount());
    columns_.push_back(std::make_unique<TDataGridColumn>(*this, ColumnCount()));
    dropNodes();
    gridColumnsChanged(ColumnChange::Added);
    return columns_.back().get();
}

void GridModel::DestroyColumns()
{
    requireOwnColumns();
    columns_.clear();
    order_.clear();
    dropNodes();
    gridColumnsChanged(ColumnChange::Removed);
}

void GridModel::requireOwnColumns() const
{
    if (defaultFields_)
        throw app::Exception(QStringLiteral("The grid makes its own columns while DefaultFields is set"));
}

void GridModel::makeDefaultColumns()
{
    // The columns are replaced: listeners hear Removed once, then Added for each field. Without an
    // open dataset the grid is left with no columns.
    columns_.clear();
    order_.clear();
    dropNodes();
    gridColumnsChanged(ColumnChange::Removed);
    const data::TDataSet* dataSet = DataSet();
    for (int i = 0; dataSet && dataSet->Active() && i < dataSet->FieldCount(); ++i) {
        order_.push_back(i);
        columns_.push_back(std::make_unique<TDataGridColumn>(*this, i));
        columns_.back()->SetFieldName(dataSet->Fields(i).FieldName());
        columns_.back()->SetCaption(dataSet->Fields(i).FieldName());
        gridColumnsChanged(ColumnChange::Added);
    }
}

int GridModel::PositionOfColumn(int column) const
{
    // A column that is not in order_ gives order_.size().
    return int(std::find(order_.begin(), order_.end(), column) - order_.begin());
}

void GridModel::MoveColumn(int column, int position)
{
    if (column < 0 || column >= ColumnCount())
        throw app::Exception(QStringLiteral("Column index out of range"));
    // The column is erased first and the position clamped against the shorter list, so position is
    // its final place. Example: order {0,1,2} with MoveColumn(0, 5) gives {1,2} and then {1,2,0}.
    order_.erase(order_.begin() + PositionOfColumn(column));
    order_.insert(order_.begin() + std::clamp(position, 0, int(order_.size())), column);
    gridColumnsChanged(ColumnChange::Settings);
}

void GridModel::columnChanged(ColumnChange change)
{
    // Only a change to what cells hold invalidates the nodes; other changes are just passed on.
    if (change == ColumnChange::Records)
        dropNodes();
    gridColumnsChanged(change);
}

HeaderLayout GridModel::Layout() const
{
    std::vector<HeaderLayout::Band> bands;
    for (int band = 0; band < BandCount(); ++band) {
        if (!bands_[std::size_t(band)]->Visible())
            continue;
        HeaderLayout::Band& shown = bands.emplace_back(HeaderLayout::Band{band, {}});
        // Each visible band gets HeaderPanelRowCount rows. A column whose RowIndex is past the
        // last row goes into the last row: with 2 rows, RowIndex 5 lands in row 1.
        shown.rows.resize(std::size_t(headerPanelRowCount_));
        for (int column : order_) {
            const TDataGridColumn& candidate = *columns_[std::size_t(column)];
            if (candidate.Visible() && candidate.BandIndex() == band)
                shown.rows[std::size_t(std::min(candidate.RowIndex(), headerPanelRowCount_ - 1))].push_back(column);
        }
    }
    return HeaderLayout(std::move(bands));
}

bool GridModel::ColumnShown(int column) const
{
    const TDataGridColumn& candidate = *Columns(column);
    // The short-circuit keeps Bands from being called with an index past the last band, which
    // would throw.
    return candidate.Visible() && candidate.BandIndex() < BandCount() && Bands(candidate.BandIndex()).Visible();
}

int GridModel::HeaderWidth(int column) const
{
    return Columns(column)->Width();
}

int GridModel::BandPanelHeight() const
{
    // Example: a band font with line height 13 gives 13 + 2 * 2 = 17.
    return lineHeight(bandFont_) + 2 * BandPanelMargin;
}

int GridModel::GroupColumnCount() const
{
    return int(std::count_if(columns_.begin(), columns_.end(),
                             [](const auto& column) { return column->GroupIndex() >= 0; }));
}

TDataGridColumn* GridModel::GroupColumns(int level) const
{
    std::vector<TDataGridColumn*> grouped;
    for (const auto& column : columns_)
        if (column->GroupIndex() >= 0)
            grouped.push_back(column.get());
    // The stable sort keeps columns with equal group indexes in column order.
    std::stable_sort(grouped.begin(), grouped.end(),
                     [](const TDataGridColumn* a, const TDataGridColumn* b) { return a->GroupIndex() < b->GroupIndex(); });
    if (level < 0 || level >= int(grouped.size()))
        throw app::Exception(QStringLiteral("Group level out of range"));
    return grouped[std::size_t(level)];
}

bool GridModel::keepsNodes() const
{
    return LinkActive() && !FullGridMode();
}

void GridModel::dropNodes()
{
    nodesBuilt_ = false;
    nodes_.clear();
    nodeOfRecord_.clear();
    // Record entries survive as bookmarks; group-node entries point into the freed nodes, so they
    // are removed.
    std::erase_if(selection_, [](const Selected& selected) { return selected.groupNode != nullptr; });
}

void GridModel::buildNodesIfNeeded() const
{
    if (nodesBuilt_)
        return;
    // The flag is set before the check, so a grid that keeps no nodes stays with none until
    // dropNodes clears the flag.
    nodesBuilt_ = true;
    if (!keepsNodes())
        return;
    NodeSource source;
    for (const auto& column : columns_)
        source.fields.push_back(column->Field());
    for (int level = 0; level < GroupColumnCount(); ++level)
        source.groupColumns.push_back(GroupColumns(level)->Index());
    // Notices the dataset raises while it is walked are ignored. On an exception both flags are
    // reset, so the next call tries again.
    walkingRecords_ = true;
    try {
        GridNodes built = buildNodes(*DataSet(), source);
        nodes_ = std::move(built.topNodes);
        nodeOfRecord_ = std::move(built.nodeOfRecord);
    } catch (...) {
        walkingRecords_ = false;
        nodesBuilt_ = false;
        throw;
    }
    walkingRecords_ = false;
}

int GridModel::TopNodeCount() const
{
    buildNodesIfNeeded();
    return int(nodes_.size());
}

TGridNode* GridModel::TopNodes(int index) const
{
    buildNodesIfNeeded();
    if (index < 0 || index >= int(nodes_.size()))
        throw app::Exception(QStringLiteral("Node index out of range"));
    return nodes_[std::size_t(index)].get();
}

QString GridModel::SelectedBookmarks(int index) const
{
    // at() throws std::out_of_range for an index outside the selection.
    return selection_.at(std::size_t(index)).bookmark;
}

TGridNode* GridModel::SelectedNodes(int index) const
{
    const Selected& selected = selection_.at(std::size_t(index));
    if (selected.groupNode)
        return selected.groupNode;
    buildNodesIfNeeded();
    // A bookmark missing from nodeOfRecord_, as when no nodes are kept, gives nullptr.
    return nodeOfRecord_.value(selected.bookmark);
}

void GridModel::SelectRecord(const QString& bookmark)
{
    // Only record entries are compared, so a group node never counts as a duplicate of a record.
    const bool selected = std::any_of(selection_.begin(), selection_.end(), [&](const Selected& entry) {
        return !entry.groupNode && entry.bookmark == bookmark;
    });
    if (!selected)
        selection_.push_back({bookmark, nullptr});
}

void GridModel::SelectNode(TGridNode* node)
{
    // A node with a bookmark is a record node. It is stored by bookmark so the entry survives node
    // rebuilds.
    if (!node->Bookmark().isEmpty()) {
        SelectRecord(node->Bookmark());
        return;
    }
    const bool selected = std::any_of(selection_.begin(), selection_.end(),
                                      [&](const Selected& entry) { return entry.groupNode == node; });
    if (!selected)
        selection_.push_back({QString(), node});
}

void GridModel::ClearSelection()
{
    selection_.clear();
}

QString GridModel::SummaryFooterText(int column) const
{
    const TDataGridColumn& summarised = *Columns(column);
    const data::TField* field = summarised.Field();
    if (summarised.SummaryFooterType() == cstNone || !field)
        return {};
    std::vector<ShownValue> values;
    walkingRecords_ = true;
    try {
        // Every record's value and display text are gathered with notices muted; the flag is reset
        // if the walk throws.
        forEachRecord(*DataSet(), [&] { values.push_back({field->Value(), field->DisplayText()}); });
    } catch (...) {
        walkingRecords_ = false;
        throw;
    }
    walkingRecords_ = false;
    return summaryText(summarised.SummaryFooterType(), summarised.SummaryFooterFormat(), isNumeric(field), values);
}

std::vector<const TGridNode*> GridModel::footerGroups(const TGridNode* node) const
{
    std::vector<const TGridNode*> groups;
    if (!showRowFooter_ || !node || node->HasChildren())
        return groups;
    // Climbs while the current node is the last child of its parent. Example: a record last in its
    // level-1 group, which is last in its level-0 group, closes both groups, innermost first.
    for (const TGridNode* child = node; child->Parent() && child->Index() == child->Parent()->Count() - 1;) {
        const TGridNode* parent = child->Parent();
        // The level check keeps GroupColumns from throwing for a level that has no grouped column.
        if (parent->Level() < GroupColumnCount() && GroupColumns(parent->Level())->GroupFooter())
            groups.push_back(parent);
        child = parent;
    }
    return groups;
}

const TGridNode* GridModel::footerGroup(const TGridNode* node, int footer) const
{
    const std::vector<const TGridNode*> groups = footerGroups(node);
    if (footer < 0 || footer >= int(groups.size()))
        throw app::Exception(QStringLiteral("Row footer index out of range"));
    return groups[std::size_t(footer)];
}

int GridModel::RowFooterCount(const TGridNode* node) const
{
    return int(footerGroups(node).size());
}

int GridModel::RowFooterLevel(const TGridNode* node, int footer) const
{
    return footerGroup(node, footer)->Level();
}

graphics::TAlignment GridModel::RowFooterAlignment(const TGridNode* node, int column, int footer) const
{
    // Called only for its range check, which throws on a bad footer.
    footerGroup(node, footer);
    return Columns(column)->Alignment();
}

QString GridModel::RowFooterText(const TGridNode* node, int column, int footer) const
{
    const TGridNode* group = footerGroup(node, footer);
    const TDataGridColumn& summarised = *Columns(column);
    std::vector<ShownValue> values;
    // Recurses down to the record nodes under the group and summarises the values and strings
    // those nodes hold, not the dataset.
    const std::function<void(const TGridNode*)> collect = [&](const TGridNode* under) {
        for (int i = 0; i < under->Count(); ++i) {
            const TGridNode* child = under->Items(i);
            if (child->HasChildren())
                collect(child);
            else
                values.push_back({child->Values(column), child->Strings(column)});
        }
    };
    collect(group);
    return summaryText(summarised.SummaryFooterType(), summarised.SummaryFooterFormat(), isNumeric(summarised.Field()),
                       values);
}

bool GridModel::RowFooterPresent(const TGridNode* node, int column, int footer) const
{
    footerGroup(node, footer);
    return Columns(column)->SummaryFooterType() != cstNone;
}

void GridModel::linkActiveChanged()
{
    // A notice raised by the model's own record walk is ignored.
    if (walkingRecords_)
        return;
    dropNodes();
    // Record bookmarks are cleared as well as group nodes.
    selection_.clear();
    gridActiveChanged();
    // When the dataset has closed, makeDefaultColumns leaves the grid with no columns.
    if (defaultFields_)
        makeDefaultColumns();
}

void GridModel::linkRecordsChanged()
{
    if (walkingRecords_)
        return;
    dropNodes();
    // Records changed, so the nodes built from them are dropped before the view hears of it.
    gridRecordsChanged();
}

void GridModel::linkRecordMoved()
{
    if (walkingRecords_)
        return;
    gridRecordMoved();
}

} // namespace grid
