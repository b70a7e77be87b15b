#pragma once

#include "platform/engine/base/container/List.h"

namespace C4 {

/// Base of a `T` that has a super node and ordered subnodes. The tree owns nothing: a node that dies leaves its
/// super node, and its subnodes become roots. `Previous` and `Next` are a node's siblings, and `Detach` makes it a
/// root. A copy starts alone.
template <typename T>
class Tree : public ListElement<T> {
public:
    T* GetSuperNode() const {
        const auto* siblings = static_cast<const Subnodes*>(ListElement<T>::GetOwningList());
        return siblings ? static_cast<T*>(siblings->owner) : nullptr;
    }

    /// For `for (T& subnode : node.GetSubnodes())`, which survives removals.
    const List<T>& GetSubnodes() const { return subnodes_; }
    T* GetFirstSubnode() const { return subnodes_.First(); }
    T* GetLastSubnode() const { return subnodes_.Last(); }

    T* GetRootNode() {
        T* superNode = GetSuperNode();
        return superNode ? superNode->Tree::GetRootNode() : static_cast<T*>(this);
    }

    /// Whether `node` is this node or lies below it.
    bool Contains(const Tree* node) const {
        while (node && node != this) {
            node = node->GetSuperNode();
        }
        return node != nullptr;
    }

    /// The node after `node` in a walk of this subtree that visits a node before its subnodes; null at the end.
    T* GetNextNode(const Tree* node) const {
        T* first = node->GetFirstSubnode();
        return first ? first : GetNextLevelNode(node);
    }

    /// Like `GetNextNode`, but skips what lies below `node`.
    T* GetNextLevelNode(const Tree* node) const {
        for (; node && node != this; node = node->GetSuperNode()) {
            if (T* sibling = node->ListElement<T>::Next()) {
                return sibling;
            }
        }
        return nullptr;
    }

    /// Moves `node` in front of the subnode `before` (null: to the end). Refuses to make a cycle.
    bool InsertSubnodeBefore(Tree* node, Tree* before) {
        if (node->Contains(this)) {
            return false;
        }
        subnodes_.InsertBefore(node, before);
        return true;
    }

    bool AppendSubnode(Tree* node) { return InsertSubnodeBefore(node, nullptr); }
    bool PrependSubnode(Tree* node) { return InsertSubnodeBefore(node, GetFirstSubnode()); }

    Tree& operator=(const Tree&) = delete;

protected:
    Tree() = default;
    Tree(const Tree&) : ListElement<T>() {}
    ~Tree() = default;

private:
    struct Subnodes : List<T> {
        explicit Subnodes(Tree* node) : owner(node) {}
        Tree* owner;
    };

    Subnodes subnodes_{this};
};

} // namespace C4
