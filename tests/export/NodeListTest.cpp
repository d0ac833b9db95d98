/*
 * Checks how the node list for an export is built from a grouped grid: with everything exported it
 * is the whole tree, otherwise the selected nodes with their ancestors and everything below them.
 * Each listed node is read back as a short name, so each expectation is a list of names in tree
 * order. Further tests show that the order of selection never matters, that a cleared has-children
 * flag hides children, and how the two node comparisons order nodes.
 */
#include "NodeList.h"
#include "grid/SqliteGrid.h"
#include "support/QtPrinters.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using grid::TGridNode;
using namespace gridexport;

namespace {

// The node list of a grid on a real result (the SQLite ODBC driver), grouped by two columns:
//
//   a=x            a=y
//     b=p: 1, 4      b=p: 2
//     b=q: 3         b=q: 5
class NodeList : public SqliteGrid {
protected:
    NodeList()
    {
        exec(u"create table t(id integer primary key, a varchar(5), b varchar(5))"_s);
        exec(u"insert into t values (1, 'x', 'p'), (2, 'y', 'p'), (3, 'x', 'q'), (4, 'x', 'p'), (5, 'y', 'q')"_s);
        open(u"select id, a, b from t order by id"_s);
        makeColumns();
        // Column 1 (a) groups the top level and column 2 (b) the level below, which gives the tree
        // drawn above the class.
        grid.Columns(1)->SetGroupIndex(0);
        grid.Columns(2)->SetGroupIndex(1);
    }

    // A node by its path of child indexes from the top.
    TGridNode* node(std::initializer_list<int> path)
    {
        // The path must hold at least one index: the first picks a top node, each further one a
        // child of the node found so far.
        auto step = path.begin();
        TGridNode* found = grid.TopNodes(*step);
        while (++step != path.end())
            found = found->Items(*step);
        return found;
    }

    static QString nameOf(const TGridNode* node)
    {
        // Only record nodes carry a bookmark; a group node is named by the column its level
        // groups, level 0 by a, level 1 by b.
        if (!node->Bookmark().isEmpty())
            return node->Strings(0);
        return node->Level() == 0 ? u"a="_s + node->Strings(1) : u"b="_s + node->Strings(2);
    }

    QStringList list(bool exportAll)
    {
        TNodeList nodes{nullptr};
        BuildNodeList(nodes, grid, exportAll);
        QStringList names;
        for (const TGridNode* listed : nodes)
            names.append(nameOf(listed));
        return names;
    }

