#include "platform/engine/scene/collision/CollisionScene.h"

#include "platform/engine/scene/collision/GeometrySweep.h"
#include "platform/engine/scene/geometry/Geometry.h"

#include <algorithm>
#include <random>
#include <utility>

namespace C4 {
namespace {

/// So many new geometries at once are a level being loaded.
constexpr size_t kInsertionsWorthRebalancing = 64;

} // namespace

CollisionProxy::CollisionProxy(CollisionScene& scene, Geometry& geometry) : scene_(scene), geometry_(geometry) {
    MarkMoved();
}

CollisionProxy::~CollisionProxy() {
    if (leaf_) {
        scene_.tree_.Remove(leaf_);
    }
}

void CollisionProxy::MarkMoved() {
    scene_.moved_.Append(this);
}

void CollisionProxy::Refit() {
    const BoundingBox bounds = geometry_.GetWorldBounds();
    if (!BoundsTree::Accepts(bounds)) {
        if (leaf_) {
            scene_.tree_.Remove(std::exchange(leaf_, nullptr));
        }
    } else if (leaf_) {
        scene_.tree_.Update(leaf_, bounds);
    } else {
        leaf_ = scene_.tree_.Insert(bounds, &geometry_);
    }
}

void CollisionScene::Refit() {
    Array<CollisionProxy*> added;
    for (CollisionProxy& proxy : moved_) {
        proxy.Detach();
        if (proxy.leaf_) {
            proxy.Refit();
        } else {
            added.push_back(&proxy);
        }
    }
    // Neighbours inserted one after another would grow a list, not a tree.
    std::ranges::shuffle(added, std::minstd_rand());
    for (CollisionProxy* proxy : added) {
        proxy->Refit();
    }
    if (added.size() >= kInsertionsWorthRebalancing) {
        tree_.Rebalance();
    }
}

std::optional<CollisionData> CollisionScene::Detect(const Point3D& from, const Point3D& to, float radius,
                                                    CollisionKind kind) {
    GeometrySweep sweep(from, to, radius);
    if (!sweep.IsValid()) {
        return std::nullopt;
    }
    Refit();
    tree_.Traverse(sweep.GetSweep(), [&sweep, kind](const void* item) {
        auto& geometry = *static_cast<Geometry*>(const_cast<void*>(item));
        if (geometry.IsEnabled() && !geometry.Excludes(kind)) {
            sweep.Test(geometry);
        }
        return sweep.GetLimit();
    });
    return sweep.GetHit();
}

} // namespace C4
