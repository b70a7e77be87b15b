#include "rkCode/entity/component/rkWindComponent.h"

#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/scene/animation/ClothController.h"
#include "rkCode/base/rkRandom.h"
#include "rkCode/entity/rkComponentBinding.h"

namespace C4 {

namespace {

constexpr Vector3D kMinWind{0.004f, 0.001f, -0.007f}; // m/ms
constexpr Vector3D kMaxWind{0.012f, 0.005f, 0.007f};
constexpr Milliseconds kShortestGust = 500;
constexpr Milliseconds kGustSpread = 1000;

Vector3D DrawWind() {
    Vector3D wind = kMinWind;
    for (int axis = 0; axis < Vector3D::length(); ++axis) {
        wind[axis] += NextRandomFloat(kMaxWind[axis] - kMinWind[axis]);
    }
    return wind;
}

} // namespace

WindComponent::WindComponent(ComponentEntity& owner) : Component(kType, &owner) {
    for (const Node& node : GetModel()->Subtree()) {
        if (auto* cloth = node.GetController<ClothController>()) {
            cloths_.emplace_back(cloth);
        }
    }
}

std::unique_ptr<Component> WindComponent::Clone(ComponentEntity& owner) const {
    return std::make_unique<WindComponent>(owner);
}

void WindComponent::Move() {
    gustCountdown_ -= TheTimeMgr->GetDeltaTime();
    if (gustCountdown_ > 0) {
        return;
    }
    const Vector3D wind = DrawWind();
    for (const Link<ClothController>& cloth : cloths_) {
        if (cloth) {
            cloth->SetWindVelocity(wind);
        }
    }
    gustCountdown_ = kShortestGust + NextRandomInt(kGustSpread);
}

void RegisterWindScriptClass() {
    DefineComponentClass<WindComponent>("Wind");
}

} // namespace C4
