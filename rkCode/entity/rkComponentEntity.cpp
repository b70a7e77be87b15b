#include "rkCode/entity/rkComponentEntity.h"

#include "platform/engine/network/MessageMgr.h"
#include "platform/engine/scene/WorldMgr.h"
#include "rkCode/base/rkLog.h"
#include "rkCode/entity/rkComponentController.h"
#include "rkCode/entity/rkEntityMgr.h"

namespace C4 {

ComponentEntity::ComponentEntity(std::string_view name, PlayerKey playerKey) : ScriptObject(name) {
    SetPlayerKey(playerKey);
    TheEntityMgr->GetEntities().Append(this);
}

ComponentEntity::~ComponentEntity() = default;

ComponentEntity* ComponentEntity::FromNode(const Node* node) {
    const auto* controller = node ? node->GetController<ComponentController>() : nullptr;
    return controller ? controller->GetEntity() : nullptr;
}

ComponentEntity* ComponentEntity::FromControllerIndex(int index) {
    const World* world = TheWorldMgr->GetWorld();
    const Controller* controller = world ? world->GetController(index) : nullptr;
    return controller ? FromNode(controller->GetTargetNode()) : nullptr;
}

void ComponentEntity::Destroy(ComponentEntity* entity) {
    if (!entity || entity->stage_ != Stage::kAdopted) {
        return;
    }
    const EntityScope scope;
    entity->stage_ = Stage::kDestroyed;
    TheEntityMgr->NoteDestruction(*entity->controller_);

    entity->ForEachComponent([&](const Component& component) { entity->RemoveComponent(component.type_); });
    entity->DestroyNestedEntities();
    entity->ScriptCleanup();
    if (!entity->GetObjectName().empty()) {
        TheEntityMgr->FireRemoveEntity(entity->GetObjectName());
    }

    // A model that has been detached from its holder is freed by whoever took it.
    if (Model* model = entity->GetModel(); model && model->GetSuperNode()) {
        model->Destroy();
    }
    if (entity->carrier_) {
        entity->carrier_->Destroy();
    }
}

/// A world file or a viewport can hang one entity under another's model, which would take it along unannounced.
void ComponentEntity::DestroyNestedEntities() const {
    Model* model = GetModel();
    if (!model) {
        return;
    }
    Array<ComponentEntity*> nested;
    for (const Node& node : model->Subtree()) {
        if (ComponentEntity* entity = FromNode(&node); entity && entity != this) {
            nested.push_back(entity);
        }
    }
    for (ComponentEntity* entity : nested) {
        Destroy(entity);
    }
}

Model* ComponentEntity::GetModel() const {
    return controller_ ? controller_->GetTargetNode()->As<Model>() : nullptr;
}

EntityDefinition* ComponentEntity::GetDefinition() const {
    return controller_ ? controller_->GetDefinition() : nullptr;
}

Node* ComponentEntity::FindNode(std::string_view name) const {
    return controller_ ? GetModel()->FindNode(name) : nullptr;
}

void ComponentEntity::MountOn(Node& carrier) {
    carrier_ = &carrier;
    GetModel()->SetNodeTransform({});
    GetModel()->Reparent(carrier);
}

PlayerKey ComponentEntity::GetEntityPlayerId() const {
    return player_ ? player_->GetPlayerKey() : kPlayerNone;
}

void ComponentEntity::SetPlayerKey(PlayerKey key) {
    player_ = TheMessageMgr->GetPlayer(key);
}

bool ComponentEntity::IsLocal() const {
    return player_ && player_ == TheMessageMgr->GetLocalPlayer();
}

void ComponentEntity::AddComponent(std::unique_ptr<Component> component) {
    constexpr ReportPlace kRefused{523, "C4::ComponentEntity::AddComponent", kComponentSource};
    if (!component) {
        LogComponentError("Nullptr component added to ^.", kRefused) << GetObjectName();
    } else if (const auto slot = static_cast<size_t>(component->type_); slot >= components_.size()) {
        LogComponentError("Component of unknown type ^ added to ^.", kRefused) << slot << GetObjectName();
    } else if (components_[slot]) {
        LogComponentWarning("Trying to overwrite component in ^.") << GetObjectName();
    } else {
        components_[slot] = std::move(component);
    }
}

Component* ComponentEntity::FindComponent(ComponentType type) const {
    const auto slot = static_cast<size_t>(type);
    return slot < components_.size() ? components_[slot].get() : nullptr;
}

void ComponentEntity::RemoveComponent(ComponentType type) {
    if (Component* component = FindComponent(type)) {
        const EntityScope scope;
        component->PrepareRemoval();
        DropComponent(type);
    }
}

void ComponentEntity::DropComponent(ComponentType type) {
    if (Component* component = FindComponent(type)) {
        const EntityScope scope;
        RetireComponent(components_[static_cast<size_t>(type)]);
        component->DestroyHelperNodes();
    }
}

void ComponentEntity::RetireComponent(std::unique_ptr<Component>& component) {
    component->Retire();
    EntityScope::Retire(std::move(component));
}

void ComponentEntity::MoveComponents() {
    ForEachComponent([this](Component& component) {
        if (component.IsRemovalDue()) {
            DropComponent(component.type_);
        } else {
            component.Move();
        }
    });
    if (const Model* model = GetModel()) {
        position_ = model->GetWorldPosition();
    }
}

void ComponentEntity::BindEvents() {
    FindScriptCallback(*this, tick_, "Tick", false);
}

void ComponentEntity::UnbindEvents() {
    tick_.Reset();
}

void ComponentEntity::BindAsScriptEntity(int activeIndex) {
    scriptCreated_ = true;
    activeIndex_ = activeIndex;
    ScriptInit();
}

void ComponentEntity::Adopt(ComponentController& controller) {
    stage_ = Stage::kAdopted;
    controller_ = &controller;
    position_ = GetModel()->GetWorldPosition();
}

void ComponentEntity::Abandon() {
    stage_ = Stage::kDestroyed;
    controller_ = nullptr;
    for (auto& component : components_) {
        if (component) {
            RetireComponent(component);
        }
    }
    Detach();
    ScriptCleanup();
}

void ComponentEntity::FireInit() {
    if (ScriptCallback init; scriptCreated_ && FindScriptCallback(*this, init, "Init")) {
        init.Fire();
    } else if (const EntityDefinition* definition = GetDefinition(); definition && !scriptCreated_) {
        definition->FireInit(*this);
    }
}

void ComponentEntity::FireTick() {
    if (scriptCreated_) {
        tick_.Fire();
    } else if (const EntityDefinition* definition = GetDefinition()) {
        definition->FireTick(*this);
    }
}

} // namespace C4
