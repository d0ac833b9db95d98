/*
 * Tests grid::GridModel's grid modes, node tree, selection and summaries on a real SQLite ODBC
 * result, without any view. The fixture makes the five-row table, links query, data source and
 * grid, adds one column per field captioned by its field name, and makes record 3 current. Tests
 * group by giving columns group indexes; the model then builds group nodes with record nodes as
 * leaves, and builds them again when the dataset is sorted or reopened. treeText and the
 * row-footer helper render the tree and footers as text, and several tests check that the current
 * record stays at 3.
 */
#include "data/TDataSource.h"
#include "data/TField.h"
#include "grid/GridModel.h"
#include "support/QtPrinters.h"
#include "support/SqliteDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using grid::TGridNode;

namespace {

// A grid model without any view, on a real result (the SQLite ODBC driver):
//
//   id  team   city    score
//   1   red    Oslo    10
//   2   blue   Oslo    null
//   3   red    Bergen  7
//   4   red    Oslo    4
//   5   blue   Bergen  21
class GridNodes : public ::testing::Test, protected SqliteDatabase {
protected:
    GridNodes()
    {
        exec(u"create table t(id integer primary key, team varchar(10), city varchar(10), score integer)"_s);
        exec(u"insert into t values (1, 'red', 'Oslo', 10), (2, 'blue', 'Oslo', null), (3, 'red', 'Bergen', 7), "
             "(4, 'red', 'Oslo', 4), (5, 'blue', 'Bergen', 21)"_s);
        open(u"select id, team, city, score from t order by id"_s);
        source.SetDataSet(&query);
        grid.SetDataSource(&source);
        // Column i is bound to field i, so columns 0 to 3 are id, team, city and score.
        for (int i = 0; i < query.FieldCount(); ++i) {
            grid::TDataGridColumn* column = grid.CreateColumn();
            column->SetFieldName(query.Fields(i).FieldName());
            column->SetCaption(query.Fields(i).FieldName());
        }
        // Record 3 is current so tests can check that building nodes and summaries leaves the
        // dataset where it was.
        query.SetRecNo(3);
    }

    void groupByTeamAndCity()
    {
        // Group index 0 makes team the outer level and 1 makes city the inner one.
        grid.Columns(1)->SetGroupIndex(0);
        grid.Columns(2)->SetGroupIndex(1);
    }

    // The tree as text: a group as "name[children]", a record node as its id.
    static QString treeText(const TGridNode* node)
    {
        // A record node shows Strings(0), its id; a group at level L shows Strings(L+1), so level
        // 0 shows column 1 (team) and level 1 shows column 2 (city).
        if (!node->HasChildren())
            return node->Strings(0);
        QStringList children;
        for (int i = 0; i < node->Count(); ++i)
            children.append(treeText(node->Items(i)));
        return node->Strings(node->Level() + 1) + u'[' + children.join(u',') + u']';
    }

    QString treeText() const
    {
        QStringList top;
        for (int i = 0; i < grid.TopNodeCount(); ++i)
            top.append(treeText(grid.TopNodes(i)));
        return top.join(u' ');
    }

    data::TDataSource source;
    grid::GridModel grid;
};

// Grid mode (link inactive or nothing grouped, and no goLoadAllRecords), with or without partial loading.
struct ModeCase {
    bool open;
    bool grouped;
    bool loadAll;
    bool partialLoad;
    bool gridMode;
};

// Grouping or goLoadAllRecords turns grid mode off for an open dataset; a closed dataset is in
// grid mode even when grouped, but not with goLoadAllRecords.
class GridModes : public GridNodes, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GridModes, FollowTheLinkTheGroupingAndTheOptions)
{
    const ModeCase& mode = GetParam();
    if (mode.grouped)
        grid.Columns(1)->SetGroupIndex(0);
    if (mode.loadAll)
        grid.SetOptions(grid.Options() | grid::goLoadAllRecords);
    if (mode.partialLoad)
        grid.SetOptionsDB(grid.OptionsDB() | grid::dgoPartialLoad);
    if (!mode.open)
        query.Close();

