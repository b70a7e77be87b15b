#include "rkCode/entity/animation/rkAnimationComponent.h"

#include "platform/engine/scene/node/Model.h"

namespace C4 {

void AnimationComponent::Move() {
    GetModel()->Animate();
}

} // namespace C4
