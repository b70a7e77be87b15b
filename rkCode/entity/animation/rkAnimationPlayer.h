#pragma once

#include "rkCode/entity/animation/rkAnimationList.h"

namespace C4 {

/// Plays the animations of a list on a frame animator, one at a time. Without an animator it does nothing.
class AnimationPlayer {
public:
    AnimationPlayer() = default;
    AnimationPlayer(AnimationList* list, FrameAnimator* animator) : list_(list), animator_(animator) {}

    /// Null in a prototype, and once the model has dropped it.
    FrameAnimator* GetAnimator() const { return animator_; }
    /// `AnimationList::kNoAnimation` while stopped.
    int GetCurrentIndex() const { return currentIndex_; }
    bool IsStopped() const { return currentIndex_ == AnimationList::kNoAnimation; }

    /// Starts an animation at its beginning, or a backward one at its end. The one that is playing starts over only
    /// with `restart`. False, with a report, when the list has no such animation.
    bool Play(int index, bool restart);
    void Stop();

private:
    Link<AnimationList> list_;
    Link<FrameAnimator> animator_;
    int currentIndex_ = AnimationList::kNoAnimation;
};

} // namespace C4
