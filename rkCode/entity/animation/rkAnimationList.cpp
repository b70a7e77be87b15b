#include "rkCode/entity/animation/rkAnimationList.h"

#include "platform/engine/base/Text.h"
#include "rkCode/base/rkLog.h"
#include "rkCode/entity/rkComponent.h"

#include <cmath>

namespace C4 {

AnimationList::AnimationList(std::string_view name) : name_(Text::CopyText(name, kMaxComponentNameLength)) {}

void AnimationList::ReserveMemory(int count) {
    if (count >= 0 && count <= kMaxReservation) {
        entries_.resize(static_cast<size_t>(count));
    }
}

int AnimationList::RegisterAnimation(std::string_view name, bool forward, bool loop, float blendTime) {
    AnimationEntry entry{GetAnimationResource(name),
                         forward ? InterpolatorMode::kForward : InterpolatorMode::kBackward};
    constexpr ReportPlace kNotFound{186, "C4::AnimationList::RegisterAnimation", kAnimationSource};
    if (!entry.resource) {
        LogComponentError("[AnimationList ^] Couldn't register Animation ^, file not found.", kNotFound)
            << name_ << name;
        return kNoAnimation;
    }
    entry.playMode.Set(InterpolatorMode::kLoop, loop);
    entry.blendRate = std::isnormal(blendTime) && blendTime > 0.0f ? 1.0f / blendTime : 0.0f;

    const size_t index = nextIndex_++;
    if (index >= entries_.size()) {
        entries_.resize(index + 1);
        LogComponentWarning("[Animation List ^] Animation ^ is out of array index, Reserve more memory!")
            << name_ << name;
    }
    entries_[index] = std::move(entry);
    return static_cast<int>(index);
}

const AnimationEntry* AnimationList::GetEntry(int index) const {
    const auto slot = static_cast<size_t>(index);
    return slot < entries_.size() && entries_[slot].resource ? &entries_[slot] : nullptr;
}

} // namespace C4
