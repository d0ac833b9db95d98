/*
 * Shows a dataset's records in a table view through RecordTableModel and keeps the view's focus
 * and the dataset's current record in step in both directions. Dataset notifications reshape the
 * model and call followRecord, which puts the focus on the current record. Record moves are
 * coalesced by a single-shot timer, and each focus query first catches up with a pending move.
 * User focus changes travel back through currentChanged unless followingRecord_ marks the change
 * as the grid's own. A single blank row opens with Insert and is dropped when the focus leaves it
 * or on Escape; Ctrl+Delete deletes the focused record.
 */
#include "TDataGrid.h"

#include "GridHeader.h"
#include "RecordTableModel.h"
#include "app/Exception.h"
#include "app/Guard.h"
#include "app/Prompts.h"
#include "data/TDataSet.h"
#include "data/TDataSource.h"
#include "data/TField.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace grid {

namespace {

ColumnRoles rolesOf(const TDataGridColumn& column)
{
    ColumnRoles roles;
    const data::TField* field = column.Field();
    roles.fieldIndex = field ? field->Index() : -1;
    roles.alignment = graphics::toQtAlignment(column.Alignment()) | Qt::AlignVCenter;
    if (const auto& font = column.ownFont()) {
        roles.font = font->toQFont();
        roles.foreground = graphics::toQColor(font->Color());
    }
    if (const auto& color = column.ownColor())
        roles.background = graphics::toQColor(*color);
    roles.caption = column.DisableCaption() ? QString() : column.Caption();
    roles.headerAlignment = graphics::toQtAlignment(column.HeaderAlignment()) | Qt::AlignVCenter;
    return roles;
}

} // namespace

TDataGrid::TDataGrid(QWidget* parent) : QTableView(parent), model_(new RecordTableModel(this))
{
    setHorizontalHeader(new GridHeader(this));
    setModel(model_);
    // Several record moves within 30 ms lead to a single followRecord.
    followTimer_.setSingleShot(true);
    followTimer_.setInterval(30);
    connect(&followTimer_, &QTimer::timeout, this, &TDataGrid::followRecord);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setVerticalScrollMode(ScrollPerItem);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // Any scroll bar action by the user stops updateGeometries from pulling the focused row back
    // into view.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { keepFocusInView_ = false; });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { app::guard([&] { sortByColumn(section); }); });
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this,
            [this](int column, int, int position) { takeUsersMove(column, position); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { takeUsersSize(column, width); });
    connect(this, &QObject::objectNameChanged, this, [this](const QString& name) { SetName(name); });
    // Applies the current options and colour to the view before the first notification arrives.
    gridSettingsChanged();
}

TDataGrid::~TDataGrid()
{
    unlink();
    setModel(nullptr);
}

void TDataGrid::gridSettingsChanged()
{
    setTabKeyNavigation(OptionsBehavior().testFlag(dgoTabThrough));
    horizontalHeader()->setSectionsMovable(OptionsCustomize().testFlag(dgoColumnMoving));
    horizontalHeader()->setSectionResizeMode(OptionsCustomize().testFlag(dgoColumnSizing) ? QHeaderView::Interactive
                                                                                          : QHeaderView::Fixed);
    setShowGrid(ShowGrid());
    QPalette colors = palette();
    colors.setColor(QPalette::Base, graphics::toQColor(Color()));
    setPalette(colors);
}

void TDataGrid::gridColumnsChanged(ColumnChange change)
{
    {
        // Reshaping the model moves the view's focus; the flag keeps those moves from reaching the
        // dataset.
        const QScopedValueRollback following(followingRecord_, true);
        showColumns();
        // sortedColumn_ is a column index, which a removal can leave pointing at another column or
        // none.
        if (change == ColumnChange::Removed)
            clearSort();
    }
    // An addition may bring the first column, and followRecord does nothing while there are none.
    if (change == ColumnChange::Added)
        followRecord();
}

