#pragma once

#include "rkCode/entity/animation/rkBlendAnimationComponent.h"
#include "rkCode/entity/animation/rkSpineTwistAnimator.h"

namespace C4 {

/// Animates a figure in two halves: the legs' animation covers the whole model, and the body's overrides it from the
/// spine node on.
class CharacterAnimationComponent : public AnimationComponent {
public:
    static constexpr Type kKind = FourCC("CHAR");

    /// Both halves of each clone start with the animation `initialIndex`. With `twist` above 0 the spine can twist.
    CharacterAnimationComponent(AnimationList* list, int initialIndex, std::string_view spineName, int twist);
    CharacterAnimationComponent(const CharacterAnimationComponent& prototype, ComponentEntity& owner);

    /// Null in a prototype.
    BlendAnimationComponent* GetBodyAnimator() const { return body_.get(); }
    BlendAnimationComponent* GetLegAnimator() const { return legs_.get(); }

    void PlayBodyAnimation(int index);
    void PlayLegAnimation(int index);
    void StopAnimation();
    /// See `SpineTwistAnimator::SetTwist`.
    void SetSpineTwist(float angle);
    void ForceAnimation(bool force) override;

    std::unique_ptr<Component> Clone(ComponentEntity& owner) const override;

private:
    // A prototype's.
    int initialIndex_ = AnimationList::kNoAnimation;
    String spineName_;
    bool twists_ = false;

    // A clone's.
    std::unique_ptr<BlendAnimationComponent> body_;
    std::unique_ptr<BlendAnimationComponent> legs_;
    Link<SpineTwistAnimator> twist_;
};

} // namespace C4
