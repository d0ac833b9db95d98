#include "TDataGrid.h"

#include "GridDataLink.h"
#include "GridHeader.h"
#include "RecordTableModel.h"
#include "app/Exception.h"
#include "app/Guard.h"
#include "data/TDataSet.h"
#include "data/TDataSource.h"
#include "data/TField.h"

#include <QHeaderView>
#include <QWheelEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace grid {

TDataGrid::TDataGrid(QWidget* parent)
    : QTableView(parent),
      link_(std::make_unique<GridDataLink>(GridDataLink::Handlers{[this] { dataSetActiveChanged(); },
                                                                  [this] { recordMoved(); },
                                                                  [this] { dataSetChanged(); }})),
      model_(new RecordTableModel([this] { return DataSet(); }, this))
{
    setHorizontalHeader(new GridHeader(this));
    setModel(model_);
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
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { keepFocusInView_ = false; });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { app::guard([&] { sortByColumn(section); }); });
    SetOptionsBehavior(optionsBehavior_);
    SetOptionsCustomize(optionsCustomize_);
}

TDataGrid::~TDataGrid()
{
    link_->SetDataSource(nullptr);
    setModel(nullptr);
}

data::TDataSource* TDataGrid::DataSource() const
{
    return link_->DataSource();
}

void TDataGrid::SetDataSource(data::TDataSource* source)
{
    if (source == DataSource())
        return;
    link_->SetDataSource(source);
    dataSetActiveChanged();
}

data::TDataSet* TDataGrid::DataSet() const
{
    return link_->DataSet();
}

void TDataGrid::SetOptionsBehavior(BehaviorOptions options)
{
    optionsBehavior_ = options;
    setTabKeyNavigation(options.testFlag(dgoTabThrough));
}

void TDataGrid::SetOptionsCustomize(CustomizeOptions options)
{
    optionsCustomize_ = options;
    horizontalHeader()->setSectionsMovable(options.testFlag(dgoColumnMoving));
    horizontalHeader()->setSectionResizeMode(options.testFlag(dgoColumnSizing) ? QHeaderView::Interactive
                                                                               : QHeaderView::Fixed);
}

void TDataGrid::SetDefaultFields(bool on)
{
    if (on == defaultFields_)
        return;
    defaultFields_ = on;
    if (on)
        makeDefaultColumns();
}

TGridBand& TDataGrid::Bands(int index)
{
    if (index != 0)
        throw app::Exception(QStringLiteral("Band index out of range"));
    return band_;
}

QColor TDataGrid::Color() const
{
    return palette().color(QPalette::Base);
}

void TDataGrid::SetColor(const QColor& color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Base, color);
    setPalette(colors);
}

int TDataGrid::ColumnCount() const
{
    return model_->columnCount();
}

TDataGridColumn* TDataGrid::Columns(int index) const
{
    if (index < 0 || index >= ColumnCount())
        throw app::Exception(QStringLiteral("Column index out of range"));
    return model_->columns()[std::size_t(index)].get();
}

TDataGridColumn* TDataGrid::CreateColumn()
{
    requireOwnColumns();
    {
        const QScopedValueRollback following(followingRecord_, true);
        model_->appendColumn(newColumn());
    }
    followRecord();
    return model_->columns().back().get();
}

void TDataGrid::DestroyColumns()
{
    requireOwnColumns();
    const QScopedValueRollback following(followingRecord_, true);
    model_->removeColumns();
    clearSort();
}

void TDataGrid::requireOwnColumns() const
{
    if (defaultFields_)
        throw app::Exception(QStringLiteral("The grid makes its own columns while DefaultFields is set"));
}

std::unique_ptr<TDataGridColumn> TDataGrid::newColumn()
{
    return std::make_unique<TDataGridColumn>(*this, ColumnCount());
}

void TDataGrid::makeDefaultColumns()
{
    {
        const QScopedValueRollback following(followingRecord_, true);
        model_->removeColumns();
        clearSort();
        const data::TDataSet* dataSet = DataSet();
        for (int i = 0; dataSet && dataSet->Active() && i < dataSet->FieldCount(); ++i) {
            std::unique_ptr<TDataGridColumn> column = newColumn();
            column->SetFieldName(dataSet->Fields(i).FieldName());
            column->SetCaption(dataSet->Fields(i).FieldName());
            model_->appendColumn(std::move(column));
        }
    }
    followRecord();
}

void TDataGrid::columnChanged(const TDataGridColumn& column)
{
    // A column is set up before the grid lists it.
    if (column.Index() < ColumnCount())
        model_->columnChanged(column.Index());
}

int TDataGrid::FocusedRowIndex() const
{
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
    if (!column || FocusedRowIndex() == model_->blankRow())
        return nullptr;
    return column->Field();
}

int TDataGrid::TopRowIndex() const
{
    catchUpWithRecord();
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
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(row);
}

void TDataGrid::dataSetActiveChanged()
{
    {
        const QScopedValueRollback following(followingRecord_, true);
        clearSort();
        model_->resetRecords();
    }
    if (defaultFields_)
        makeDefaultColumns();
    followRecord();
}

void TDataGrid::dataSetChanged()
{
    {
        const QScopedValueRollback following(followingRecord_, true);
        model_->refreshRecords();
    }
    followRecord();
}

// A blank row is dropped at once, since the focus leaves it.
void TDataGrid::recordMoved()
{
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
        model_->removeBlankRow();
    }
    focusRow(model_->rowOfRecNo(dataSet->RecNo()), std::max(FocusedColumnIndex(), 0));
}

void TDataGrid::focusRow(int row, int column)
{
    const QScopedValueRollback following(followingRecord_, true);
    const QModelIndex index = model_->index(row, column);
    setCurrentIndex(index);
    keepFocusInView_ = true;
    // Scrolling needs the scroll ranges of the rows and columns as they are now.
    executeDelayedItemsLayout();
    scrollTo(index);
}

void TDataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (followingRecord_ || !current.isValid())
        return;
    if (model_->blankRow() >= 0 && current.row() != model_->blankRow())
        QMetaObject::invokeMethod(this, &TDataGrid::dropBlankRowUnlessFocused, Qt::QueuedConnection);
    const int recNo = model_->recNoOfRow(current.row());
    data::TDataSet* dataSet = DataSet();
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
    if (!optionsBehavior_.testFlag(dgoAutoSort) || column < 0 || column >= ColumnCount())
        return;
    const data::TField* field = Columns(column)->Field();
    if (!field)
        return;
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
    if (keepFocusInView_ && currentIndex().isValid())
        scrollTo(currentIndex());
}

void TDataGrid::wheelEvent(QWheelEvent* event)
{
    keepFocusInView_ = false;
    QTableView::wheelEvent(event);
}

void TDataGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    emit dblClicked();
}

} // namespace grid
