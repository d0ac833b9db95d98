#pragma once

#include "TGridNode.h"

#include <QHash>
#include <memory>
#include <vector>

namespace data {
class TDataSet;
class TField;
} // namespace data

namespace grid {

// What the nodes of a grid are built from: per grid column its field (or nullptr), and the columns the
// records are grouped by, outermost first.
struct NodeSource {
    std::vector<const data::TField*> fields;
    std::vector<int> groupColumns;
};

struct GridNodes {
    std::vector<std::unique_ptr<TGridNode>> topNodes;
    // The record node of each record, by bookmark.
    QHash<QString, TGridNode*> nodeOfRecord;
};

// One record node per record of the open dataset, in dataset order, each holding every column's value and
// display text. With grouped columns the record nodes stand under one group node per distinct text of
// each grouped column, in the order in which the groups first appear; a group node holds its value and
// text in its grouped column only. The dataset is walked through (forEachRecord) and left where it was.
GridNodes buildNodes(data::TDataSet& dataSet, const NodeSource& source);

} // namespace grid
