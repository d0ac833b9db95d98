/*
 * Tests sorting by clicking a header section of a shown grid over five rows with nulls, a negative
 * number, equal doubles and letters of two scripts and cases. The fixture shows the grid and
 * processes events so header sections have positions before clickHeader clicks the middle of one.
 * Each click on the same column flips the direction, the first being ascending. Tests compare the
 * dataset order with the shown texts and the sort state, read the drawn arrow from pixels, and
 * check the current record, stable ties, the dgoAutoSort option and reset on reopening.
 */
#include "SqliteGrid.h"
#include "support/QtPrinters.h"

#include <QHeaderView>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <ostream>
#include <vector>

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
        // Lets the shown grid lay out its header so section positions and sizes are known before
        // any click.
        QCoreApplication::processEvents();
    }

    void clickHeader(int column)
    {
        QHeaderView* header = grid.horizontalHeader();
        // Section positions are in viewport coordinates, so the click goes to the header's
        // viewport at the section's horizontal centre and half the header height.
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
    // An odd number of clicks leaves the sort ascending: 1 and 3 clicks ascending, 2 descending.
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

// Which way the sort arrow drawn in the header points: the pixels that showing the indicator changes in
// the column's section form a triangle whose wide side is away from its tip.
enum class Arrow { None, Up, Down };

std::ostream& operator<<(std::ostream& out, Arrow arrow)
{
    return out << (arrow == Arrow::Up ? "up" : arrow == Arrow::Down ? "down" : "none");
}

// Grabs the section with and without the indicator, restores it, and counts changed pixels per
// pixel row; if the first changed row is narrower than the last the tip is at the top, e.g. 1, 3,
// 5 changed pixels gives Up, and equal widths give None.
Arrow arrowShown(QHeaderView* header, int column)
{
    const QRect section(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height());
    const QImage with = header->viewport()->grab(section).toImage();
    header->setSortIndicatorShown(false);
    const QImage without = header->viewport()->grab(section).toImage();
    header->setSortIndicatorShown(true);

    std::vector<int> changedPerRow(with.height(), 0);
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                ++changedPerRow[y];
    const auto first = std::find_if(changedPerRow.begin(), changedPerRow.end(), [](int n) { return n > 0; });
    if (first == changedPerRow.end())
        return Arrow::None;
    // base() of a reverse iterator points one past its element, so subtracting one gives the last
    // changed row.
    const auto last = std::find_if(changedPerRow.rbegin(), changedPerRow.rend(), [](int n) { return n > 0; }).base() - 1;
    return *first < *last ? Arrow::Up : *first > *last ? Arrow::Down : Arrow::None;
}

TEST_F(GridSort, TheArrowPointsUpForAnAscendingSortAndDownForADescendingOne)
{
    QHeaderView* header = grid.horizontalHeader();
    clickHeader(0);
    ASSERT_TRUE(grid.SortedAscending());
    EXPECT_EQ(arrowShown(header, 0), Arrow::Up);
    clickHeader(0);
    ASSERT_FALSE(grid.SortedAscending());
    EXPECT_EQ(arrowShown(header, 0), Arrow::Down);
}

TEST_F(GridSort, KeepsTheCurrentRecordAndItsBookmark)
{
    query.SetRecNo(2); // n = 10
    const QString bookmark = query.Bookmark();
    clickHeader(0);

    EXPECT_EQ(query.FieldByName(u"n"_s).AsString(), u"10"_s);
    EXPECT_EQ(query.Bookmark(), bookmark);
    // Ascending by n gives null, 1, 2, 3, 10, so n = 10 moves to record 5 and row index 4, keeping
    // the same bookmark.
    EXPECT_EQ(query.RecNo(), 5);
    EXPECT_EQ(grid.FocusedRowIndex(), 4);

    query.First();
    // The bookmark still finds n = 10 after moving away to the first record.
    query.GotoBookmark(bookmark);
    EXPECT_EQ(query.FieldByName(u"n"_s).AsString(), u"10"_s);
}

TEST_F(GridSort, EqualValuesKeepTheEarlierOrder)
{
    clickHeader(1); // s: null, B, a, а, б
    clickHeader(2); // d: null, -1, then the two 2s in the order s gave them: B, а

    // Sorting by d keeps earlier ties: null d is "a", -1 is the null s, the two 2s stay B then the
    // Cyrillic а as the s sort left them, and 10.5 is б.
    EXPECT_EQ(recordTexts(u"s"_s), (QStringList{u"a"_s, u""_s, u"B"_s, u"а"_s, u"б"_s}));
}

TEST_F(GridSort, DoesNothingWithoutAutoSort)
{
    // Without dgoAutoSort a header click leaves the rows in insertion order and no sorted column.
    grid.SetOptionsBehavior(grid.OptionsBehavior() & ~grid::BehaviorOptions(grid::dgoAutoSort));
    clickHeader(0);

    EXPECT_EQ(recordTexts(u"n"_s), (QStringList{u"2"_s, u"10"_s, u"1"_s, u""_s, u"3"_s}));
    EXPECT_EQ(grid.SortedColumnIndex(), -1);
}

TEST_F(GridSort, IsForgottenWhenTheDatasetOpensAgain)
{
    clickHeader(0);
    // Reopening forgets the sorted column, hides the header indicator and shows rows in the new
    // query's order.
    open(u"select n, s, d from t"_s);

    EXPECT_EQ(grid.SortedColumnIndex(), -1);
    EXPECT_FALSE(grid.horizontalHeader()->isSortIndicatorShown());
    EXPECT_EQ(shownTexts(0), (QStringList{u"2"_s, u"10"_s, u"1"_s, u""_s, u"3"_s}));
}

} // namespace
