/*
 * Drives the Insert key on a shown, focused grid over a five-row numbered table whose third record
 * is current. The fixture opens the query and builds columns before showing and focusing the grid,
 * so key clicks reach it. Each test compares the model's row count, the focused row and the
 * dataset position. The blank row lives only in the view: the dataset keeps five records and its
 * current record, and the row goes away once focus or the record leaves it.
 */
#include "SqliteGrid.h"
#include "support/QtPrinters.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class GridInsert : public SqliteGrid {
protected:
    GridInsert()
    {
        makeNumberedTable(5);
        open(u"select id, name from t order by id"_s);
        makeColumns();
        grid.show();
        grid.setFocus();
        // RecNo is 1-based, so record 3 is row index 2; the blank row goes in at index 2 and
        // pushes ids 3 to 5 down one row.
        query.SetRecNo(3);
    }
};

TEST_F(GridInsert, GivesABlankRowBeforeTheFocusedRecord)
{
    QTest::keyClick(&grid, Qt::Key_Insert);

    EXPECT_EQ(grid.model()->rowCount(), 6);
    EXPECT_EQ(grid.FocusedRowIndex(), 2);
    EXPECT_EQ(shownTexts(0), (QStringList{u"1"_s, u"2"_s, u""_s, u"3"_s, u"4"_s, u"5"_s}));
    // The blank row has no field behind it, so no field is reported as focused.
    EXPECT_EQ(grid.FocusedField(), nullptr);
    EXPECT_EQ(query.RecordCount(), 5);
    EXPECT_EQ(query.RecNo(), 3);
}

struct LeaveCase {
    Qt::Key key;
    int recNo; // the current record once the blank row is gone
};

// Up from the blank row at index 2 lands on record 2; Down and Escape both end on record 3, the
// record the blank row stood before.
class GridInsertLeave : public GridInsert, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(GridInsertLeave, DropsTheBlankRowWhenTheFocusLeavesIt)
{
    QTest::keyClick(&grid, Qt::Key_Insert);
    QTest::keyClick(&grid, GetParam().key);
    // Lets events queued by the key clicks run before the row count is checked.
    QCoreApplication::processEvents();

    EXPECT_EQ(grid.model()->rowCount(), 5);
    EXPECT_EQ(shownTexts(0), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    EXPECT_EQ(query.RecNo(), GetParam().recNo);
    // Rows are 0-based and records 1-based, hence the minus one.
    EXPECT_EQ(grid.FocusedRowIndex(), GetParam().recNo - 1);
}

INSTANTIATE_TEST_SUITE_P(Table, GridInsertLeave,
                         ::testing::Values(LeaveCase{Qt::Key_Up, 2}, LeaveCase{Qt::Key_Down, 3},
                                           LeaveCase{Qt::Key_Escape, 3}));

TEST_F(GridInsert, DropsTheBlankRowWhenTheRecordMoves)
{
    QTest::keyClick(&grid, Qt::Key_Insert);
    // Moving the dataset directly, not by key, also drops the blank row, and the last record is
    // then at index 4.
    query.Last();

    EXPECT_EQ(grid.model()->rowCount(), 5);
    EXPECT_EQ(grid.FocusedRowIndex(), 4);
}

TEST_F(GridInsert, GivesOneBlankRowAtATime)
{
    QTest::keyClick(&grid, Qt::Key_Insert);
    QTest::keyClick(&grid, Qt::Key_Insert);

    EXPECT_EQ(grid.model()->rowCount(), 6);
}

TEST_F(GridInsert, DoesNothingWithoutCanInsert)
{
    // Clears only dgoCanInsert and keeps the other DB options.
    grid.SetOptionsDB(grid.OptionsDB() & ~grid::DBOptions(grid::dgoCanInsert));
    QTest::keyClick(&grid, Qt::Key_Insert);

    EXPECT_EQ(grid.model()->rowCount(), 5);
}

} // namespace
