/*
 * Keeps an opened result's records in a RecordStore with a cursor over them. Records follow store
 * order until a sort or delete fills order_ with an explicit list of store rows. positions_ then
 * maps each store row to its record index, or to -1 for a deleted row. current_ is a record index,
 * and bookmarks are store rows. Opening, moving, sorting and deleting notify the data sources,
 * except while controls are disabled; the last EnableControls then notifies once.
 */
#include "TDataSet.h"

#include "EDatabaseError.h"
#include "TDataSource.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace data {

namespace {

// Sorts records (given as store rows) by one store column: nulls first, then by the values that `valueOf`
// gives; stable, so records with equal values keep their order.
template <class Column, class ValueOf>
void sortRows(std::vector<int>& rows, const Column& column, ValueOf valueOf, bool ascending)
{
    std::stable_sort(rows.begin(), rows.end(), [&](int left, int right) {
        // Swapping the operands reverses the order for descending sorts, which also puts nulls
        // last.
        if (!ascending)
            std::swap(left, right);
        const bool leftNull = column.isNull(std::size_t(left));
        const bool rightNull = column.isNull(std::size_t(right));
        if (leftNull || rightNull)
            return leftNull && !rightNull;
        // Equal values compare false both ways, so stable_sort keeps their existing order.
        return valueOf(left) < valueOf(right);
    });
}

// Values that are costly to read (text, bytes, decimals, GUIDs) are read once per row before sorting.
template <class Value, class Column, class Read>
void sortRowsByReadValues(std::vector<int>& rows, const Column& column, std::size_t storeRows, Read read,
                          bool ascending)
{
    // Indexed by store row and sized to the whole store; slots of null rows and of rows deleted
    // from order_ are never read.
    std::vector<Value> values(storeRows);
    for (int row : rows)
        if (!column.isNull(std::size_t(row)))
            values[std::size_t(row)] = read(std::size_t(row));
    sortRows(rows, column, [&](int row) -> const Value& { return values[std::size_t(row)]; }, ascending);
}

void sortRowsBy(std::vector<int>& rows, const StoreColumn& storeColumn, std::size_t storeRows, bool ascending)
{
    std::visit(
        [&](const auto& column) {
            using Column = std::decay_t<decltype(column)>;
            // decltype(column.at(0)) is the type that at returns, QString or QByteArray.
            if constexpr (std::is_same_v<Column, TextColumn> || std::is_same_v<Column, BytesColumn>)
                sortRowsByReadValues<decltype(column.at(0))>(
                    rows, column, storeRows, [&](std::size_t row) { return column.at(row); }, ascending);
            else if constexpr (std::is_same_v<Column, DecimalColumn>)
                sortRowsByReadValues<double>(
                    rows, column, storeRows, [&](std::size_t row) { return column.textAt(row).toDouble(); }, ascending);
            else if constexpr (std::is_same_v<Column, FixedColumn<Guid>>)
                sortRowsByReadValues<QString>(
                    rows, column, storeRows, [&](std::size_t row) { return guidText(column.at(row)); }, ascending);
            else
                sortRows(rows, column, [&](int row) { return column.at(std::size_t(row)); }, ascending);
        },
        storeColumn);
}

} // namespace

TDataSet::~TDataSet()
{
    sources_.tellEach([](TDataSource& source) { source.SetDataSet(nullptr); });
}

void TDataSet::openOn(std::vector<FieldDef> fields, RecordStore store)
{
    Close();
    store_ = std::move(store);
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields_.push_back(std::make_unique<TField>(*this, int(i), std::move(fields[i])));
    active_ = true;
    const bool empty = store_.rowCount() == 0;
    // An empty result has no current record and sits at both ends; otherwise the first record is
    // current with bof set.
    current_ = empty ? -1 : 0;
    bof_ = true;
    eof_ = empty;
    tellActiveChanged();
}

void TDataSet::Close()
{
    if (!active_)
        return;
    active_ = false;
    fields_.clear();
    store_ = RecordStore();
    ordered_ = false;
    order_.clear();
    positions_.clear();
    current_ = -1;
    bof_ = eof_ = true;
    tellActiveChanged();
}

