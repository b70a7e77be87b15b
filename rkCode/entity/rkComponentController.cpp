#include "rkCode/entity/rkComponentController.h"

#include "platform/engine/network/MessageMgr.h"
#include "rkCode/base/rkLog.h"
#include "rkCode/entity/message/rkComponentMessages.h"
#include "rkCode/entity/rkEntityMgr.h"
#include "rkCode/entity/rkEntitySpawning.h"

namespace C4 {

ComponentController::ComponentController() : Controller(kType), placed_(true) {}

ComponentController::ComponentController(const SpawnRecord& spawn) : Controller(kType), spawn_(spawn), placed_(false) {
    SetControllerIndex(NextControllerIndex());
    if (GetControllerIndex() == kNoIndex) {
        SetControllerFlags(ControllerFlag::kLocal);
    }
}

ComponentController::~ComponentController() {
    ClearLinks();
    ReleaseEntity();
}

void ComponentController::ReleaseEntity() {
    const EntityScope scope;
    if (entity_) {
        entity_->Abandon();
        entity_ = nullptr;
    }
    EntityScope::Retire(std::move(entityInstance_));
    EntityScope::Retire(std::move(plainEntity_));
}

ComponentEntity* ComponentController::Place(std::unique_ptr<Model> model, Node& super, const SpawnRecord& spawn) {
    model->SetController(std::make_unique<ComponentController>(spawn));
    const Link<Node> node = super.AppendSubnode(std::move(model));
    node->Preprocess();
    return ComponentEntity::FromNode(node);
}

int ComponentController::NextControllerIndex() {
    const std::span<const uint16_t> indices = spawn_.GetIndices();
    return nextReservedIndex_ < indices.size() ? indices[nextReservedIndex_++] : kNoIndex;
}

void ComponentController::RunInitCallback() {
    if (entity_ && !initDone_) {
        const EntityScope scope;
        initDone_ = true;
        entity_->FireInit();
    }
}

void ComponentController::Broadcast(ControllerMessageType type) {
    const ControllerMessage message(type, GetControllerIndex());
    if (GetControllerIndex() == kNoIndex) {
        ReceiveMessage(message);
    } else {
        TheMessageMgr->SendMessageAll(message);
    }
}

std::unique_ptr<ComponentMessage> ComponentController::ConstructComponentMessage(ComponentType type,
                                                                                 ComponentMessageId id) const {
    const Component* component = entity_ ? entity_->FindComponent(type) : nullptr;
    return component ? component->ConstructMessage(id) : nullptr;
}

void ComponentController::ReceiveComponentMessage(const ComponentMessage& message) {
    if (Component* component = entity_ ? entity_->FindComponent(message.GetComponentType()) : nullptr) {
        const EntityScope scope;
        component->ReceiveMessage(message);
    }
}

std::unique_ptr<Controller> ComponentController::Replicate() const {
    SpawnRecord spawn = spawn_;
    spawn.playerKey = entity_ ? entity_->GetEntityPlayerId() : kPlayerNone;
    spawn.indexCount = 0;
    return std::make_unique<ComponentController>(spawn);
}

void ComponentController::Preprocess() {
    Controller::Preprocess();
    const Model* model = GetTargetNode()->As<Model>();
    definition_ = model && !model->GetManipulator() ? EntityDefinition::Find(model->GetModelType()) : nullptr;
    invalid_ = !definition_;
    if (invalid_ || entity_) {
        return;
    }
    if (placed_) {
        spawn_.position = model->GetWorldPosition();
        spawn_.direction = model->GetWorldTransform().GetColumn(2);
    }
    CreateEntity();
}

void ComponentController::CreateEntity() {
    const EntityScope scope;
    const Link<ComponentController> self(this);
    SquirrelObject instance = definition_->CreateScriptEntity(spawn_.playerKey);
    auto* entity = instance.GetInstance<ComponentEntity>();
    if (!self || !definition_) { // The script has ended the game.
        if (entity) {
            entity->Abandon();
            TheEntityMgr->FireRemoveEntity(entity->GetObjectName());
        }
        return;
    }

    entityInstance_ = std::move(instance);
    if (!entity) {
        plainEntity_ = std::make_unique<ComponentEntity>("", spawn_.playerKey);
        entity = plainEntity_.get();
    }
    entity_ = entity;
    entity->Adopt(*this);
    CloneComponents();
}

void ComponentController::CloneComponents() {
    for (const auto& prototype : definition_->GetPrototypes()) {
        if (!prototype->AppliesTo(*entity_)) {
            continue;
        }
        if (std::unique_ptr<Component> component = prototype->Clone(*entity_)) {
            entity_->AddComponent(std::move(component));
        }
    }
}

void ComponentController::Move() {
    if (!entity_) {
        if (std::exchange(invalid_, false)) {
            LogGameWarning("Invalid Controller found!").Finish();
        }
        return;
    }

    // Each step may delete this controller; the entity lasts, and then has nothing left to do.
    const EntityScope scope;
    ComponentEntity& entity = *entity_;
    RunInitCallback();
    entity.FireTick();
    entity.MoveComponents();

    if (entity.IsMarkedRemoved() && entity.GetController() &&
        (TheMessageMgr->IsServer() || GetControllerIndex() == kNoIndex)) {
        Broadcast(kControllerMessageRemoveEntity);
    }
}

void ComponentController::Activate(Node* trigger, Node* initiator) {
    if (entity_) {
        const Link<Node> triggerLink(trigger);
        const Link<Node> initiatorLink(initiator);
        entity_->ForEachComponent([&](Component& component) { component.Activate(triggerLink, initiatorLink); });
    }
}

void ComponentController::ReceiveMessage(const ControllerMessage& message) {
    if (message.GetControllerMessageType() == kControllerMessageRemoveEntity) {
        ComponentEntity::Destroy(entity_);
    } else {
        Controller::ReceiveMessage(message);
    }
}

void ComponentController::SendInitialStateMessages(Player* player) const {
    // Without reserved indices the entity is placed, and the player has loaded it with the world.
    const bool replicated = definition_ && entity_ && (spawned_ || definition_->IsReplicated());
    if (replicated && spawn_.indexCount > 0) {
        player->SendMessage(CreateComponentMessage(definition_->GetHash(), DescribeEntity()));
    }
    if (GetControllerIndex() != kNoIndex && !GetTargetNode()->IsEnabled()) {
        player->SendMessage(ControllerMessage(kControllerMessageDisableEntity, GetControllerIndex()));
    }
    if (entity_) {
        entity_->ForEachComponent([&](const Component& component) { component.SendInitialStateMessages(player); });
    }
}

SpawnRecord ComponentController::DescribeEntity() const {
    SpawnRecord spawn = spawn_;
    spawn.time = GetSpawnTime();
    spawn.position = GetTargetNode()->GetWorldPosition();
    spawn.direction = GetTargetNode()->GetWorldTransform().GetColumn(0);
    spawn.playerKey = entity_->GetEntityPlayerId();
    return spawn;
}

} // namespace C4