    // LinkActive follows whether the dataset is open, whatever options were set before it closed.
    EXPECT_EQ(grid.LinkActive(), mode.open);
    EXPECT_EQ(grid.PartialLoad(), mode.partialLoad);
    EXPECT_EQ(grid.GridMode(), mode.gridMode);
    EXPECT_EQ(grid.PartialLoadGridMode(), mode.gridMode && mode.partialLoad);
    EXPECT_EQ(grid.FullGridMode(), mode.gridMode && !mode.partialLoad);
    // Nodes are kept for an open dataset whenever the grid is not in full grid mode.
    EXPECT_EQ(grid.TopNodeCount() > 0, mode.open && !grid.FullGridMode());
}

// The second case is grid mode with partial load, which is not full grid mode, so it still keeps
// nodes.
INSTANTIATE_TEST_SUITE_P(Modes, GridModes,
                         ::testing::Values(ModeCase{true, false, false, false, true},
                                           ModeCase{true, false, false, true, true},
                                           ModeCase{true, true, false, false, false},
                                           ModeCase{true, true, false, true, false},
                                           ModeCase{true, false, true, false, false},
                                           ModeCase{true, false, true, true, false},
                                           ModeCase{false, true, false, false, true},
                                           ModeCase{false, true, false, true, true},
                                           ModeCase{false, false, true, false, false}));

TEST_F(GridNodes, GroupTheRecordsByEachGroupedColumnInTheOrderTheGroupsAppear)
{
    groupByTeamAndCity();

    EXPECT_EQ(grid.GroupColumnCount(), 2);
    EXPECT_EQ(grid.GroupColumns(0), grid.Columns(1));
    EXPECT_EQ(grid.GroupColumns(1), grid.Columns(2));
    // In id order the records are 1 red Oslo, 2 blue Oslo, 3 red Bergen, 4 red Oslo, 5 blue
    // Bergen; red comes first because record 1 is red, and within each group the cities follow the
    // order they first appear.
    EXPECT_EQ(treeText(), u"red[Oslo[1,4],Bergen[3]] blue[Oslo[2],Bergen[5]]"_s);
    EXPECT_EQ(query.RecNo(), 3);
}

TEST_F(GridNodes, KnowTheirPlaceInTheTreeAndHoldTheirRecordsValues)
{
    groupByTeamAndCity();
    // blue is the second top node, bergen its second child, and five the only record under it.
    const TGridNode* blue = grid.TopNodes(1);
    const TGridNode* bergen = blue->Items(1);
    const TGridNode* five = bergen->Items(0);

    EXPECT_EQ(blue->Parent(), nullptr);
    EXPECT_EQ(blue->Level(), 0);
    EXPECT_EQ(blue->Index(), 1);
    EXPECT_TRUE(blue->HasChildren());
    EXPECT_EQ(blue->Count(), 2);
    // A group node holds a value only at its grouping column (1); it has no text at column 0 and
    // no bookmark.
    EXPECT_EQ(blue->Strings(1), u"blue"_s);
    EXPECT_EQ(blue->Values(1), QVariant(u"blue"_s));
    EXPECT_EQ(blue->Strings(0), QString());
    EXPECT_TRUE(blue->Bookmark().isEmpty());

    EXPECT_EQ(bergen->Parent(), blue);
    EXPECT_EQ(bergen->Level(), 1);
    EXPECT_EQ(bergen->Index(), 1);

    EXPECT_EQ(five->Parent(), bergen);
    EXPECT_EQ(five->Level(), 2);
    EXPECT_EQ(five->Index(), 0);
    EXPECT_FALSE(five->HasChildren());
    EXPECT_EQ(five->Count(), 0);
    EXPECT_TRUE(five->HasAsParent(blue));
    EXPECT_FALSE(blue->HasAsParent(five));
    // A record node holds its record's values by column index: score 21 at column 3 and id 5 at
    // column 0.
    EXPECT_EQ(five->Strings(3), u"21"_s);
    EXPECT_EQ(five->Values(0).toInt(), 5);
    EXPECT_EQ(five->Bookmark(), bookmarkOf(5));
    // That node is blue/Oslo/record 2, whose null score gives an invalid QVariant.
    EXPECT_FALSE(grid.TopNodes(1)->Items(0)->Items(0)->Values(3).isValid());
}

