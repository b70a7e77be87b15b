#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Types.h"

#include <cstdint>
#include <optional>

namespace C4 {

class Geometry;

/// Who asks whether something is in the way. A geometry's exclusion mask lists the kinds that pass through it.
enum class CollisionKind : uint32_t {
    kProjectile = 1, ///< Rays and projectiles.
    kCharacter = 2,  ///< Navigation meshes.
    kCamera = 4,
    kPicking = 1 << 21, ///< `World::QueryWorld`.
};

/// The exclusion mask of a geometry that nothing collides with.
constexpr uint32_t kCollisionExcludeAll = 0xFFFFFFFF;

/// The exclusion mask that lets everything pass but these kinds.
template <class... Kinds>
constexpr uint32_t ExcludeAllBut(Kinds... kinds) {
    return ~(static_cast<uint32_t>(kinds) | ...);
}

/// The first touch of a ray or a swept sphere, in world space.
struct CollisionData {
    float param;      ///< The fraction of the way, 0 to 1.
    Point3D position; ///< On the surface.
    Vector3D normal;  ///< Of unit length, from the surface towards what touched it.
    Geometry* geometry;
};

} // namespace C4