    // Depth-first, each group before its children and siblings in index order, so records 1 and 4
    // follow b=p under a=x.
    const QStringList wholeTree{u"a=x"_s, u"b=p"_s, u"1"_s, u"4"_s, u"b=q"_s, u"3"_s,
                                u"a=y"_s, u"b=p"_s, u"2"_s, u"b=q"_s, u"5"_s};
};

TEST_F(NodeList, OfEveryNodeIsTheWholeTreeAlsoWithCollapsedGroups)
{
    // The first top group stays collapsed while the second is expanded, so the full list cannot
    // depend on expansion.
    ASSERT_FALSE(node({0})->Expanded());
    node({1})->SetExpanded(true);

    EXPECT_EQ(list(true), wholeTree);
}

TEST_F(NodeList, TakesASelectedGroupWithEverythingBelowItAndItsAncestors)
{
    grid.SelectNode(node({0, 0}));

    EXPECT_EQ(list(false), (QStringList{u"a=x"_s, u"b=p"_s, u"1"_s, u"4"_s}));
}

TEST_F(NodeList, ListsANodeAndItsSelectedDescendantOnce)
{
    grid.SelectNode(node({0}));
    // Path {0, 0, 1} is record 4, already inside the selected a=x group, so it must not be listed
    // a second time.
    grid.SelectNode(node({0, 0, 1}));

    EXPECT_EQ(list(false), (QStringList{u"a=x"_s, u"b=p"_s, u"1"_s, u"4"_s, u"b=q"_s, u"3"_s}));
}

TEST_F(NodeList, PutsTwoLeavesSelectedInReverseInIndexOrderUnderTheirGroupOnce)
{
    grid.SelectNode(node({0, 0, 1}));
    grid.SelectNode(node({0, 0, 0}));

    EXPECT_EQ(list(false), (QStringList{u"a=x"_s, u"b=p"_s, u"1"_s, u"4"_s}));
}

TEST_F(NodeList, DoesNotShowTheOrderOfSelection)
{
    std::vector<std::vector<int>> paths{{1, 1, 0}, {0, 0}, {0, 1, 0}};
    // Sorting first lets std::next_permutation run through all six orders of the three paths
    // before it returns false.
    std::sort(paths.begin(), paths.end());
    // Group b=p under a=y is left out: only record 5 below a=y is selected, so just its ancestors
    // come with it.
    const QStringList expected{u"a=x"_s, u"b=p"_s, u"1"_s, u"4"_s, u"b=q"_s, u"3"_s, u"a=y"_s, u"b=q"_s, u"5"_s};
    do {
        grid.ClearSelection();
        for (const std::vector<int>& path : paths) {
            TGridNode* selected = grid.TopNodes(path[0]);
            for (std::size_t i = 1; i < path.size(); ++i)
                selected = selected->Items(path[i]);
            grid.SelectNode(selected);
        }
        EXPECT_EQ(list(false), expected);
    } while (std::next_permutation(paths.begin(), paths.end()));
}

TEST_F(NodeList, TakesSelectedRecordsByTheirNodes)
{
    // Records are numbered in id order, so record 5 is id 5, which sits under a=y and b=q.
    query.SetRecNo(5);
    grid.SelectRecord(query.Bookmark());

    EXPECT_EQ(list(false), (QStringList{u"a=y"_s, u"b=q"_s, u"5"_s}));
}

TEST_F(NodeList, TakesNoChildrenOfANodeWhoseHasChildrenFlagIsClear)
{
    node({0, 0})->SetHasChildren(false);
    // The flag is cleared while the node still holds two children, so the list must follow the
    // flag, not the count.
    ASSERT_EQ(node({0, 0})->Count(), 2);

    EXPECT_EQ(list(true), (QStringList{u"a=x"_s, u"b=p"_s, u"b=q"_s, u"3"_s, u"a=y"_s, u"b=p"_s, u"2"_s,
                                       u"b=q"_s, u"5"_s}));
    grid.SelectNode(node({0, 0}));
    EXPECT_EQ(list(false), (QStringList{u"a=x"_s, u"b=p"_s}));
}

TEST_F(NodeList, IsEmptyForAGridWithoutNodes)
{
    open(u"select id, a, b from t where id > 10"_s);
    EXPECT_EQ(grid.TopNodeCount(), 0);
    EXPECT_TRUE(list(true).isEmpty());

    // Nothing grouped: the grid walks its dataset and keeps no nodes, so a selected record has none.
    grid.Columns(1)->SetGroupIndex(-1);
    grid.Columns(2)->SetGroupIndex(-1);
    open(u"select id, a, b from t order by id"_s);
    grid.SelectRecord(query.Bookmark());
    ASSERT_TRUE(grid.FullGridMode());
    EXPECT_EQ(grid.SelectedNodes(0), nullptr);
    EXPECT_TRUE(list(false).isEmpty());
}

TEST_F(NodeList, TreeOrderPutsAncestorsFirstAndSiblingsByIndex)
{
    EXPECT_EQ(CompareTreeOrder(node({0}), node({0})), 0);
    EXPECT_LT(CompareTreeOrder(node({0}), node({0, 1, 0})), 0);
    EXPECT_GT(CompareTreeOrder(node({0, 1, 0}), node({0})), 0);
    // Siblings sort by index; {0, 0, 1} sorts before {1, 1, 0} and {1} after {0, 0, 0}, so the
    // top-level indexes decide whatever the depth.
    EXPECT_EQ(CompareTreeOrder(node({0, 1}), node({0, 0})), 1);
    EXPECT_EQ(CompareTreeOrder(node({0, 0, 1}), node({1, 1, 0})), -1);
    EXPECT_EQ(CompareTreeOrder(node({1}), node({0, 0, 0})), 1);
}

TEST_F(NodeList, IdentityOrderTellsOnlyTheSameNodeEqual)
{
    TGridNode* one = node({0, 0, 0});
    TGridNode* other = node({0, 0, 1});
    EXPECT_EQ(CompareNodePointers(one, one), 0);
    EXPECT_NE(CompareNodePointers(one, other), 0);
    // Swapping the arguments flips the sign, as a consistent order requires.
    EXPECT_EQ(CompareNodePointers(one, other), -CompareNodePointers(other, one));
}

} // namespace