TEST_F(GridNodes, AreOneFlatNodePerRecordWhenAllRecordsAreLoadedWithoutGrouping)
{
    // Ungrouped with goLoadAllRecords the model is out of grid mode, so every record becomes a top
    // node in dataset order.
    grid.SetOptions(grid.Options() | grid::goLoadAllRecords);

    EXPECT_EQ(treeText(), u"1 2 3 4 5"_s);
    EXPECT_EQ(grid.TopNodes(4)->Index(), 4);
}

TEST_F(GridNodes, AreBuiltAgainWhenTheRecordsAreSorted)
{
    groupByTeamAndCity();
    ASSERT_EQ(treeText(), u"red[Oslo[1,4],Bergen[3]] blue[Oslo[2],Bergen[5]]"_s);

    // Sorting by id descending gives 5,4,3,2,1: blue now appears first (record 5), Bergen before
    // Oslo within blue, and red's Oslo group lists 4 before 1.
    query.Sort(0, false);
    EXPECT_EQ(treeText(), u"blue[Bergen[5],Oslo[2]] red[Oslo[4,1],Bergen[3]]"_s);

    // Removing the city group leaves the records directly under their team, still in the sorted
    // order.
    grid.Columns(2)->SetGroupIndex(-1);
    EXPECT_EQ(treeText(), u"blue[5,2] red[4,3,1]"_s);
}

TEST_F(GridNodes, SelectionKeepsTheOrderOfSelectingAndGivesEachRowsNode)
{
    groupByTeamAndCity();
    TGridNode* red = grid.TopNodes(0);
    // Selecting record 4 by bookmark, the red group, then record 3's node, and record 4 again
    // gives three entries; the repeated record adds none and the first order is kept.
    grid.SelectRecord(bookmarkOf(4));
    grid.SelectNode(red);
    grid.SelectNode(red->Items(1)->Items(0));
    grid.SelectRecord(bookmarkOf(4));

    ASSERT_EQ(grid.SelectedCount(), 3);
    EXPECT_EQ(grid.SelectedBookmarks(0), bookmarkOf(4));
    // A selected record is given its node by its bookmark: record 4 is red/Oslo's second child.
    EXPECT_EQ(grid.SelectedNodes(0), red->Items(0)->Items(1));
    EXPECT_EQ(grid.SelectedBookmarks(1), QString());
    EXPECT_EQ(grid.SelectedNodes(1), red);
    EXPECT_EQ(grid.SelectedBookmarks(2), bookmarkOf(3));
    EXPECT_EQ(grid.SelectedNodes(2), red->Items(1)->Items(0));
}

TEST_F(GridNodes, SelectionKeepsItsRecordsButNotItsGroupsWhenTheNodesAreBuiltAgain)
{
    groupByTeamAndCity();
    const QString two = bookmarkOf(2);
    grid.SelectNode(grid.TopNodes(0));
    grid.SelectRecord(two);

    // Building the nodes again by sorting drops the selected group and keeps record 2, now given
    // its new node.
    query.Sort(0, false);
    ASSERT_EQ(grid.SelectedCount(), 1);
    EXPECT_EQ(grid.SelectedBookmarks(0), two);
    EXPECT_EQ(grid.SelectedNodes(0)->Strings(0), u"2"_s);

    // Opening the dataset again clears the whole selection.
    open(u"select id, team, city, score from t order by id"_s);
    EXPECT_EQ(grid.SelectedCount(), 0);
}

TEST_F(GridNodes, SelectedRecordsHaveNoNodeInFullGridMode)
{
    // Ungrouped and without goLoadAllRecords the model is in full grid mode and keeps no nodes, so
    // the selected record has none.
    grid.SelectRecord(bookmarkOf(2));

    EXPECT_EQ(grid.SelectedBookmarks(0), bookmarkOf(2));
    EXPECT_EQ(grid.SelectedNodes(0), nullptr);
}

