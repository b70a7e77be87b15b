#pragma once

#include "rkCode/entity/rkComponent.h"

namespace C4 {

/// A pick-up. The server notices who touches it and leaves the decision to the script. A placed one comes back some
/// time after it was collected; a spawned one is removed then, or when its lifetime is over.
class CollectableComponent : public Component {
public:
    static constexpr ComponentType kType = ComponentType::kCollectable;

    enum MessageId : ComponentMessageId {
        kMessageCollected = 0,
        kMessageRespawned = 1,
        kMessageDisabled = 2,
        kMessageEnabled = 3,
    };

    CollectableComponent() : Component(kType) {}
    explicit CollectableComponent(ComponentEntity& owner);

    /// Server: drops a pick-up at an entity, whose first touch does not count.
    static void Spawn(const EntityDefinition* definition, ComponentEntity* at, Milliseconds lifetime);

    /// Server: `collector` takes the pick-up, on every machine.
    void Respawn(int seconds, const ComponentEntity* collector);
    /// Hides the pick-up on every machine and stops its clocks, or undoes that.
    void SetDisabled(bool disabled);

    std::unique_ptr<Component> Clone(ComponentEntity& owner) const override;
    void Move() override;
    bool IgnoresRemove() const override { return true; }
    void Activate(Node* trigger, Node* initiator) override;
    std::unique_ptr<ComponentMessage> ConstructMessage(ComponentMessageId id) const override;
    void ReceiveMessage(const ComponentMessage& message) override;
    void SendInitialStateMessages(Player* player) const override;

private:
    void SetAvailable(bool available) const;
    void HandleCollection(int collectorIndex) const;

    // In milliseconds, and wide enough for any number that a script gives.
    int64_t respawnCountdown_ = 0;
    int64_t lifetime_ = 0;
    bool disabledByScript_ = false;
    Link<ComponentEntity> spawner_;
    Link<Node> trigger_;
    ScriptCallback collectEvent_;
    ScriptCallback collectRemoveEvent_;
    ScriptCallback clientCollectEvent_;
    ScriptCallback clientSpawnEvent_;
};

void RegisterCollectableScriptClass();

} // namespace C4
