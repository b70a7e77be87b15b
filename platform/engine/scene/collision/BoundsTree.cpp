#include "platform/engine/scene/collision/BoundsTree.h"

#include "platform/engine/base/Types.h"

#include <glm/vector_relational.hpp>

#include <algorithm>

namespace C4 {
namespace {

constexpr float kFarthest = 1e9f;
/// Covers the rounding of boxes that were worked out in floats.
constexpr double kSlack = 1e-3;
constexpr double kMiss = std::numeric_limits<double>::infinity();
constexpr int kLeavesBuiltBottomUp = 4;
/// A leaf that moves is given this much room on every side, so that it is put elsewhere in the tree only when its box
/// leaves that room: a running character's parts cross it in a few frames.
constexpr btScalar kMotionRoom = 0.25; // m
constexpr size_t kUsualDepth = 32;

btDbvtVolume ToVolume(const BoundingBox& box) {
    return btDbvtVolume::FromMM({box.min.x, box.min.y, box.min.z}, {box.max.x, box.max.y, box.max.z});
}

/// The fraction of the way at which the sweep enters the volume.
double FindEntry(const Sweep& sweep, const glm::dvec3& inverseMotion, const btDbvtVolume& volume) {
    double enter = 0.0;
    double leave = 1.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double low = (volume.Mins()[axis] - sweep.radius - kSlack - sweep.origin[axis]) * inverseMotion[axis];
        const double high = (volume.Maxs()[axis] + sweep.radius + kSlack - sweep.origin[axis]) * inverseMotion[axis];
        enter = std::max(enter, std::min(low, high));
        leave = std::min(leave, std::max(low, high));
    }
    return enter <= leave ? enter : kMiss;
}

} // namespace

bool BoundsTree::Accepts(const BoundingBox& box) {
    return glm::all(glm::lessThan(glm::abs(box.min), Vector3D(kFarthest))) &&
           glm::all(glm::lessThan(glm::abs(box.max), Vector3D(kFarthest)));
}

BoundsTree::Leaf* BoundsTree::Insert(const BoundingBox& box, const void* item) {
    return tree_.insert(ToVolume(box), const_cast<void*>(item));
}

void BoundsTree::Update(Leaf* leaf, const BoundingBox& box) {
    btDbvtVolume volume = ToVolume(box);
    tree_.update(leaf, volume, kMotionRoom);
}

void BoundsTree::Rebalance() {
    tree_.optimizeTopDown(kLeavesBuiltBottomUp);
}

void BoundsTree::Traverse(const Sweep& sweep, const Visitor& visit) const {
    if (tree_.empty()) {
        return;
    }
    struct Pending {
        const btDbvtNode* node;
        double entry;
    };
    glm::dvec3 inverseMotion;
    for (int axis = 0; axis < 3; ++axis) {
        inverseMotion[axis] = sweep.motion[axis] != 0.0 ? 1.0 / sweep.motion[axis] : std::numeric_limits<double>::max();
    }
    const auto test = [&](const btDbvtNode* node) {
        return Pending{node, FindEntry(sweep, inverseMotion, node->volume)};
    };

    Array<Pending> stack;
    stack.reserve(kUsualDepth);
    stack.push_back(test(tree_.m_root));
    for (double limit = 1.0; !stack.empty();) {
        Pending current = stack.back();
        stack.pop_back();
        while (current.entry <= limit && current.node->isinternal()) {
            Pending other = test(current.node->childs[1]);
            current = test(current.node->childs[0]);
            if (other.entry < current.entry) {
                std::swap(current, other);
            }
            if (other.entry <= limit) {
                stack.push_back(other);
            }
        }
        if (current.entry <= limit) {
            limit = visit(current.node->data);
        }
    }
}

} // namespace C4
