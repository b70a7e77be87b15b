#pragma once

#include "platform/engine/base/Types.h"

#include <functional>

namespace C4 {

/// With neither direction an interpolator stands still.
enum class InterpolatorMode : uint32_t {
    kForward = 1,
    kBackward = 2,
    kLoop = 4, ///< Goes on from the other end instead of stopping.
};

/// A value that runs between 0 and a maximum as time passes.
class Interpolator {
public:
    using CompletionCallback = std::function<void(Interpolator&)>;

    explicit Interpolator(float value = 0.0f) : value_(value) {}

    float GetValue() const { return value_; }
    void SetValue(float value) { value_ = value; }
    float GetMaxValue() const { return maxValue_; }
    void SetMaxValue(float maxValue) { maxValue_ = maxValue; }
    /// The change in one millisecond; 1 at first.
    void SetRate(float rate) { rate_ = rate; }
    Flags<InterpolatorMode> GetMode() const { return mode_; }
    void SetMode(Flags<InterpolatorMode> mode) { mode_ = mode; }

    /// Runs when the value has stopped exactly at an end and the mode is empty again. It may replace itself.
    void SetCompletionCallback(CompletionCallback callback) { completion_ = std::move(callback); }

    void Advance(float milliseconds);

private:
    float value_;
    float maxValue_ = 1.0f;
    float rate_ = 1.0f;
    Flags<InterpolatorMode> mode_;
    CompletionCallback completion_;
};

} // namespace C4
