#pragma once

#include "platform/engine/scene/geometry/Bounds.h"
#include "rkCode/entity/navigation/rkNavMeshConfig.h"

#include <optional>

struct rcConfig;

namespace C4 {

class Node;

/// The settings in Recast's units, without the bounds and the grid's size.
rcConfig MakeRecastConfig(const NavMeshConfig& config);

/// In navigation-mesh space: the first box with a `NavMeshBoundingBoxProperty`, its corners cut to whole numbers and
/// widened to hold the origin. Without one, a cube around the origin that is half as large again as the world.
BoundingBox FindNavMeshBounds(const Node& root);

/// The contents of a "nav" file for the geometry below `root`. Nothing when there is no room to move in, or when the
/// settings are absurd.
std::optional<ByteArray> BuildNavMeshData(const Node& root, const NavMeshConfig& config);

} // namespace C4
