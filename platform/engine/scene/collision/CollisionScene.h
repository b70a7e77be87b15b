#pragma once

#include "platform/engine/base/container/List.h"
#include "platform/engine/scene/collision/BoundsTree.h"
#include "platform/engine/scene/collision/Collision.h"

namespace C4 {

class CollisionScene;

/// A geometry's place in its world's collision scene, which outlives it.
class CollisionProxy : public ListElement<CollisionProxy> {
public:
    CollisionProxy(CollisionScene& scene, Geometry& geometry);
    ~CollisionProxy();

    /// The geometry's bounds will be looked at before the next query.
    void MarkMoved();

private:
    friend class CollisionScene;

    void Refit();

    CollisionScene& scene_;
    Geometry& geometry_;
    BoundsTree::Leaf* leaf_ = nullptr;
};

/// The geometries of a world that something can collide with. It does work only for those that have moved, and only
/// when it is asked something.
class CollisionScene {
public:
    /// Catches up with the geometries that were added or moved.
    void Refit();
    std::optional<CollisionData> Detect(const Point3D& from, const Point3D& to, float radius, CollisionKind kind);

private:
    friend class CollisionProxy;

    BoundsTree tree_;
    List<CollisionProxy> moved_;
};

} // namespace C4