// The model and the header take the columns as they are now: roles, widths, visibility and order.
void TDataGrid::showColumns()
{
    std::vector<ColumnRoles> roles;
    for (int i = 0; i < ColumnCount(); ++i)
        roles.push_back(rolesOf(*Columns(i)));
    model_->setColumns(std::move(roles));

    // resizeSection and moveSection raise the header's signals; the flag makes takeUsersMove and
    // takeUsersSize ignore them.
    const QScopedValueRollback showing(showingColumns_, true);
    QHeaderView* header = horizontalHeader();
    for (int i = 0; i < ColumnCount(); ++i) {
        header->resizeSection(i, Columns(i)->Width());
        setColumnHidden(i, !Columns(i)->Visible());
    }
    // Position by position, the column wanted there is moved into it; e.g. if ColumnAtPosition(0)
    // is 2, column 2's section goes to visual index 0.
    for (int position = 0; position < ColumnCount(); ++position)
        header->moveSection(header->visualIndex(ColumnAtPosition(position)), position);
}

void TDataGrid::takeUsersMove(int column, int position)
{
    if (!showingColumns_)
        MoveColumn(column, position);
}

void TDataGrid::takeUsersSize(int column, int width)
{
    if (!showingColumns_ && column < ColumnCount())
        Columns(column)->SetWidth(width);
}

int TDataGrid::FocusedRowIndex() const
{
    // A pending record move is applied first, so the answer matches the dataset's current record.
    catchUpWithRecord();
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int TDataGrid::FocusedColumnIndex() const
{
    catchUpWithRecord();
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void TDataGrid::SetFocusedColumnIndex(int index)
{
    if (index < 0 || index >= ColumnCount())
        throw app::Exception(QStringLiteral("Column index out of range"));
    // With nothing focused, row 0 takes the focus.
    focusRow(std::max(FocusedRowIndex(), 0), index);
}

TDataGridColumn* TDataGrid::FocusedColumn() const
{
    const int index = FocusedColumnIndex();
    return index < 0 ? nullptr : Columns(index);
}

data::TField* TDataGrid::FocusedField() const
{
    const TDataGridColumn* column = FocusedColumn();
    // The blank row belongs to no record and so has no field.
    if (!column || FocusedRowIndex() == model_->blankRow())
        return nullptr;
    return column->Field();
}

int TDataGrid::TopRowIndex() const
{
    catchUpWithRecord();
    // rowAt(0) is the row under the view's top pixel.
    return model_->rowCount() == 0 ? -1 : rowAt(0);
}

void TDataGrid::SetTopRowIndex(int row)
{
    if (model_->rowCount() == 0)
        return;
    row = std::clamp(row, 0, model_->rowCount() - 1);
    if (row == TopRowIndex())
        return;
    keepFocusInView_ = false;
    // The scroll range must match the current row count; with per-item scrolling the value is a
    // row index.
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(row);
}

void TDataGrid::gridActiveChanged()
{
    {
        const QScopedValueRollback following(followingRecord_, true);
        clearSort();
        model_->resetRecords(DataSet());
        showColumns();
    }
    // Called after the flag is restored; followRecord guards its own focus moves.
    followRecord();
}

void TDataGrid::gridRecordsChanged()
{
    {
        const QScopedValueRollback following(followingRecord_, true);
        model_->refreshRecords();
    }
    followRecord();
}

// A blank row is dropped at once, since the focus leaves it.
void TDataGrid::gridRecordMoved()
{
    // With a blank row open, the record leaving it must drop it now, not after the timer.
    if (model_->blankRow() >= 0)
        followRecord();
    else if (!followTimer_.isActive())
        followTimer_.start();
}

// What the grid tells of its focus is always where the record stands, also before the timer has run out.
void TDataGrid::catchUpWithRecord() const
{
    if (followTimer_.isActive())
        const_cast<TDataGrid*>(this)->followRecord();
}

// Puts the focus on the dataset's current record, keeping the focused column. Changes of the model's
// shape move the view's focus too; those moves, like this one, are never sent back to the dataset.
void TDataGrid::followRecord()
{
    followTimer_.stop();
    const data::TDataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->hasCurrent() || ColumnCount() == 0)
        return;
    {
        // Removing a focused blank row moves the focus, which must not move the record.
        const QScopedValueRollback following(followingRecord_, true);
        // Removal also leaves rowOfRecNo mapping record n straight to row n - 1.
        model_->removeBlankRow();
    }
    focusRow(model_->rowOfRecNo(dataSet->RecNo()), std::max(FocusedColumnIndex(), 0));
}

void TDataGrid::focusRow(int row, int column)
{
    const QScopedValueRollback following(followingRecord_, true);
    const QModelIndex index = model_->index(row, column);
    setCurrentIndex(index);
    // From here, updateGeometries keeps scrolling to this index until the user scrolls.
    keepFocusInView_ = true;
    // Scrolling needs the scroll ranges of the rows and columns as they are now.
    executeDelayedItemsLayout();
    scrollTo(index);
}

void TDataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Focus changes made by the grid itself, or to no cell, are not passed on to the dataset.
    if (followingRecord_ || !current.isValid())
        return;
    if (model_->blankRow() >= 0 && current.row() != model_->blankRow())
        QMetaObject::invokeMethod(this, &TDataGrid::dropBlankRowUnlessFocused, Qt::QueuedConnection);
    const int recNo = model_->recNoOfRow(current.row());
    data::TDataSet* dataSet = DataSet();
    // The blank row, a closed dataset or the record already current need no move.
    if (recNo == 0 || !dataSet || !dataSet->Active() || recNo == dataSet->RecNo())
        return;
    app::guard([&] { dataSet->SetRecNo(recNo); });
}

