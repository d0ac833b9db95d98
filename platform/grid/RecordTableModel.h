#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QVariant>
#include <vector>

namespace data {
class TDataSet;
}

namespace grid {

// What the view shows of one grid column, as the grid last gave it.
struct ColumnRoles {
    // The column's field in the dataset, or -1.
    int fieldIndex = -1;
    Qt::Alignment alignment;
    // Invalid where the cell keeps the view's own font, text colour or background.
    QVariant font;
    QVariant foreground;
    QVariant background;
    QString caption;
    Qt::Alignment headerAlignment;
};

// The grid's records as a table: one row per record of the dataset in dataset order, one column per grid
// column. Nothing is kept per cell or per row; every cell is read from the dataset when the view asks.
//
// The row count is taken when the records are reset or refreshed, so the view never sees it change
// behind its back. One blank row may stand among the records (a row being inserted); it belongs to no
// record.
class RecordTableModel final : public QAbstractTableModel {
public:
    explicit RecordTableModel(QObject* parent = nullptr);
    ~RecordTableModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Columns beyond the current ones are appended; fewer columns than before drop the last ones.
    void setColumns(std::vector<ColumnRoles> columns);

    // The dataset opened, closed or was replaced: everything is read again.
    void resetRecords(const data::TDataSet* dataSet);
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
    QString displayText(int row, int column) const;

    const data::TDataSet* dataSet_ = nullptr;
    std::vector<ColumnRoles> columns_;
    int recordCount_ = 0;
    int blankRow_ = -1;
};

} // namespace grid
