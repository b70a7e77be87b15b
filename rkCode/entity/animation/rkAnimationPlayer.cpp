#include "rkCode/entity/animation/rkAnimationPlayer.h"

#include "rkCode/base/rkLog.h"

namespace C4 {

bool AnimationPlayer::Play(int index, bool restart) {
    if (!animator_) {
        return false;
    }
    constexpr ReportPlace kNoList{318, "C4::FrameAnimationComponent::PlayAnimation", kAnimationSource};
    if (!list_) {
        LogComponentError("Animation List is a nullptr!", kNoList).Finish();
        return false;
    }
    const AnimationEntry* entry = list_->GetEntry(index);
    if (!entry) {
        LogComponentWarning("Animation with index ^ in AnimationList ^ not found, skipping play.")
            << index << list_->GetName();
        return false;
    }
    if (restart || index != currentIndex_) {
        currentIndex_ = index;
        animator_->SetAnimation(entry->resource);
        Interpolator& frame = animator_->GetFrameInterpolator();
        frame.SetValue(entry->playMode.Has(InterpolatorMode::kBackward) ? frame.GetMaxValue() : 0.0f);
        frame.SetMode(entry->playMode);
    }
    return true;
}

void AnimationPlayer::Stop() {
    currentIndex_ = AnimationList::kNoAnimation;
    if (animator_) {
        animator_->GetFrameInterpolator().SetMode({});
        animator_->GetFrameInterpolator().SetValue(0.0f);
        animator_->SetAnimation(nullptr);
    }
}

} // namespace C4
