#pragma once

#include "GridModel.h"

#include <QTableView>
#include <QTimer>

namespace data {
class TField;
} // namespace data

namespace grid {

class RecordTableModel;

// A data-aware grid on screen: the records of the dataset behind its DataSource, one row per record and
// one column per TDataGridColumn, each cell showing the bound field's display text. Cells are never
// edited. Everything the grid is apart from the screen lives in GridModel; the view follows it.
//
// The focused row is the dataset's current record: it follows the record's moves (not while the
// dataset's controls are disabled; once when they are enabled again), and moving the focus moves the
// record. A header click sorts the records through the dataset (dgoAutoSort), so whoever walks the
// dataset meets the order on screen. Ctrl+Delete deletes the focused record through the dataset
// (dgoCanDelete, asking first with dgoConfirmDelete); Insert opens a blank row (dgoCanInsert), which is
// dropped again as soon as the focus leaves it.
class TDataGrid : public QTableView, public GridModel {
    Q_OBJECT

public:
    explicit TDataGrid(QWidget* parent = nullptr);
    ~TDataGrid() override;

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
    void gridColumnsChanged(ColumnChange change) override;
    void gridSettingsChanged() override;
    void gridActiveChanged() override;
    void gridRecordsChanged() override;
    void gridRecordMoved() override;

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void updateGeometries() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void showColumns();
    void takeUsersMove(int column, int position);
    void takeUsersSize(int column, int width);

    void catchUpWithRecord() const;
    void followRecord();
    void focusRow(int row, int column);
    void clearSort();
    void sortByColumn(int column);

    void deleteFocusedRecord();
    void insertBlankRow();
    void dropBlankRowUnlessFocused();

    RecordTableModel* model_;

    int sortedColumn_ = -1;
    bool sortedAscending_ = true;
    // Record moves come in bursts (a read-through moves once per record): the focus follows them when this
    // timer runs out, and at once whenever the grid is asked about its focus or is given a key.
    QTimer followTimer_;
    // Set while the grid moves its focus to the current record, so that the move is not sent back.
    bool followingRecord_ = false;
    // Set while the header is brought in line with the columns, so that its moves are not taken back.
    bool showingColumns_ = false;
    // Set while the focused row is to stay in view whatever changes the visible area.
    bool keepFocusInView_ = false;
};

} // namespace grid
