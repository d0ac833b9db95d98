#include "SqliteGrid.h"
#include "support/QtPrinters.h"

#include <QHeaderView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class GridSort : public SqliteGrid {
protected:
    GridSort()
    {
        exec(u"create table t(n integer, s varchar(20), d double)"_s);
        exec(u"insert into t values(2, 'б', 10.5), (10, null, -1), (1, 'a', null), (null, 'B', 2), (3, 'а', 2)"_s);
        open(u"select n, s, d from t"_s);
        makeColumns();
        grid.show();
        QCoreApplication::processEvents();
    }

    void clickHeader(int column)
    {
        QHeaderView* header = grid.horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
};

struct SortCase {
    int column;
    int clicks;
    QStringList order; // the column's texts in dataset order afterwards
};

class GridSortByHeader : public GridSort, public ::testing::WithParamInterface<SortCase> {};

TEST_P(GridSortByHeader, PutsTheDatasetInTheOrderShown)
{
    const SortCase& c = GetParam();
    const QString fieldName = query.Fields(c.column).FieldName();
    for (int i = 0; i < c.clicks; ++i)
        clickHeader(c.column);

    EXPECT_EQ(recordTexts(fieldName), c.order);
    EXPECT_EQ(shownTexts(c.column), c.order);
    EXPECT_EQ(grid.SortedColumnIndex(), c.column);
    EXPECT_EQ(grid.SortedAscending(), c.clicks % 2 == 1);
}

// Nulls first ascending, last descending; numbers by value; text by UTF-16 code units.
INSTANTIATE_TEST_SUITE_P(
    Table, GridSortByHeader,
    ::testing::Values(SortCase{0, 1, {u""_s, u"1"_s, u"2"_s, u"3"_s, u"10"_s}},
                      SortCase{0, 2, {u"10"_s, u"3"_s, u"2"_s, u"1"_s, u""_s}},
                      SortCase{0, 3, {u""_s, u"1"_s, u"2"_s, u"3"_s, u"10"_s}},
                      SortCase{1, 1, {u""_s, u"B"_s, u"a"_s, u"а"_s, u"б"_s}},
                      SortCase{2, 1, {u""_s, u"-1"_s, u"2"_s, u"2"_s, u"10.5"_s}},
                      SortCase{2, 2, {u"10.5"_s, u"2"_s, u"2"_s, u"-1"_s, u""_s}}));

TEST_F(GridSort, KeepsTheCurrentRecordAndItsBookmark)
{
    query.SetRecNo(2); // n = 10
    const QString bookmark = query.Bookmark();
    clickHeader(0);

    EXPECT_EQ(query.FieldByName(u"n"_s).AsString(), u"10"_s);
    EXPECT_EQ(query.Bookmark(), bookmark);
    EXPECT_EQ(query.RecNo(), 5);
    EXPECT_EQ(grid.FocusedRowIndex(), 4);

    query.First();
    query.GotoBookmark(bookmark);
    EXPECT_EQ(query.FieldByName(u"n"_s).AsString(), u"10"_s);
}

TEST_F(GridSort, EqualValuesKeepTheEarlierOrder)
{
    clickHeader(1); // s: null, B, a, а, б
    clickHeader(2); // d: null, -1, then the two 2s in the order s gave them: B, а

    EXPECT_EQ(recordTexts(u"s"_s), (QStringList{u"a"_s, u""_s, u"B"_s, u"а"_s, u"б"_s}));
}

TEST_F(GridSort, DoesNothingWithoutAutoSort)
{
    grid.SetOptionsBehavior(grid.OptionsBehavior() & ~grid::BehaviorOptions(grid::dgoAutoSort));
    clickHeader(0);

    EXPECT_EQ(recordTexts(u"n"_s), (QStringList{u"2"_s, u"10"_s, u"1"_s, u""_s, u"3"_s}));
    EXPECT_EQ(grid.SortedColumnIndex(), -1);
}

TEST_F(GridSort, IsForgottenWhenTheDatasetOpensAgain)
{
    clickHeader(0);
    open(u"select n, s, d from t"_s);

    EXPECT_EQ(grid.SortedColumnIndex(), -1);
    EXPECT_FALSE(grid.horizontalHeader()->isSortIndicatorShown());
    EXPECT_EQ(shownTexts(0), (QStringList{u"2"_s, u"10"_s, u"1"_s, u""_s, u"3"_s}));
}

} // namespace
