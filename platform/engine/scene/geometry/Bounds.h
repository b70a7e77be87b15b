#pragma once

#include "platform/engine/base/Math.h"

#include <limits>

namespace C4 {

/// A box along the axes. A new one is empty.
struct BoundingBox {
    Point3D min{std::numeric_limits<float>::infinity()};
    Point3D max{-std::numeric_limits<float>::infinity()};

    bool IsEmpty() const { return min.x > max.x; }
    Point3D GetCenter() const { return (min + max) * 0.5f; }
    Vector3D GetSize() const { return max - min; }

    void Include(const Point3D& point);
    void Include(const BoundingBox& box);
    /// The box around this one when it is transformed.
    BoundingBox Transformed(const Transform4D& transform) const;
};

struct BoundingSphere {
    Point3D center{0.0f};
    float radius = 0.0f;
};

} // namespace C4