void TDataGrid::clearSort()
{
    sortedColumn_ = -1;
    sortedAscending_ = true;
    horizontalHeader()->setSortIndicatorShown(false);
}

// A second click on the same column reverses the order.
void TDataGrid::sortByColumn(int column)
{
    if (!OptionsBehavior().testFlag(dgoAutoSort) || column < 0 || column >= ColumnCount())
        return;
    const data::TField* field = Columns(column)->Field();
    if (!field)
        return;
    // The first click on column 3 sorts ascending, the second descending, and a click on another
    // column starts ascending again.
    const bool ascending = column == sortedColumn_ ? !sortedAscending_ : true;
    DataSet()->Sort(field->Index(), ascending);
    sortedColumn_ = column;
    sortedAscending_ = ascending;
    horizontalHeader()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    horizontalHeader()->setSortIndicatorShown(true);
}

// Column sizes, scroll bars appearing and the grid being shown all change the visible area after the focus
// was put on a record; the record stays in view until the user scrolls.
void TDataGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // Geometry changes can push the focused row out of view, so it is scrolled back while
    // keepFocusInView_ holds.
    if (keepFocusInView_ && currentIndex().isValid())
        scrollTo(currentIndex());
}

void TDataGrid::wheelEvent(QWheelEvent* event)
{
    // Wheel scrolling is the user's own, so the focus may leave the view.
    keepFocusInView_ = false;
    QTableView::wheelEvent(event);
}

void TDataGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    emit dblClicked();
}

// The record keys: Ctrl+Delete deletes the focused record, Insert opens a blank row.
void TDataGrid::keyPressEvent(QKeyEvent* event)
{
    // The keys act on the focus as it stands for the current record, not as it was before a
    // pending move.
    catchUpWithRecord();
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier
        && OptionsDB().testFlag(dgoCanDelete)) {
        app::guard([this] { deleteFocusedRecord(); });
        return;
    }
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier && OptionsDB().testFlag(dgoCanInsert)) {
        insertBlankRow();
        return;
    }
    // Escape discards the blank row; followRecord removes it and refocuses the current record.
    if (event->key() == Qt::Key_Escape && model_->blankRow() >= 0) {
        followRecord();
        return;
    }
    QTableView::keyPressEvent(event);
}

// The record is checked before the question, so that a record that cannot be deleted is never asked about.
void TDataGrid::deleteFocusedRecord()
{
    // On the blank row, a delete only discards that row; no record is touched.
    if (model_->blankRow() >= 0 && FocusedRowIndex() == model_->blankRow()) {
        followRecord();
        return;
    }
    data::TDataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->hasCurrent())
        return;
    dataSet->CheckDelete();
    if (OptionsDB().testFlag(dgoConfirmDelete)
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
    // Row -1 (no focus) becomes row 0, the top.
    const int row = std::max(FocusedRowIndex(), 0);
    model_->insertBlankRow(row);
    // Focusing the blank row maps to record 0, so currentChanged moves no record.
    focusRow(row, std::max(FocusedColumnIndex(), 0));
}

void TDataGrid::dropBlankRowUnlessFocused()
{
    // By the time the queued call runs, the focus may be back on the blank row, which then stays.
    if (model_->blankRow() >= 0 && FocusedRowIndex() != model_->blankRow())
        model_->removeBlankRow();
}

} // namespace grid
