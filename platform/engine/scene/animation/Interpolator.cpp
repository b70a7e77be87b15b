#include "platform/engine/scene/animation/Interpolator.h"

#include <algorithm>
#include <cmath>

namespace C4 {

void Interpolator::Advance(float milliseconds) {
    const bool forward = mode_.Has(InterpolatorMode::kForward);
    if (!forward && !mode_.Has(InterpolatorMode::kBackward)) {
        return;
    }
    const float value = value_ + (forward ? rate_ : -rate_) * milliseconds;
    if (mode_.Has(InterpolatorMode::kLoop)) {
        value_ = maxValue_ > 0.0f ? value - std::floor(value / maxValue_) * maxValue_ : 0.0f;
        return;
    }
    value_ = std::clamp(value, 0.0f, maxValue_);
    if (value_ == (forward ? maxValue_ : 0.0f)) {
        mode_ = {};
        if (const CompletionCallback completion = completion_) {
            completion(*this);
        }
    }
}

} // namespace C4
