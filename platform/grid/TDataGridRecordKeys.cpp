#include "TDataGrid.h"

#include "RecordTableModel.h"
#include "app/Guard.h"
#include "app/Prompts.h"
#include "data/TDataSet.h"

#include <QKeyEvent>

#include <algorithm>

// The record keys of the grid: Ctrl+Delete deletes the focused record, Insert opens a blank row.
namespace grid {

void TDataGrid::keyPressEvent(QKeyEvent* event)
{
    catchUpWithRecord();
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier
        && optionsDB_.testFlag(dgoCanDelete)) {
        app::guard([this] { deleteFocusedRecord(); });
        return;
    }
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier && optionsDB_.testFlag(dgoCanInsert)) {
        insertBlankRow();
        return;
    }
    if (event->key() == Qt::Key_Escape && model_->blankRow() >= 0) {
        followRecord();
        return;
    }
    QTableView::keyPressEvent(event);
}

// The record is checked before the question, so that a record that cannot be deleted is never asked about.
void TDataGrid::deleteFocusedRecord()
{
    if (model_->blankRow() >= 0 && FocusedRowIndex() == model_->blankRow()) {
        followRecord();
        return;
    }
    data::TDataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->hasCurrent())
        return;
    dataSet->CheckDelete();
    if (optionsDB_.testFlag(dgoConfirmDelete)
        && !app::prompts().messageBox({QStringLiteral("Confirm"), QStringLiteral("Delete record?"),
                                       app::MessageIcon::Question, app::MessageButtons::OkCancel}))
        return;
    dataSet->Delete();
}

// The blank row goes before the focused record, at the top when nothing is focused.
void TDataGrid::insertBlankRow()
{
    const data::TDataSet* dataSet = DataSet();
    if (model_->blankRow() >= 0 || ColumnCount() == 0 || !dataSet || !dataSet->Active())
        return;
    const int row = std::max(FocusedRowIndex(), 0);
    model_->insertBlankRow(row);
    focusRow(row, std::max(FocusedColumnIndex(), 0));
}

void TDataGrid::dropBlankRowUnlessFocused()
{
    if (model_->blankRow() >= 0 && FocusedRowIndex() != model_->blankRow())
        model_->removeBlankRow();
}

} // namespace grid
