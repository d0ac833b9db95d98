#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace grid {

// One row of a grid that keeps nodes of its own: a group row (a node with children) or a record. The grid
// builds and owns its nodes; a node holds, per grid column, the value and the text it shows there.
class TGridNode {
public:
    TGridNode(TGridNode* parent, int index) : parent_(parent), index_(index), level_(parent ? parent->level_ + 1 : 0) {}
    TGridNode(const TGridNode&) = delete;
    TGridNode& operator=(const TGridNode&) = delete;

    // nullptr for a top-level node.
    TGridNode* Parent() const { return parent_; }
    // The number of ancestors.
    int Level() const { return level_; }
    // The position among the parent's children, or among the grid's top-level nodes.
    int Index() const { return index_; }
    // Whether the node is on this node's chain of ancestors.
    bool HasAsParent(const TGridNode* node) const;

    // Set for a group node. Whoever walks the tree asks this flag, not the child count.
    bool HasChildren() const { return hasChildren_; }
    void SetHasChildren(bool hasChildren) { hasChildren_ = hasChildren; }
    // Collapsed nodes still hold their children.
    bool Expanded() const { return expanded_; }
    void SetExpanded(bool expanded) { expanded_ = expanded; }
    int Count() const { return int(children_.size()); }
    TGridNode* Items(int index) const { return children_.at(std::size_t(index)).get(); }
    TGridNode* AddChild();

    // Per column index; an invalid value and an empty text for a column the node has nothing in.
    QVariant Values(int column) const;
    QString Strings(int column) const;
    void SetValue(int column, const QVariant& value, const QString& text);

    // The record a record node stands for; empty for a group node.
    const QString& Bookmark() const { return bookmark_; }
    void SetBookmark(const QString& bookmark) { bookmark_ = bookmark; }

private:
    TGridNode* parent_;
    int index_;
    int level_;
    bool hasChildren_ = false;
    bool expanded_ = false;
    std::vector<std::unique_ptr<TGridNode>> children_;
    std::vector<QVariant> values_;
    std::vector<QString> strings_;
    QString bookmark_;
};

} // namespace grid
