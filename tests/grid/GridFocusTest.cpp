/*
 * Checks that the grid's focused cell and the dataset's current record follow each other over a
 * 1000-row SQLite result: record moves, keyboard and mouse moves, disabled controls, reading the
 * result through, scrolling the top row, and drag scrolling with and without its option.
 * FocusedRowIndex counts from 0 while record numbers start at 1, so record 500 is row 499.
 * focusedCellVisible asks that the whole focused cell lie in the viewport, which shows it was
 * scrolled into view.
 */
#include "SqliteGrid.h"
#include "data/TField.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class GridFocus : public SqliteGrid {
protected:
    GridFocus()
    {
        makeNumberedTable(1000);
        open(u"select id, name from t order by id"_s);
        makeColumns();
        grid.show();
    }

    // The focused cell lies inside the visible part of the grid.
    bool focusedCellVisible() const
    {
        return grid.viewport()->rect().contains(grid.visualRect(grid.currentIndex()));
    }
};

TEST_F(GridFocus, FollowsTheRecordsMoves)
{
    EXPECT_EQ(grid.FocusedRowIndex(), 0);
    query.Next();
    query.Next();
    EXPECT_EQ(grid.FocusedRowIndex(), 2);
    query.SetRecNo(500);
    EXPECT_EQ(grid.FocusedRowIndex(), 499);
    EXPECT_TRUE(focusedCellVisible());
}

TEST_F(GridFocus, ReachesTheScreenOnceTheEventLoopRuns)
{
    query.SetRecNo(700);
    // The current index on screen follows once events are processed, so the check polls for row
    // 699 instead of reading it at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid.currentIndex().row() == 699; }));
    EXPECT_TRUE(focusedCellVisible());
}

TEST_F(GridFocus, StaysWhileControlsAreDisabledAndCatchesUpAtTheLastEnable)
{
    query.DisableControls();
    query.DisableControls();
    query.SetRecNo(300);
    // Disabling counts up, so the focus stays at row 0 after the first enable and catches up with
    // record 300 at the second.
    EXPECT_EQ(grid.FocusedRowIndex(), 0);
    query.EnableControls();
    EXPECT_EQ(grid.FocusedRowIndex(), 0);
    query.EnableControls();
    EXPECT_EQ(grid.FocusedRowIndex(), 299);
}

TEST_F(GridFocus, IsOnTheLastRecordInViewAfterTheReadThroughAndTheNewColumns)
{
    // The grid is hidden while the result is read through and the columns remade; once shown, the
    // focus must still land on the last record, 1000, at row 999.
    grid.hide();
    readThrough();
    makeColumns();
    grid.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(grid.FocusedRowIndex(), 999);
    EXPECT_TRUE(focusedCellVisible());
    EXPECT_TRUE(query.Eof());
    EXPECT_EQ(query.RecNo(), 1000);
}

TEST_F(GridFocus, MovedByTheKeyboardMovesTheRecord)
{
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(query.RecNo(), 3);
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(query.RecNo(), 1000);
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(query.RecNo(), 999);
}

TEST_F(GridFocus, MovedByTheMouseMovesTheRecord)
{
    // Row 4 in column 1 is record 5, whose name field reads "row 5".
    const QRect cell = grid.visualRect(grid.model()->index(4, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());

    EXPECT_EQ(query.RecNo(), 5);
    EXPECT_EQ(grid.FocusedColumnIndex(), 1);
    EXPECT_EQ(grid.FocusedColumn(), grid.Columns(1));
    EXPECT_EQ(grid.FocusedField(), &query.Fields(1));
    EXPECT_EQ(grid.FocusedField()->AsString(), u"row 5"_s);
}

TEST_F(GridFocus, KeepsItsColumnWhenTheRecordMoves)
{
    grid.SetFocusedColumnIndex(1);
    query.Last();
    EXPECT_EQ(grid.FocusedColumnIndex(), 1);
    EXPECT_EQ(grid.FocusedField()->AsString(), u"row 1000"_s);
}

TEST_F(GridFocus, IsNowhereWithoutRecordsOrColumns)
{
    open(u"select id, name from t where id < 0"_s);
    makeColumns();
    EXPECT_EQ(grid.FocusedRowIndex(), -1);
    EXPECT_EQ(grid.FocusedField(), nullptr);

    grid.DestroyColumns();
    EXPECT_EQ(grid.FocusedColumn(), nullptr);
}

TEST_F(GridFocus, DoubleClickIsReported)
{
    QSignalSpy doubleClicks(&grid, &grid::TDataGrid::dblClicked);
    const QRect cell = grid.visualRect(grid.model()->index(1, 0));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());

    EXPECT_EQ(doubleClicks.count(), 1);
    // The double click also moves the record: row 1 is record 2.
    EXPECT_EQ(query.RecNo(), 2);
}

