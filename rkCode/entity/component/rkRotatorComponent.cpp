#include "rkCode/entity/component/rkRotatorComponent.h"

#include "platform/engine/base/TimeMgr.h"
#include "rkCode/entity/rkComponentBinding.h"
#include "rkCode/entity/rkComponentController.h"

#include <cmath>

namespace C4 {

namespace {

constexpr float kSpinSpeed = 0.0025f; // radians/ms
constexpr float kBobHeight = 0.2f;    // m

} // namespace

std::unique_ptr<Component> RotatorComponent::Clone(ComponentEntity& owner) const {
    return std::make_unique<RotatorComponent>(&owner);
}

void RotatorComponent::Move() {
    if (!enabled_) {
        return;
    }
    angle_ = std::fmod(angle_ + TheTimeMgr->GetFloatDeltaTime() * kSpinSpeed, 2.0f * K::two_pi);
    const Vector3D bob = kBobHeight * std::sin(0.5f * angle_) * K::z_unit;

    Model& model = *GetModel();
    const ComponentController& controller = *GetController();
    model.SetNodeMatrix3D(Transform4D::Rotation(angle_, K::z_unit).GetMatrix3D());
    if (controller.IsPlaced() || controller.GetSpawnRecord().indexCount > 0) {
        model.SetWorldPosition(controller.GetSpawnRecord().position + bob);
    } else { // Attached, or put into a viewport: it has no place but that of the node which it hangs on.
        model.SetNodePosition(bob);
    }
}

void RegisterRotatorScriptClass() {
    DefineComponentClass<RotatorComponent>("Rotator")
        .Method<&RotatorComponent::EnableRotation>("EnableRotation")
        .Method<&RotatorComponent::DisableRotation>("DisableRotation");
}

} // namespace C4
