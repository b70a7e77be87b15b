#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Types.h"

namespace C4 {

/// What a deformed mesh shows in place of its own vertices: one of each for each of them.
struct Vertices {
    Array<Point3D> positions;
    Array<Vector3D> normals; ///< Not of unit length.
};

} // namespace C4
