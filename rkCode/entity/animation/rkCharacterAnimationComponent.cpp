#include "rkCode/entity/animation/rkCharacterAnimationComponent.h"

#include "platform/engine/base/Text.h"
#include "platform/engine/scene/node/Model.h"

namespace C4 {

CharacterAnimationComponent::CharacterAnimationComponent(AnimationList* list, int initialIndex,
                                                         std::string_view spineName, int twist)
    : AnimationComponent(kKind, list, nullptr), initialIndex_(initialIndex),
      spineName_(Text::CopyText(spineName, kMaxComponentNameLength)), twists_(twist > 0) {}

CharacterAnimationComponent::CharacterAnimationComponent(const CharacterAnimationComponent& prototype,
                                                         ComponentEntity& owner)
    : AnimationComponent(kKind, prototype.GetList(), &owner),
      body_(std::make_unique<BlendAnimationComponent>(GetList(), prototype.initialIndex_, &owner)),
      legs_(std::make_unique<BlendAnimationComponent>(GetList(), prototype.initialIndex_, &owner)) {
    Model& model = *GetModel();
    const Node* spine = model.FindNode(prototype.spineName_);
    auto merge = std::make_unique<MergeAnimator>(model);
    merge->AppendSubanimator(legs_->Start(nullptr));
    merge->AppendSubanimator(body_->Start(spine));
    if (prototype.twists_ && spine) {
        twist_ = merge->AppendSubanimator(std::make_unique<SpineTwistAnimator>(model, *spine));
    }
    model.SetRootAnimator(std::move(merge));
}

std::unique_ptr<Component> CharacterAnimationComponent::Clone(ComponentEntity& owner) const {
    return std::make_unique<CharacterAnimationComponent>(*this, owner);
}

void CharacterAnimationComponent::PlayBodyAnimation(int index) {
    if (body_) {
        body_->PlayAnimation(index);
    }
}

void CharacterAnimationComponent::PlayLegAnimation(int index) {
    if (legs_) {
        legs_->PlayAnimation(index);
    }
}

void CharacterAnimationComponent::StopAnimation() {
    if (GetOwner()) {
        body_->StopAnimation();
        legs_->StopAnimation();
    }
}

void CharacterAnimationComponent::SetSpineTwist(float angle) {
    if (twist_) {
        twist_->SetTwist(angle);
    }
}

void CharacterAnimationComponent::ForceAnimation(bool force) {
    AnimationComponent::ForceAnimation(force);
    if (GetOwner()) {
        body_->ForceAnimation(force);
        legs_->ForceAnimation(force);
    }
}

} // namespace C4
