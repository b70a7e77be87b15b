#pragma once

#include "platform/engine/scene/geometry/Bounds.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <functional>

namespace C4 {

/// The way of a sphere; with radius 0, a ray.
struct Sweep {
    glm::dvec3 origin;
    glm::dvec3 motion;
    double radius;
};

/// Finds the boxes along a sweep among many.
class BoundsTree {
public:
    using Leaf = btDbvtNode;
    /// Tests an item, and returns the fraction of the way beyond which nothing matters any more.
    using Visitor = std::function<double(const void* item)>;

    /// Whether a box can go into a tree: it is not empty, and not absurdly far away.
    static bool Accepts(const BoundingBox& box);

    Leaf* Insert(const BoundingBox& box, const void* item);
    /// The leaf's box may stay larger than `box`, which only makes `Traverse` visit it a little more often.
    void Update(Leaf* leaf, const BoundingBox& box);
    void Remove(Leaf* leaf) { tree_.remove(leaf); }
    /// Worth its while after many insertions.
    void Rebalance();

    /// Visits the items whose boxes the sweep may touch, those near its origin first.
    void Traverse(const Sweep& sweep, const Visitor& visit) const;

private:
    btDbvt tree_;
};

} // namespace C4
