#include "platform/engine/scene/node/Path.h"

#include <algorithm>

namespace C4 {

Path::Path(Array<Point3D> points, bool smooth) : points_(std::move(points)), smooth_(smooth) {
    points_.erase(std::unique(points_.begin(), points_.end()), points_.end());
    for (size_t i = 0; i < points_.size(); ++i) {
        distances_.push_back(i == 0 ? 0.0f : distances_.back() + glm::distance(points_[i - 1], points_[i]));
    }
}

PathState Path::GetPathState(float t) const {
    if (points_.empty() || !std::isnormal(distances_.back())) {
        return {points_.empty() ? Point3D(0.0f) : points_.front(), Vector3D(0.0f)};
    }
    const float distance = (t > 0.0f ? std::min(t, 1.0f) : 0.0f) * distances_.back();
    const auto end = static_cast<size_t>(std::upper_bound(distances_.begin() + 1, distances_.end() - 1, distance) -
                                         distances_.begin());
    const Point3D& start = points_[end - 1];
    const Vector3D chord = points_[end] - start;
    const float length = distances_[end] - distances_[end - 1];
    const float u = length > 0.0f ? (distance - distances_[end - 1]) / length : 1.0f;
    if (!smooth_) {
        return {start + chord * u, NormalizeOr(chord, Vector3D(0.0f))};
    }

    // The cubic with the slopes of both points, as a + b u + c u^2 + d u^3.
    const Vector3D b = GetSlope(end - 1) * length;
    const Vector3D d = b + GetSlope(end) * length - 2.0f * chord;
    const Vector3D c = chord - b - d;
    return {start + (b + (c + d * u) * u) * u, NormalizeOr(b + (2.0f * c + 3.0f * d * u) * u, Vector3D(0.0f))};
}

/// The direction in which a smooth path passes a point: midway between those of its two chords.
Vector3D Path::GetSlope(size_t index) const {
    const size_t last = points_.size() - 1;
    const bool closed = points_.front() == points_.back();
    const Point3D& before = points_[index > 0 ? index - 1 : closed ? last - 1 : 0];
    const Point3D& after = points_[index < last ? index + 1 : closed ? 1 : last];
    const Vector3D none(0.0f);
    return NormalizeOr(NormalizeOr(points_[index] - before, none) + NormalizeOr(after - points_[index], none), none);
}

} // namespace C4
