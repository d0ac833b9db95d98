#include "RecordTableModel.h"

#include "data/TDataSet.h"
#include "data/TField.h"

namespace grid {

RecordTableModel::RecordTableModel(DataSetSource dataSet, QObject* parent)
    : QAbstractTableModel(parent), dataSet_(std::move(dataSet))
{
}

RecordTableModel::~RecordTableModel() = default;

int RecordTableModel::rowCount(const QModelIndex& parent) const
{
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
    const TDataGridColumn& column = *columns_[std::size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(column.Alignment() | Qt::AlignVCenter);
    case Qt::FontRole:
        return column.ownFont() ? QVariant(*column.ownFont()) : QVariant();
    case Qt::BackgroundRole:
        return column.ownColor() ? QVariant(*column.ownColor()) : QVariant();
    default:
        return {};
    }
}

QString RecordTableModel::displayText(int row, int column) const
{
    const int fieldIndex = fieldIndexes_[std::size_t(column)];
    const int recNo = recNoOfRow(row);
    const data::TDataSet* dataSet = dataSet_();
    if (fieldIndex < 0 || recNo == 0 || !dataSet || !dataSet->Active() || fieldIndex >= dataSet->FieldCount())
        return {};
    return dataSet->Fields(fieldIndex).DisplayTextAt(recNo);
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const TDataGridColumn& column = *columns_[std::size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return column.DisableCaption() ? QString() : column.Caption();
    case Qt::TextAlignmentRole:
        return int(column.HeaderAlignment() | Qt::AlignVCenter);
    default:
        return {};
    }
}

void RecordTableModel::appendColumn(std::unique_ptr<TDataGridColumn> column)
{
    const int index = columnCount();
    beginInsertColumns({}, index, index);
    columns_.push_back(std::move(column));
    fieldIndexes_.push_back(-1);
    bindFields();
    endInsertColumns();
}

void RecordTableModel::removeColumns()
{
    if (columns_.empty())
        return;
    beginRemoveColumns({}, 0, columnCount() - 1);
    columns_.clear();
    fieldIndexes_.clear();
    endRemoveColumns();
}

void RecordTableModel::columnChanged(int index)
{
    bindFields();
    emit headerDataChanged(Qt::Horizontal, index, index);
    if (rowCount() > 0)
        emit dataChanged(this->index(0, index), this->index(rowCount() - 1, index));
}

void RecordTableModel::resetRecords()
{
    beginResetModel();
    const data::TDataSet* dataSet = dataSet_();
    recordCount_ = dataSet ? dataSet->RecordCount() : 0;
    blankRow_ = -1;
    bindFields();
    endResetModel();
}

void RecordTableModel::refreshRecords()
{
    const data::TDataSet* dataSet = dataSet_();
    if ((dataSet ? dataSet->RecordCount() : 0) != recordCount_ || blankRow_ >= 0) {
        resetRecords();
        return;
    }
    bindFields();
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int RecordTableModel::recNoOfRow(int row) const
{
    if (blankRow_ < 0 || row < blankRow_)
        return row + 1;
    return row == blankRow_ ? 0 : row;
}

int RecordTableModel::rowOfRecNo(int recNo) const
{
    return blankRow_ < 0 || recNo - 1 < blankRow_ ? recNo - 1 : recNo;
}

void RecordTableModel::insertBlankRow(int row)
{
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

void RecordTableModel::bindFields()
{
    const data::TDataSet* dataSet = dataSet_();
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const data::TField* field =
            dataSet && dataSet->Active() ? dataSet->FindField(columns_[i]->FieldName()) : nullptr;
        fieldIndexes_[i] = field ? field->Index() : -1;
    }
}

} // namespace grid