TEST_F(GridFocus, TopRowIsReadAndSet)
{
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.TopRowIndex(), 0);

    grid.SetTopRowIndex(120);
    EXPECT_EQ(grid.TopRowIndex(), 120);

    // Rows past the end are clamped to the last full page, so the top row lies between 900 and 999
    // and row 999 is at the bottom of the viewport; a negative row clamps to 0.
    grid.SetTopRowIndex(5000);
    const int lastTop = grid.TopRowIndex();
    EXPECT_GT(lastTop, 900);
    EXPECT_LT(lastTop, 999);
    EXPECT_EQ(grid.rowAt(grid.viewport()->height() - 1), 999);

    grid.SetTopRowIndex(-3);
    EXPECT_EQ(grid.TopRowIndex(), 0);
}

TEST_F(GridFocus, TopRowDoesNotMoveTheRecord)
{
    query.SetRecNo(10);
    // Scrolling moves only the view; the record and the focused row stay at 10 and 9.
    grid.SetTopRowIndex(400);
    EXPECT_EQ(query.RecNo(), 10);
    EXPECT_EQ(grid.FocusedRowIndex(), 9);
}

// The mouse pressed on a row, then held at the bottom edge of the rows.
class GridDragScroll : public GridFocus, public ::testing::WithParamInterface<bool> {
protected:
    void dragTo(QPoint position)
    {
        // A move with the left button held down, as the view sees during a drag; no button changes
        // state in this event.
        QMouseEvent move(QEvent::MouseMove, position, grid.viewport()->mapToGlobal(position), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &move);
    }
};

TEST_P(GridDragScroll, ScrollsOnThroughTheRowsOnlyWithTheOption)
{
    const bool dragScroll = GetParam();
    if (!dragScroll)
        grid.SetOptionsBehavior(grid.OptionsBehavior() & ~grid::BehaviorOptions(grid::dgoDragScroll));
    // Whole rows fill the view, so that the row at the edge needs no scrolling to be seen.
    QCoreApplication::processEvents();
    // Sizes the grid so its viewport holds exactly 12 rows: the outer height minus the viewport's,
    // plus twelve row heights.
    grid.resize(grid.width(), grid.height() - grid.viewport()->height() + 12 * grid.rowHeight(0));
    QCoreApplication::processEvents();
    const QPoint pressed = grid.visualRect(grid.model()->index(2, 0)).center();
    const QPoint edge(pressed.x(), grid.viewport()->height() - 3);
    QCursor::setPos(grid.viewport()->mapToGlobal(edge));

    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, pressed);
    // The first move reaches the last row, the second one rests on it.
    dragTo(edge);
    dragTo(edge);
    const int topAtEdge = grid.TopRowIndex();
    ASSERT_EQ(topAtEdge, 0);
    // The top row must pass row 5 within 2000 ms exactly when drag scrolling is on; without it the
    // wait times out and returns false.
    EXPECT_EQ(QTest::qWaitFor([&] { return grid.TopRowIndex() > topAtEdge + 5; }, 2000), dragScroll);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, edge);
}

// Names the two instances WithDragScroll and WithoutDragScroll instead of numbers.
INSTANTIATE_TEST_SUITE_P(GridOptions, GridDragScroll, ::testing::Bool(),
                         [](const auto& paramInfo) { return paramInfo.param ? "WithDragScroll" : "WithoutDragScroll"; });

TEST_F(GridFocus, StaysInViewUnderTheKeyboardWithoutDragScroll)
{
    grid.SetOptionsBehavior(grid.OptionsBehavior() & ~grid::BehaviorOptions(grid::dgoDragScroll));
    QCoreApplication::processEvents();
    // Sixty Down presses reach row 60, past the first screen, so the view must scroll to keep the
    // focused cell in sight even without drag scrolling.
    for (int i = 0; i < 60; ++i)
        QTest::keyClick(&grid, Qt::Key_Down);
    // The second column is wider than what is left of the view.
    QTest::keyClick(&grid, Qt::Key_Right);

    EXPECT_TRUE(focusedCellVisible());
    EXPECT_EQ(grid.FocusedRowIndex(), 60);
    EXPECT_EQ(grid.FocusedColumnIndex(), 1);
    EXPECT_GT(grid.TopRowIndex(), 40);
}

TEST_F(GridFocus, ClosedDatasetShowsNoRows)
{
    query.Close();
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_EQ(grid.TopRowIndex(), -1);
    EXPECT_EQ(grid.FocusedField(), nullptr);
}

} // namespace
