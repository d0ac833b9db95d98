#pragma once

#include "TDataGridColumn.h"

#include <QAbstractTableModel>
#include <functional>
#include <memory>
#include <vector>

namespace data {
class TDataSet;
}

namespace grid {

// The grid's records as a table: one row per record of the dataset in dataset order, one column per grid
// column. Nothing is kept per cell or per row; every cell is read from the dataset when the view asks.
//
// The row count is taken when the records are reset or refreshed, so the view never sees it change
// behind its back. One blank row may stand among the records (a row being inserted); it belongs to no
// record.
class RecordTableModel final : public QAbstractTableModel {
public:
    using DataSetSource = std::function<data::TDataSet*()>;

    explicit RecordTableModel(DataSetSource dataSet, QObject* parent = nullptr);
    ~RecordTableModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const std::vector<std::unique_ptr<TDataGridColumn>>& columns() const { return columns_; }
    void appendColumn(std::unique_ptr<TDataGridColumn> column);
    void removeColumns();
    // A column's settings changed: its field binding, header and cells are read again.
    void columnChanged(int index);

    // The dataset opened, closed or was replaced: everything is read again.
    void resetRecords();
    // The records changed (order, count or content); the view keeps its place when the count is the same.
    void refreshRecords();

    // The record a row shows, numbered from 1; 0 for the blank row.
    int recNoOfRow(int row) const;
    int rowOfRecNo(int recNo) const;

    // -1 when there is none.
    int blankRow() const { return blankRow_; }
    void insertBlankRow(int row);
    void removeBlankRow();

private:
    void bindFields();
    QString displayText(int row, int column) const;

    DataSetSource dataSet_;
    std::vector<std::unique_ptr<TDataGridColumn>> columns_;
    // Per column, the index of its field in the dataset, or -1.
    std::vector<int> fieldIndexes_;
    int recordCount_ = 0;
    int blankRow_ = -1;
};

} // namespace grid