void TDataSet::requireActive() const
{
    if (!active_)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::moveTo(int record, bool bof, bool eof)
{
    // Only a change of record or flags notifies, so calling Next twice at the end scrolls once.
    const bool moved = record != current_ || bof != bof_ || eof != eof_;
    current_ = record;
    bof_ = bof;
    eof_ = eof;
    if (moved)
        tellScrolled();
}

void TDataSet::First()
{
    requireActive();
    const bool empty = RecordCount() == 0;
    moveTo(empty ? -1 : 0, true, empty);
}

void TDataSet::Last()
{
    requireActive();
    const int count = RecordCount();
    // On an empty set count - 1 is -1, giving no current record with bof and eof both set.
    moveTo(count - 1, count == 0, true);
}

void TDataSet::Next()
{
    requireActive();
    if (current_ + 1 < RecordCount())
        moveTo(current_ + 1, false, false);
    else
        moveTo(current_, bof_ && current_ < 0, true);
}

void TDataSet::Prior()
{
    requireActive();
    if (current_ > 0)
        moveTo(current_ - 1, false, false);
    else
        moveTo(current_, true, eof_ && current_ < 0);
}

void TDataSet::SetRecNo(int recNo)
{
    requireActive();
    if (recNo < 1 || recNo > RecordCount())
        throw EDatabaseError(QStringLiteral("Record not found"));
    moveTo(recNo - 1, false, false);
}

QString TDataSet::Bookmark() const
{
    return hasCurrent() ? QString::number(currentRow()) : QString();
}

void TDataSet::GotoBookmark(const QString& bookmark)
{
    if (bookmark.isEmpty())
        return;
    requireActive();
    bool ok = false;
    const int row = bookmark.toInt(&ok);
    // After a deletion the row's position is -1, so its bookmark is no longer found.
    if (!ok || row < 0 || std::size_t(row) >= store_.rowCount() || (ordered_ && positions_[std::size_t(row)] < 0))
        throw EDatabaseError(QStringLiteral("Record not found"));
    moveTo(ordered_ ? positions_[std::size_t(row)] : row, false, false);
}

void TDataSet::Sort(int fieldIndex, bool ascending)
{
    requireActive();
    if (fieldIndex < 0 || fieldIndex >= FieldCount())
        throw EDatabaseError(QStringLiteral("Field index out of range"));
    // The current record is remembered by store row, because its index changes with the sort.
    const int currentStoreRow = hasCurrent() ? int(currentRow()) : -1;
    materializeOrder();
    sortRowsBy(order_, store_.column(std::size_t(fieldIndex)), store_.rowCount(), ascending);
    indexPositions();
    if (currentStoreRow >= 0)
        current_ = positions_[std::size_t(currentStoreRow)];
    tellChanged();
}

void TDataSet::CheckDelete()
{
    throw EDatabaseError(QStringLiteral("The records of this dataset cannot be deleted"));
}

void TDataSet::Delete()
{
    CheckDelete();
}

void TDataSet::removeCurrentRecord()
{
    if (!hasCurrent())
        return;
    materializeOrder();
    // current_ indexes order_ directly now that the order is explicit.
    order_.erase(order_.begin() + current_);
    indexPositions();
    const int count = RecordCount();
    // Deleting the last record makes the new last record current; emptying the set leaves -1.
    current_ = std::min(current_, count - 1);
    bof_ = count == 0;
    eof_ = count == 0;
    tellChanged();
}

void TDataSet::materializeOrder()
{
    if (ordered_)
        return;
    order_.resize(store_.rowCount());
    std::iota(order_.begin(), order_.end(), 0);
    ordered_ = true;
}

void TDataSet::indexPositions()
{
    positions_.assign(store_.rowCount(), -1);
    for (std::size_t record = 0; record < order_.size(); ++record)
        positions_[std::size_t(order_[record])] = int(record);
}

void TDataSet::DisableControls()
{
    // Only the outermost disable records whether the set was active, so the matching enable can
    // report ActiveChanged if that changed meanwhile.
    if (disableCount_++ == 0)
        activeWhenDisabled_ = active_;
}

void TDataSet::EnableControls()
{
    // An enable with no matching disable is ignored, and only the enable that brings the count to
    // zero notifies.
    if (disableCount_ == 0 || --disableCount_ > 0)
        return;
    sources_.tellEach([this](TDataSource& source) {
        if (activeWhenDisabled_ != active_)
            source.notifyActiveChanged(active_);
        source.notifyChanged();
    });
}

TField* TDataSet::FindField(const QString& name) const
{
    for (const auto& field : fields_)
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

TField& TDataSet::FieldByName(const QString& name) const
{
    if (TField* field = FindField(name))
        return *field;
    throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

void TDataSet::tellActiveChanged()
{
    if (ControlsDisabled())
        return;
    sources_.tellEach([this](TDataSource& source) { source.notifyActiveChanged(active_); });
}

void TDataSet::tellChanged()
{
    if (ControlsDisabled())
        return;
    sources_.tellEach([](TDataSource& source) { source.notifyChanged(); });
}

void TDataSet::tellScrolled()
{
    if (ControlsDisabled())
        return;
    sources_.tellEach([](TDataSource& source) { source.notifyScrolled(); });
}

} // namespace data
