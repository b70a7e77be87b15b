#include "rkCode/entity/animation/rkBlendAnimationComponent.h"

#include "platform/engine/scene/node/Model.h"

namespace C4 {

namespace {

/// In milliseconds. A player that is not yet this far into its animation is the one that a forced animation replaces.
constexpr float kJustStarted = 0.5f;

void Fade(Interpolator& weight, InterpolatorMode direction, float rate) {
    weight.SetRate(rate);
    weight.SetMode(direction);
    weight.SetCompletionCallback(nullptr);
}

void Hold(Interpolator& weight, float value) {
    weight.SetValue(value);
    weight.SetMode({});
    weight.SetCompletionCallback(nullptr);
}

} // namespace

std::unique_ptr<Animator> BlendAnimationComponent::Start(const Node* node) {
    Model& model = *GetModel();
    auto blend = std::make_unique<BlendAnimator>(model, node);
    for (AnimationPlayer* player : {&first_, &second_}) {
        *player = {GetList(), blend->AppendSubanimator(std::make_unique<FrameAnimator>(model, node))};
    }
    Hold(second_.GetAnimator()->GetWeightInterpolator(), 0.0f);
    PlayAnimation(initialIndex_);
    return blend;
}

std::unique_ptr<Component> BlendAnimationComponent::Clone(ComponentEntity& owner) const {
    auto clone = std::make_unique<BlendAnimationComponent>(GetList(), initialIndex_, &owner);
    clone->GetModel()->SetRootAnimator(clone->Start(nullptr));
    return clone;
}

void BlendAnimationComponent::PrepareRemoval() {
    GetModel()->SetRootAnimator(nullptr);
}

bool BlendAnimationComponent::PlayAnimation(int index) {
    if (!first_.GetAnimator()) {
        return false;
    }
    if (GetForceAnimation()) {
        (first_.GetAnimator()->GetFrameInterpolator().GetValue() < kJustStarted ? first_ : second_).Stop();
    }
    // An index that no entry has is refused by the player, with a warning; -1 included, which a stopped player holds.
    if (first_.IsStopped() && second_.GetCurrentIndex() != index) {
        return FadeIn(index, first_, second_);
    }
    return first_.GetCurrentIndex() != index && second_.IsStopped() && FadeIn(index, second_, first_);
}

bool BlendAnimationComponent::FadeIn(int index, AnimationPlayer& rising, AnimationPlayer& falling) {
    Interpolator& risingWeight = rising.GetAnimator()->GetWeightInterpolator();
    Interpolator& fallingWeight = falling.GetAnimator()->GetWeightInterpolator();
    // A weight that is rising already carries the new animation on, at the rate that it has.
    if (!rising.Play(index, false) || risingWeight.GetMode().Has(InterpolatorMode::kForward)) {
        return false;
    }

    const float rate = GetList()->GetEntry(index)->blendRate;
    if (rate == 0.0f) {
        Hold(risingWeight, 1.0f);
        Hold(fallingWeight, 0.0f);
        falling.Stop();
        return true;
    }
    Fade(risingWeight, InterpolatorMode::kForward, rate);
    Fade(fallingWeight, InterpolatorMode::kBackward, rate);
    risingWeight.SetCompletionCallback([self = Link<Component>(this), &falling](Interpolator& weight) {
        weight.SetCompletionCallback(nullptr);
        if (self) {
            falling.Stop();
        }
    });
    return true;
}

void BlendAnimationComponent::StopAnimation() {
    first_.Stop();
    second_.Stop();
}

bool BlendAnimationComponent::IsPlaying(int index) const {
    return first_.GetAnimator() && (first_.GetCurrentIndex() == index || second_.GetCurrentIndex() == index);
}

} // namespace C4
