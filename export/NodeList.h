#pragma once

#include <QList>

namespace grid {
class TDataGrid;
class TGridNode;
} // namespace grid

namespace gridexport {

using TNodeList = QList<grid::TGridNode*>;

// Fills List with the nodes to export, each once, in tree order (a node before its descendants, siblings
// by index): with ExportAll every node of the grid; otherwise each selected row's node together with its
// ancestors and its whole subtree. A node's has-children flag decides whether its children are taken.
void BuildNodeList(TNodeList& List, const grid::TDataGrid& Grid, bool ExportAll);

// Orders nodes by identity: 0 for the same node, otherwise the same sign for every call with the same two.
int CompareNodePointers(const grid::TGridNode* Node1, const grid::TGridNode* Node2);
// Negative when Node1 comes first in tree order, positive when it comes later, 0 only for the same node.
int CompareTreeOrder(const grid::TGridNode* Node1, const grid::TGridNode* Node2);

} // namespace gridexport
