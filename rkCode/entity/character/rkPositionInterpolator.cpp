#include "rkCode/entity/character/rkPositionInterpolator.h"

#include <algorithm>

namespace C4 {

namespace {

constexpr double kPlaybackRate = 0.5;
constexpr double kMinInterval = 0.0001; // ms

// The window follows a longer interval quickly and a shorter one slowly.
constexpr double kWidenRate = 1.0 / 2;
constexpr double kNarrowRate = 1.0 / 8;

} // namespace

void PositionInterpolator::Reset(const Point3D& position, double time) {
    *this = {};
    start_ = lastPosition_ = position;
    startTime_ = endTime_ = lastSent_ = time;
}

void PositionInterpolator::Add(const Point3D& position, double sent, double now) {
    const double interval = sent - lastSent_;
    if (interval <= kMinInterval) {
        return;
    }
    const Vector3D speed = (position - lastPosition_) / static_cast<float>(interval);
    lastPosition_ = position;
    lastSent_ = sent;

    window_ += (interval - window_) * (interval > window_ ? kWidenRate : kNarrowRate);
    start_ = ValueAt(now);
    startTime_ = now;
    endTime_ = now + window_;
    const Point3D target = position + speed * static_cast<float>(endTime_ - sent);
    velocity_ = (target - start_) / static_cast<float>(window_);
}

Point3D PositionInterpolator::ValueAt(double time) const {
    const double elapsed = std::clamp(time, startTime_, endTime_ + window_) - startTime_;
    return start_ + velocity_ * static_cast<float>(kPlaybackRate * elapsed);
}

} // namespace C4
