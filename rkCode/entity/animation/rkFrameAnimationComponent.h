#pragma once

#include "rkCode/entity/animation/rkAnimationComponent.h"
#include "rkCode/entity/animation/rkAnimationPlayer.h"

namespace C4 {

/// Plays one animation at a time, and none at first.
class FrameAnimationComponent : public AnimationComponent {
public:
    static constexpr Type kKind = FourCC("FRAC");

    explicit FrameAnimationComponent(AnimationList* list) : AnimationComponent(kKind, list, nullptr) {}
    FrameAnimationComponent(AnimationList* list, ComponentEntity& owner);

    bool PlayAnimation(int index, bool restart) { return player_.Play(index, restart); }
    void StopAnimation() { player_.Stop(); }

    std::unique_ptr<Component> Clone(ComponentEntity& owner) const override;

private:
    AnimationPlayer player_;
};

} // namespace C4
