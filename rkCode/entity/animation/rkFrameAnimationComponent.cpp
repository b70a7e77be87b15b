#include "rkCode/entity/animation/rkFrameAnimationComponent.h"

#include "platform/engine/scene/node/Model.h"

namespace C4 {

FrameAnimationComponent::FrameAnimationComponent(AnimationList* list, ComponentEntity& owner)
    : AnimationComponent(kKind, list, &owner) {
    Model& model = *GetModel();
    auto animator = std::make_unique<FrameAnimator>(model);
    player_ = {list, animator.get()};
    if (Animator* root = model.GetRootAnimator()) {
        root->AppendSubanimator(std::move(animator));
    } else {
        model.SetRootAnimator(std::move(animator));
    }
}

std::unique_ptr<Component> FrameAnimationComponent::Clone(ComponentEntity& owner) const {
    return std::make_unique<FrameAnimationComponent>(GetList(), owner);
}

} // namespace C4
