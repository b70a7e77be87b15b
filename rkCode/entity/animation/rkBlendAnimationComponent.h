#pragma once

#include "rkCode/entity/animation/rkAnimationComponent.h"
#include "rkCode/entity/animation/rkAnimationPlayer.h"

namespace C4 {

/// Cross-fades from one animation to the next, on two players that take turns.
class BlendAnimationComponent : public AnimationComponent {
public:
    static constexpr Type kKind = FourCC("BANC");

    /// Each clone starts with the animation `initialIndex`.
    BlendAnimationComponent(AnimationList* list, int initialIndex, ComponentEntity* owner = nullptr)
        : AnimationComponent(kKind, list, owner), initialIndex_(initialIndex) {}

    /// Brings a component that has an owner to life. Returns the animator for `node` and what is below it (null: the
    /// whole model), which the caller puts into the model's tree.
    std::unique_ptr<Animator> Start(const Node* node);

    /// Whether a fade to the animation has begun. It is refused while that animation plays, and during another fade.
    bool PlayAnimation(int index);
    void StopAnimation();
    bool IsPlaying(int index) const;

    std::unique_ptr<Component> Clone(ComponentEntity& owner) const override;
    void PrepareRemoval() override;

private:
    bool FadeIn(int index, AnimationPlayer& rising, AnimationPlayer& falling);

    int initialIndex_;
    AnimationPlayer first_;
    AnimationPlayer second_;
};

} // namespace C4
