/*
 * Builds a tree in which each node owns its children through unique_ptr and keeps a plain pointer
 * to its parent. A node's index is fixed when it is added. Per-column values and texts sit in two
 * parallel vectors that grow together.
 */
#include "TGridNode.h"

namespace grid {

bool TGridNode::HasAsParent(const TGridNode* node) const
{
    for (const TGridNode* ancestor = parent_; ancestor; ancestor = ancestor->parent_)
        if (ancestor == node)
            return true;
    return false;
}

TGridNode* TGridNode::AddChild()
{
    // The new child's index is the count before it is added; e.g. the third child gets 2.
    children_.push_back(std::make_unique<TGridNode>(this, Count()));
    return children_.back().get();
}

QVariant TGridNode::Values(int column) const
{
    return column >= 0 && column < int(values_.size()) ? values_[std::size_t(column)] : QVariant();
}

QString TGridNode::Strings(int column) const
{
    return column >= 0 && column < int(strings_.size()) ? strings_[std::size_t(column)] : QString();
}

void TGridNode::SetValue(int column, const QVariant& value, const QString& text)
{
    // Both vectors grow together, so setting column 4 on an empty node leaves columns 0 to 3 with
    // an invalid value and empty text.
    if (column >= int(values_.size())) {
        values_.resize(std::size_t(column) + 1);
        strings_.resize(std::size_t(column) + 1);
    }
    values_[std::size_t(column)] = value;
    strings_[std::size_t(column)] = text;
}

} // namespace grid
