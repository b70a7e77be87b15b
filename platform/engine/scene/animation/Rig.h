#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Types.h"
#include "platform/engine/base/container/Link.h"

#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace C4 {

class Node;

/// A node's transform relative to its super node, in the form that blends well.
struct NodePose {
    static NodePose From(const Transform4D& transform);
    Transform4D ToTransform() const;
    bool operator==(const NodePose&) const = default;

    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Point3D position{0.0f};
    Vector3D scale{1.0f};
};

/// One entry for each node of a rig.
using Pose = Array<NodePose>;

/// The nodes of a model that animators can move, numbered depth first. The model's own node is not among them, nor
/// are other models below it and nodes with `NodeFlag::kAnimateInhibit`.
class Rig {
public:
    /// A node and those below it: the indices from `first` up to, but without, `end`.
    struct Range {
        bool Contains(size_t index) const { return index >= first && index < end; }

        size_t first;
        size_t end;
    };

    /// The nodes' present transforms become the rest pose.
    explicit Rig(Node& model);

    /// All nodes for null or the model itself; none for a node that is not in the rig.
    Range GetRange(const Node* node) const;
    /// Null once that node has been destroyed.
    Node* GetNode(size_t index) const;
    /// The index of a node, if it is in the rig.
    std::optional<size_t> Find(const Node* node) const;
    /// The nodes within `range` that have that name, in order.
    Array<size_t> FindAll(std::string_view name, Range range) const;
    /// Nothing for a node directly below the model.
    std::optional<size_t> GetSuperIndex(size_t index) const { return entries_[index].super; }
    const Pose& GetRestPose() const { return rest_; }

    /// Moves only the nodes whose entry has changed, so that what no animation touches stays free for others to move.
    void Show(const Pose& pose);

private:
    struct Entry {
        Link<Node> node;
        std::optional<size_t> super;
        size_t end;
    };

    void AddSubnodes(const Node& node, std::optional<size_t> index);

    const Node& model_;
    Array<Entry> entries_;
    Pose rest_;
    Pose shown_;
};

} // namespace C4
