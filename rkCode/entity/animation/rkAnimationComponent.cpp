#include "rkCode/entity/animation/rkAnimationComponent.h"

#include "platform/engine/Engine.h"
#include "platform/engine/scene/node/Model.h"

namespace C4 {

AnimationComponent::AnimationComponent(Type kind, AnimationList* list, ComponentEntity* owner)
    : Component(kType, owner), kind_(kind), list_(list) {
    if (owner && TheEngine->IsDedicated()) {
        GetModel()->SetBonesPosedOnDemand(true);
    }
}

void AnimationComponent::Move() {
    GetModel()->Animate();
}

} // namespace C4
