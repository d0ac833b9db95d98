/*
 * Builds the list of grid nodes to export. A filler appends nodes to the caller's list through
 * recursive walks. The list is then sorted by pointer so repeats sit side by side, the repeats are
 * dropped, and a last sort puts it in tree order. The two comparators are three-way functions,
 * turned into less-than for std::sort.
 */
#include "NodeList.h"

#include "grid/TDataGrid.h"
#include "grid/TGridNode.h"

#include <algorithm>
#include <functional>

namespace gridexport {

using grid::TGridNode;

namespace {

// The operations that fill the one list of a BuildNodeList call.
class NodeListFiller {
public:
    explicit NodeListFiller(TNodeList& list) : list_(list) {}

    // The node and its whole subtree in pre-order, whether listed already or not.
    void AddNodeAndDescendants(TGridNode* Node)
    {
        list_.append(Node);
        if (Node->HasChildren())
            for (int i = 0; i < Node->Count(); ++i)
                AddNodeAndDescendants(Node->Items(i));
    }

    // The node and its ancestors up to the first one listed; a listed node has its ancestors listed too.
    void AddAncestors(TGridNode* Node)
    {
        if (!Node || list_.contains(Node))
            return;
        list_.append(Node);
        AddAncestors(Node->Parent());
    }

    // The selected node is appended even when it is listed already, as an ancestor or descendant
    // of another selection. Its parent chain is added up to the first listed node, then its
    // children with their subtrees.
    void AddSelectedNode(TGridNode* Node)
    {
        list_.append(Node);
        AddAncestors(Node->Parent());
        if (Node->HasChildren())
            for (int i = 0; i < Node->Count(); ++i)
                AddNodeAndDescendants(Node->Items(i));
    }

private:
    TNodeList& list_;
};

// Adapts a three-way comparator to the less-than that std::sort needs: a goes before b only when
// compare gives a negative value.
void sortList(TNodeList& list, int (*compare)(const TGridNode*, const TGridNode*))
{
    std::sort(list.begin(), list.end(), [compare](const TGridNode* a, const TGridNode* b) { return compare(a, b) < 0; });
}

} // namespace

void BuildNodeList(TNodeList& List, const grid::TDataGrid& Grid, bool ExportAll)
{
    List.clear();
    NodeListFiller filler(List);
    // A pre-order walk over the top nodes in their order is already tree order, so the sorting and
    // the removal of repeats below are skipped.
    if (ExportAll) {
        for (int i = 0; i < Grid.TopNodeCount(); ++i)
            filler.AddNodeAndDescendants(Grid.TopNodes(i));
        return;
    }
    for (int i = 0; i < Grid.SelectedCount(); ++i)
        if (TGridNode* node = Grid.SelectedNodes(i))
            filler.AddSelectedNode(node);
    // Sorting by pointer puts every repeat of a node next to its other listings, whatever order
    // the walks produced.
    sortList(List, CompareNodePointers);
    // Walking from the end, a removal shifts only entries already checked: [a, b, b, c] loses
    // index 2 and becomes [a, b, c].
    for (qsizetype i = List.size() - 1; i >= 1; --i)
        if (List[i] == List[i - 1])
            List.removeAt(i);
    sortList(List, CompareTreeOrder);
}

int CompareNodePointers(const TGridNode* Node1, const TGridNode* Node2)
{
    // std::less gives a total order even for unrelated pointers, which the built-in < does not
    // promise.
    const std::less<const TGridNode*> before;
    return before(Node1, Node2) ? -1 : before(Node2, Node1) ? 1 : 0;
}

int CompareTreeOrder(const TGridNode* Node1, const TGridNode* Node2)
{
    // When one node is reported under the other by HasAsParent, the lower one sorts after it.
    if (Node1->HasAsParent(Node2))
        return 1;
    if (Node2->HasAsParent(Node1))
        return -1;
    // Otherwise both are raised to the same level, then together until they share a parent. Their
    // indexes among those siblings decide: indexes 3 and 1 give 2, so Node1's branch comes later.
    while (Node1->Level() > Node2->Level())
        Node1 = Node1->Parent();
    while (Node2->Level() > Node1->Level())
        Node2 = Node2->Parent();
    while (Node1->Parent() != Node2->Parent()) {
        Node1 = Node1->Parent();
        Node2 = Node2->Parent();
    }
    return Node1->Index() - Node2->Index();
}

} // namespace gridexport