// The summary footer over every record, per summary type and format.
struct SummaryCase {
    int column;
    grid::TSummaryType type;
    QString format;
    QString expected;
};

// Lets gtest print a parameter in test names and failure messages; the QString format is converted
// to a std::string.
void PrintTo(const SummaryCase& summary, std::ostream* out)
{
    *out << "column " << summary.column << " type " << summary.type << " format " << summary.format.toStdString();
}

class GridSummaryFooter : public GridNodes, public ::testing::WithParamInterface<SummaryCase> {};
class GridLargeSummaries : public GridNodes, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(GridSummaryFooter, SummarisesEveryRecord)
{
    const SummaryCase& summary = GetParam();
    grid.Columns(summary.column)->SetSummaryFooterType(summary.type);
    grid.Columns(summary.column)->SetSummaryFooterFormat(summary.format);

    // Scores are 10, null, 7, 4 and 21: sum 42, count 4 as the null is skipped, min 4, max 21,
    // average 42/4 = 10.5; a format puts the value at %1.
    EXPECT_EQ(grid.SummaryFooterText(summary.column), summary.expected);
    EXPECT_EQ(query.RecNo(), 3);
}

// Count on team gives 5 as it has no nulls; the text column city has min Bergen and max Oslo but
// no sum.
INSTANTIATE_TEST_SUITE_P(Summaries, GridSummaryFooter,
                         ::testing::Values(SummaryCase{3, grid::cstNone, {}, {}},
                                           SummaryCase{3, grid::cstSum, {}, u"42"_s},
                                           SummaryCase{3, grid::cstCount, {}, u"4"_s},
                                           SummaryCase{1, grid::cstCount, {}, u"5"_s},
                                           SummaryCase{3, grid::cstMin, {}, u"4"_s},
                                           SummaryCase{3, grid::cstMax, {}, u"21"_s},
                                           SummaryCase{3, grid::cstAvg, {}, u"10.5"_s},
                                           SummaryCase{3, grid::cstSum, u"Total: %1 points"_s, u"Total: 42 points"_s},
                                           SummaryCase{2, grid::cstMin, {}, u"Bergen"_s},
                                           SummaryCase{2, grid::cstMax, u"<%1>"_s, u"<Oslo>"_s},
                                           SummaryCase{2, grid::cstSum, {}, {}}));

// A sum or average of large round values shows every digit, as the column shows its values.
TEST_P(GridLargeSummaries, ShowEveryDigit)
{
    const SummaryCase& summary = GetParam();
    // Four non-null scores of 1000000 give a sum of 4000000 and an average of 1000000; the query
    // is opened again so the grid reads the changed rows.
    exec(u"update t set score = 1000000 where score is not null"_s);
    open(u"select id, team, city, score from t order by id"_s);
    grid.Columns(summary.column)->SetSummaryFooterType(summary.type);

    EXPECT_EQ(grid.SummaryFooterText(summary.column), summary.expected);
}

INSTANTIATE_TEST_SUITE_P(Summaries, GridLargeSummaries,
                         ::testing::Values(SummaryCase{3, grid::cstSum, {}, u"4000000"_s},
                                           SummaryCase{3, grid::cstAvg, {}, u"1000000"_s}));

TEST_F(GridNodes, SummaryFooterIsEmptyWithoutAnOpenDataset)
{
    grid.Columns(3)->SetSummaryFooterType(grid::cstCount);
    query.Close();

    // With the dataset closed the footer text is empty even though a summary type is set.
    EXPECT_EQ(grid.SummaryFooterText(3), QString());
}

