#pragma once

#include "platform/engine/base/Math.h"

namespace C4 {

/// From world space to that of Recast and Detour, and back. Their "up" is the world's -y, so a navigation mesh lies on
/// what faces the side-view camera, not on floors.
inline Point3D ToNavMeshSpace(const Point3D& point) {
    return {point.x, -point.y, point.z};
}

/// No mesh reaches farther from the origin along any axis, in metres. This also bounds the length of a path.
constexpr float kMaxNavMeshCoordinate = 16384.0f;

/// False for a point that is not finite, too.
inline bool IsInNavMeshSpace(const Point3D& point) {
    return glm::all(glm::lessThanEqual(glm::abs(point), Point3D(kMaxNavMeshCoordinate)));
}

} // namespace C4
