#pragma once

#include "platform/engine/base/Math.h"

namespace C4 {

/// Smooths a remote character's position between server snapshots. Times are milliseconds of the synchronised clock.
///
/// Each snapshot starts a segment from the position shown now to where the character should be one snapshot interval
/// from now. The segment is run at half speed, so that it also bridges a snapshot that is late or lost.
class PositionInterpolator {
public:
    /// Stands still at `position`, which was true at `time`.
    void Reset(const Point3D& position, double time);
    /// A snapshot no newer than the last one is dropped.
    void Add(const Point3D& position, double sent, double now);
    Point3D ValueAt(double time) const;

    /// The estimate of the time between snapshots.
    double GetWindow() const { return window_; }

private:
    Point3D lastPosition_{0};
    double lastSent_ = 0;
    double window_ = 0;

    Point3D start_{0};
    Vector3D velocity_{0}; // Per ms
    double startTime_ = 0;
    double endTime_ = 0;
};

} // namespace C4