// Row footers close the groups that a record node ends, innermost first.
class GridRowFooters : public GridNodes {
protected:
    // Groups by team and city, turns row footers on, and sums score and counts id, with the id
    // footer centred.
    GridRowFooters()
    {
        groupByTeamAndCity();
        grid.SetShowRowFooter(true);
        grid.Columns(3)->SetSummaryFooterType(grid::cstSum);
        grid.Columns(0)->SetSummaryFooterType(grid::cstCount);
        grid.Columns(0)->SetAlignment(graphics::taCenter);
    }

    // Each footer as "level: text of id column / text of score column".
    QStringList footers(const TGridNode* node) const
    {
        // Each footer f of a node gives its group level and the texts of column 0 (count) and
        // column 3 (sum).
        QStringList texts;
        for (int f = 0; f < grid.RowFooterCount(node); ++f)
            texts.append(u"%1: %2 / %3"_s.arg(grid.RowFooterLevel(node, f))
                             .arg(grid.RowFooterText(node, 0, f), grid.RowFooterText(node, 3, f)));
        return texts;
    }
};

TEST_F(GridRowFooters, FollowTheLastChildOfEachGroupItCloses)
{
    const TGridNode* red = grid.TopNodes(0);
    const TGridNode* blue = grid.TopNodes(1);

    // Record 1 ends no group; record 4 ends red/Oslo with 2 records and 10 + 4 = 14.
    EXPECT_EQ(footers(red->Items(0)->Items(0)), QStringList());
    EXPECT_EQ(footers(red->Items(0)->Items(1)), QStringList{u"1: 2 / 14"_s});
    // Record 3 ends both red/Bergen (1 record, 7) and red (3 records, 10 + 7 + 4 = 21), inner
    // level first.
    EXPECT_EQ(footers(red->Items(1)->Items(0)), (QStringList{u"1: 1 / 7"_s, u"0: 3 / 21"_s}));
    // Record 2's score is null, so its group's sum text is empty while the count is 1.
    EXPECT_EQ(footers(blue->Items(0)->Items(0)), QStringList{u"1: 1 / "_s});
    EXPECT_EQ(footers(blue->Items(1)->Items(0)), (QStringList{u"1: 1 / 21"_s, u"0: 2 / 21"_s}));
}

TEST_F(GridRowFooters, TellAlignmentAndPresenceByColumn)
{
    const TGridNode* last = grid.TopNodes(1)->Items(1)->Items(0);

    EXPECT_EQ(grid.RowFooterAlignment(last, 0, 0), graphics::taCenter);
    // Footer 0 of column 0 follows the centred alignment; the score footer is right-justified
    // though no alignment was set on that column.
    EXPECT_EQ(grid.RowFooterAlignment(last, 3, 1), graphics::taRightJustify);
    // Footer 1 (blue) has a summary in column 0 but none in column 1, which is absent and has
    // empty text.
    EXPECT_TRUE(grid.RowFooterPresent(last, 0, 1));
    EXPECT_FALSE(grid.RowFooterPresent(last, 1, 1));
    EXPECT_EQ(grid.RowFooterText(last, 1, 0), QString());
}

TEST_F(GridRowFooters, SkipALevelWithoutARowFooter)
{
    // Turning off the city column's group footer drops level 1 footers, so record 3 keeps only
    // red's and record 4 gets none.
    grid.Columns(2)->SetGroupFooter(false);

    EXPECT_EQ(footers(grid.TopNodes(0)->Items(1)->Items(0)), QStringList{u"0: 3 / 21"_s});
    EXPECT_EQ(footers(grid.TopNodes(0)->Items(0)->Items(1)), QStringList());
}

TEST_F(GridRowFooters, AreNoneWithoutShowRowFooterForGroupsAndWithoutANode)
{
    const TGridNode* last = grid.TopNodes(1)->Items(1)->Items(0);
    // No node and a group node both give no footers; turning ShowRowFooter off removes them from
    // record nodes too.
    EXPECT_EQ(grid.RowFooterCount(nullptr), 0);
    EXPECT_EQ(grid.RowFooterCount(grid.TopNodes(1)->Items(1)), 0);

    grid.SetShowRowFooter(false);
    EXPECT_EQ(grid.RowFooterCount(last), 0);
}

} // namespace
