#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Types.h"

namespace C4 {

struct PathState {
    Point3D position;
    /// Of unit length; zero on a path without length.
    Vector3D tangent;
};

/// A line through points, straight from each to the next or smoothly curved. A smooth path that ends where it starts
/// has no corner there either.
class Path {
public:
    Path() = default;
    explicit Path(Array<Point3D> points, bool smooth = false);

    const Array<Point3D>& GetPoints() const { return points_; }
    bool IsSmooth() const { return smooth_; }

    /// `t` runs from 0 at the first point to 1 at the last, in step with the distance covered, and is clamped to that.
    PathState GetPathState(float t) const;

private:
    Vector3D GetSlope(size_t index) const;

    Array<Point3D> points_;
    Array<float> distances_; ///< From the start to each point.
    bool smooth_ = false;
};

} // namespace C4
