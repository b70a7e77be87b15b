#include "rkCode/entity/component/rkTriggerComponent.h"

#include "platform/engine/scene/node/Trigger.h"
#include "rkCode/entity/rkComponentBinding.h"

namespace C4 {

TriggerComponent::TriggerComponent(Type shape, const Vector3D& size, const Transform4D& transform,
                                   ComponentEntity* owner)
    : Component(kType, owner), shape_(shape), size_(size), transform_(transform),
      triggerEvent_(FindOwnerEvent("TriggerEvent")) {
    if (owner && TheMessageMgr->IsServer() && (shape == Trigger::kSphere || shape == Trigger::kBox)) {
        BuildVolume();
    }
}

std::unique_ptr<Component> TriggerComponent::Clone(ComponentEntity& owner) const {
    return std::make_unique<TriggerComponent>(shape_, size_, transform_, &owner);
}

void TriggerComponent::BuildVolume() {
    auto volume = std::make_unique<Trigger>(shape_, size_);
    volume->SetNodeTransform(transform_);
    volume->SetTargetNode(GetModel());
    volume_ = AddHelperNode(*GetModel(), std::move(volume));
}

void TriggerComponent::EnableTrigger() const {
    if (volume_) {
        volume_->Enable();
    }
}

void TriggerComponent::DisableTrigger() const {
    if (volume_) {
        volume_->Disable();
    }
}

void TriggerComponent::Activate(Node*, Node* initiator) {
    if (const ComponentEntity* entity = ComponentEntity::FromNode(initiator)) {
        triggerEvent_.Fire(entity->GetScriptInstance());
    }
}

void RegisterTriggerScriptClass() {
    SQClassDef<TriggerComponent, Component>("Trigger")
        .Static("New",
                [](Type shape, const Vector3D* size, const Transform4D* transform) {
                    return size && transform ? NewPrototype<TriggerComponent>(shape, *size, *transform) : nullptr;
                })
        .Static<&CastComponent<TriggerComponent>>("Cast")
        .Method<&TriggerComponent::EnableTrigger>("EnableTrigger")
        .Method<&TriggerComponent::DisableTrigger>("DisableTrigger");
    BindGlobalConstant("SPHERE_TRIGGER", Trigger::kSphere);
    BindGlobalConstant("BOX_TRIGGER", Trigger::kBox);
}

} // namespace C4
