/*
 * Serves a dataset's records to a table view without copying them: each cell's text is read from
 * the field at the record the row maps to. The row count is a snapshot taken in resetRecords and
 * checked again in refreshRecords. The mapping functions recNoOfRow and rowOfRecNo shift rows
 * around the optional blank row. setColumns replaces the per-column roles and tells the view which
 * columns were removed, added or changed.
 */
#include "RecordTableModel.h"

#include "data/TDataSet.h"
#include "data/TField.h"

namespace grid {

RecordTableModel::RecordTableModel(QObject* parent) : QAbstractTableModel(parent) {}

RecordTableModel::~RecordTableModel() = default;

int RecordTableModel::rowCount(const QModelIndex& parent) const
{
    // The blank row adds one row beyond the record snapshot.
    return parent.isValid() ? 0 : recordCount_ + (blankRow_ >= 0 ? 1 : 0);
}

int RecordTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const ColumnRoles& column = columns_[std::size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(column.alignment);
    case Qt::FontRole:
        return column.font;
    case Qt::ForegroundRole:
        return column.foreground;
    case Qt::BackgroundRole:
        return column.background;
    default:
        return {};
    }
}

QString RecordTableModel::displayText(int row, int column) const
{
    const int fieldIndex = columns_[std::size_t(column)].fieldIndex;
    const int recNo = recNoOfRow(row);
    // The blank row (record 0), a column without a field, or a closed or missing dataset all show
    // an empty cell.
    if (fieldIndex < 0 || recNo == 0 || !dataSet_ || !dataSet_->Active() || fieldIndex >= dataSet_->FieldCount())
        return {};
    return dataSet_->Fields(fieldIndex).DisplayTextAt(recNo);
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const ColumnRoles& column = columns_[std::size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return column.caption;
    case Qt::TextAlignmentRole:
        return int(column.headerAlignment);
    default:
        return {};
    }
}

void RecordTableModel::setColumns(std::vector<ColumnRoles> columns)
{
    const int before = columnCount();
    const int after = int(columns.size());
    // Removing first shrinks columns_ to `after`, so the copy below never runs past its end.
    if (after < before) {
        beginRemoveColumns({}, after, before - 1);
        columns_.resize(std::size_t(after));
        endRemoveColumns();
    }
    const int kept = std::min(before, after);
    // Columns present both before and after take the new roles in place.
    std::copy_n(columns.begin(), kept, columns_.begin());
    if (after > before) {
        beginInsertColumns({}, before, after - 1);
        columns_.insert(columns_.end(), columns.begin() + before, columns.end());
        endInsertColumns();
    }
    if (kept > 0) {
        // Only the kept columns get change signals; removed and inserted ones were already
        // announced.
        emit headerDataChanged(Qt::Horizontal, 0, kept - 1);
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, kept - 1));
    }
}

void RecordTableModel::resetRecords(const data::TDataSet* dataSet)
{
    beginResetModel();
    dataSet_ = dataSet;
    recordCount_ = dataSet ? dataSet->RecordCount() : 0;
    // A reset always drops the blank row.
    blankRow_ = -1;
    endResetModel();
}

void RecordTableModel::refreshRecords()
{
    // A count change or a blank row calls for a full reset, since rows would shift; otherwise
    // every cell is marked changed and the view keeps its position.
    if ((dataSet_ ? dataSet_->RecordCount() : 0) != recordCount_ || blankRow_ >= 0) {
        resetRecords(dataSet_);
        return;
    }
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int RecordTableModel::recNoOfRow(int row) const
{
    // With the blank row at 2: rows 0 and 1 give records 1 and 2, row 2 gives 0, and row 3 gives
    // record 3.
    return blankRow_ < 0 || row < blankRow_ ? row + 1 : row == blankRow_ ? 0 : row;
}

int RecordTableModel::rowOfRecNo(int recNo) const
{
    // With the blank row at 2: record 2 is row 1, and record 3 is row 3, skipping the blank row.
    return blankRow_ < 0 || recNo - 1 < blankRow_ ? recNo - 1 : recNo;
}

void RecordTableModel::insertBlankRow(int row)
{
    // At most one blank row exists; a second insert is ignored.
    if (blankRow_ >= 0)
        return;
    beginInsertRows({}, row, row);
    blankRow_ = row;
    endInsertRows();
}

void RecordTableModel::removeBlankRow()
{
    if (blankRow_ < 0)
        return;
    beginRemoveRows({}, blankRow_, blankRow_);
    blankRow_ = -1;
    endRemoveRows();
}

} // namespace grid
