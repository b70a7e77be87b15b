#include "rkCode/entity/component/rkCollectableComponent.h"

#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/scene/node/Trigger.h"
#include "rkCode/entity/message/rkComponentMessages.h"
#include "rkCode/entity/rkComponentBinding.h"
#include "rkCode/entity/rkComponentController.h"
#include "rkCode/entity/rkEntitySpawning.h"

namespace C4 {

namespace {

constexpr float kPickUpRadius = 0.5f; // m
constexpr float kDropHeight = 0.5f;   // m
constexpr int32_t kNoCollector = -2;

struct CollectedMessage : StreamedMessage<CollectedMessage, ComponentMessage> {
    explicit CollectedMessage(const Component& collectable, int32_t collector = kNoCollector)
        : StreamedMessage(collectable, CollectableComponent::kMessageCollected), collectorIndex(collector) {}

    void Fields(auto& stream) { stream(collectorIndex); }

    int32_t collectorIndex;
};

} // namespace

CollectableComponent::CollectableComponent(ComponentEntity& owner) : Component(kType, &owner) {
    if (TheMessageMgr->IsServer()) {
        auto trigger = std::make_unique<SphereTrigger>(Vector3D(kPickUpRadius));
        trigger->SetTargetNode(GetModel());
        trigger_ = AddHelperNode(*GetModel(), std::move(trigger));
        collectEvent_ = FindOwnerEvent("CollectEvent");
        collectRemoveEvent_ = FindOwnerEvent("CollectRemoveEvent");
    }
    clientCollectEvent_ = FindOwnerEvent("ClientCollectEvent");
    clientSpawnEvent_ = FindOwnerEvent("ClientSpawnEvent");
}

std::unique_ptr<Component> CollectableComponent::Clone(ComponentEntity& owner) const {
    return std::make_unique<CollectableComponent>(owner);
}

void CollectableComponent::Spawn(const EntityDefinition* definition, ComponentEntity* at, Milliseconds lifetime) {
    if (!definition || !definition->GetComponent(kType)) {
        return;
    }
    const Link<ComponentEntity> spawner(at);
    const ComponentEntity* entity = SpawnEntityAt(definition, at, kDropHeight * K::z_unit);
    if (auto* collectable = entity ? entity->FindComponent<CollectableComponent>() : nullptr) {
        collectable->lifetime_ = lifetime;
        collectable->spawner_ = spawner;
    }
}

void CollectableComponent::Respawn(int seconds, const ComponentEntity* collector) {
    if (TheMessageMgr->IsServer() && seconds >= 0 && collector && collector->GetController()) {
        respawnCountdown_ = int64_t{seconds} * kMillisecondsPerSecond;
        SendMessageAll(CollectedMessage(*this, collector->GetController()->GetControllerIndex()));
    }
}

void CollectableComponent::SetDisabled(bool disabled) {
    if (std::exchange(disabledByScript_, disabled) != disabled) {
        SendMessageAll(ComponentMessage(*this, disabled ? kMessageDisabled : kMessageEnabled));
    }
}

void CollectableComponent::Move() {
    if (disabledByScript_ || !TheMessageMgr->IsServer()) {
        return;
    }
    if (!GetController()->IsPlaced()) {
        lifetime_ -= TheTimeMgr->GetDeltaTime();
        if (lifetime_ < 0) {
            collectRemoveEvent_.Fire();
            GetOwner()->MarkRemoved();
            return;
        }
    }
    if (!GetModel()->IsEnabled()) {
        respawnCountdown_ -= TheTimeMgr->GetDeltaTime();
        if (respawnCountdown_ <= 0) {
            SendMessageAll(ComponentMessage(*this, kMessageRespawned));
        }
    }
}

void CollectableComponent::Activate(Node*, Node* initiator) {
    const ComponentEntity* collector = ComponentEntity::FromNode(initiator);
    if (!collector || !collectEvent_.IsReady()) {
        return;
    }
    if (collector == spawner_) {
        spawner_ = nullptr;
    } else {
        collectEvent_.Fire(collector->GetScriptInstance());
    }
}

std::unique_ptr<ComponentMessage> CollectableComponent::ConstructMessage(ComponentMessageId id) const {
    if (id == kMessageCollected) {
        return std::make_unique<CollectedMessage>(*this);
    }
    return id <= kMessageEnabled ? std::make_unique<ComponentMessage>(*this, id) : nullptr;
}

void CollectableComponent::ReceiveMessage(const ComponentMessage& message) {
    const ComponentMessageId id = message.GetId();
    SetAvailable(id == kMessageRespawned || id == kMessageEnabled);
    if (id == kMessageCollected) {
        HandleCollection(static_cast<const CollectedMessage&>(message).collectorIndex);
    } else if (id == kMessageRespawned) {
        clientSpawnEvent_.Fire();
    }
}

void CollectableComponent::SetAvailable(bool available) const {
    for (Node* node : {static_cast<Node*>(GetModel()), trigger_.Get()}) {
        if (node) {
            available ? node->Enable() : node->Disable();
        }
    }
}

void CollectableComponent::HandleCollection(int collectorIndex) const {
    const bool placed = GetController()->IsPlaced();
    clientCollectEvent_.Fire(ScriptInstanceOf(ComponentEntity::FromControllerIndex(collectorIndex)));
    if (!placed) {
        GetOwner()->MarkRemoved();
    }
}

void CollectableComponent::SendInitialStateMessages(Player* player) const {
    if (disabledByScript_) {
        player->SendMessage(ComponentMessage(*this, kMessageDisabled));
    } else if (!GetModel()->IsEnabled()) {
        player->SendMessage(CollectedMessage(*this));
    }
}

void RegisterCollectableScriptClass() {
    DefineComponentClass<CollectableComponent>("Collectable")
        .Static<&CollectableComponent::Spawn>("Spawn")
        .Method("Disable", [](CollectableComponent& self) { self.SetDisabled(true); })
        .Method("Enable", [](CollectableComponent& self) { self.SetDisabled(false); })
        .Method<&CollectableComponent::Respawn>("Respawn");
}

} // namespace C4
