/*
 * Builds the grid's node tree from a dataset by visiting each record through forEachRecord. For
 * each record it finds or creates one group node per grouped column, each under the previous one,
 * then adds a record node under the innermost group. The record node holds every column's value
 * and text and the record's bookmark. The group lookup table lives for one build only, so groups
 * are shared between records within a single call.
 */
#include "GridNodes.h"

#include "RecordWalk.h"
#include "data/TDataSet.h"
#include "data/TField.h"

namespace grid {

namespace {

// Groups are told apart by their text; a null value is a group apart from an empty text.
QString groupKey(const data::TField* field)
{
    if (!field || field->IsNull())
        return {};
    return QLatin1Char('=') + field->DisplayText();
}

} // namespace

GridNodes buildNodes(data::TDataSet& dataSet, const NodeSource& source)
{
    GridNodes nodes;
    // Keyed by parent and text, so the same text under two different parents makes two groups;
    // e.g. city "Rome" under countries A and B gives two nodes.
    QHash<std::pair<const TGridNode*, QString>, TGridNode*> groups;
    const auto addNode = [&](TGridNode* parent) {
        if (parent)
            return parent->AddChild();
        // A top node gets its place among the top nodes as its index: the first is 0, the second
        // 1.
        nodes.topNodes.push_back(std::make_unique<TGridNode>(nullptr, int(nodes.topNodes.size())));
        return nodes.topNodes.back().get();
    };

    forEachRecord(dataSet, [&] {
        TGridNode* parent = nullptr;
        for (int column : source.groupColumns) {
            const data::TField* field = source.fields[std::size_t(column)];
            // A null field gives the same empty key as a null value, so all such records share one
            // group per parent.
            TGridNode*& group = groups[{parent, groupKey(field)}];
            if (!group) {
                group = addNode(parent);
                group->SetHasChildren(true);
                if (field)
                    group->SetValue(column, field->Value(), field->DisplayText());
            }
            parent = group;
        }
        TGridNode* record = addNode(parent);
        for (std::size_t column = 0; column < source.fields.size(); ++column)
            if (const data::TField* field = source.fields[column])
                record->SetValue(int(column), field->Value(), field->DisplayText());
        record->SetBookmark(dataSet.Bookmark());
        // Records sharing a bookmark keep only the last node in this hash.
        nodes.nodeOfRecord.insert(record->Bookmark(), record);
    });
    return nodes;
}

} // namespace grid
