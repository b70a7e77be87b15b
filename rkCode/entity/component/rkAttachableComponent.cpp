#include "rkCode/entity/component/rkAttachableComponent.h"

#include "platform/engine/base/Text.h"
#include "rkCode/base/rkLog.h"
#include "rkCode/entity/rkComponentBinding.h"
#include "rkCode/entity/rkComponentController.h"
#include "rkCode/entity/rkEntitySpawning.h"

namespace C4 {

namespace {

constexpr std::string_view kMountNodeName = "m";

/// What brings the model's mount node, if it has one, to the origin.
Transform4D MountShift(Model& model) {
    const Node* mount = model.FindNode(kMountNodeName);
    return mount ? Transform4D::Translation(-mount->GetNodePosition()) : Transform4D();
}

} // namespace

AttachableComponent::AttachableComponent(const AttachableComponent& prototype, ComponentEntity& owner)
    : Component(kType, &owner) {
    for (const String& name : prototype.pointNames_) {
        Node* point = owner.FindNode(name);
        slots_.push_back({point ? AddHelperNode(*point, std::make_unique<Node>()) : nullptr, nullptr});
    }
}

std::unique_ptr<Component> AttachableComponent::Clone(ComponentEntity& owner) const {
    return std::make_unique<AttachableComponent>(*this, owner);
}

int AttachableComponent::AddAttach(std::string_view nodeName) {
    if (GetOwner()) {
        return kInvalidIndex;
    }
    pointNames_.push_back(Text::CopyText(nodeName, kMaxComponentNameLength));
    return static_cast<int>(pointNames_.size()) - 1;
}

ComponentEntity* AttachableComponent::AttachEntity(int index, const EntityDefinition* definition,
                                                   const Transform4D* transform) {
    if (!HasSlot(index)) {
        return nullptr;
    }
    // What was there goes, even when nothing can take its place.
    DetachEntity(index);
    Slot& slot = slots_[static_cast<size_t>(index)];
    std::unique_ptr<Model> model = slot.holder && definition && transform ? definition->ConstructModel() : nullptr;
    if (!model) {
        return nullptr;
    }

    const EntityScope scope;
    slot.holder->SetNodeTransform(MountShift(*model));
    slot.model = model.get();
    model->SetNodeTransform(*transform);
    ComponentEntity* entity = ComponentController::Place(std::move(model), *slot.holder,
                                                         {.time = GetSpawnTime(), .playerKey = GetPlayerKey()});
    constexpr ReportPlace kInvalidEntity{173, "C4::AttachableComponent::AttachEntity", "rkAttachable"};
    if (!entity) {
        LogComponentError("Invalid Component Entity in ^", kInvalidEntity) << definition->GetObjectName();
        return nullptr;
    }
    entity->GetController()->RunInitCallback();
    return entity->GetController() ? entity : nullptr;
}

ComponentEntity* AttachableComponent::GetAttachedEntity(int index) const {
    return HasSlot(index) ? ComponentEntity::FromNode(slots_[static_cast<size_t>(index)].model) : nullptr;
}

void AttachableComponent::DetachEntity(int index) {
    if (GetAttachedEntity(index)) {
        Slot& slot = slots_[static_cast<size_t>(index)];
        detachedModels_.push_back(slot.model->Detach());
        slot.model = nullptr;
    }
}

void AttachableComponent::DetachAll() {
    for (int index = 0; HasSlot(index); ++index) {
        DetachEntity(index);
    }
}

void AttachableComponent::Move() {
    for (const std::unique_ptr<Node>& model : std::exchange(detachedModels_, {})) {
        ComponentEntity::Destroy(ComponentEntity::FromNode(model.get()));
    }
}

void AttachableComponent::PrepareRemoval() {
    DetachAll();
    Move();
}

void RegisterAttachableScriptClass() {
    DefineComponentClass<AttachableComponent>("Attachable")
        .Method<&AttachableComponent::AddAttach>("AddAttach")
        .Method("AttachEntity",
                [](AttachableComponent& self, int index, EntityDefinition* definition, Transform4D* transform) {
                    return ScriptInstanceOf(self.AttachEntity(index, definition, transform));
                })
        .Method<&AttachableComponent::DetachEntity>("DetachEntity")
        .Method("GetAttachedEntity",
                [](AttachableComponent& self, int index) { return ScriptInstanceOf(self.GetAttachedEntity(index)); })
        .Constant("INVALID_INDEX", AttachableComponent::kInvalidIndex);
}

} // namespace C4
