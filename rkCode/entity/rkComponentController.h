#pragma once

#include "platform/engine/network/Message.h"
#include "platform/engine/scene/controller/Controller.h"
#include "rkCode/entity/definition/rkEntityDefinition.h"
#include "rkCode/entity/message/rkSpawnRecord.h"
#include "rkCode/entity/rkComponentEntity.h"

namespace C4 {

/// Makes an entity of its model when that enters a world, runs it every frame and carries its messages.
class ComponentController : public Controller {
public:
    static constexpr Type kType = FourCC("COMP");

    /// For a model that a world file places.
    ComponentController();
    /// Takes the first of the record's indices. Without any, only this machine has the entity.
    explicit ComponentController(const SpawnRecord& spawn);
    ~ComponentController() override;

    /// Brings `model` to life under `super`, placed by its local transform, as an entity. Returns that; null when the
    /// model's type has no definition, or a script destroyed the entity at once. "Init" has not fired yet.
    static ComponentEntity* Place(std::unique_ptr<Model> model, Node& super, const SpawnRecord& spawn = {});

    /// Both are null until preprocessed, and when the model's type has no definition.
    EntityDefinition* GetDefinition() const { return definition_; }
    ComponentEntity* GetEntity() const { return entity_; }

    const SpawnRecord& GetSpawnRecord() const { return spawn_; }
    bool IsPlaced() const { return placed_; }
    /// Joining players are told of the entity even if its definition does not replicate.
    void MarkSpawned() { spawned_ = true; }
    /// For a component's own controller: the same on every machine. `kNoIndex` when none is left.
    int NextControllerIndex();

    /// Lets go of the entity without telling any script, and is idle from then on.
    void ReleaseEntity();
    /// Fires "Init", unless that has been done.
    void RunInitCallback();
    /// Has every machine that has the entity remove, disable or enable it.
    void Broadcast(ControllerMessageType type);

    /// Null when the entity has no such component, or that has no such message.
    std::unique_ptr<ComponentMessage> ConstructComponentMessage(ComponentType type, ComponentMessageId id) const;
    void ReceiveComponentMessage(const ComponentMessage& message);

    std::unique_ptr<Controller> Replicate() const override;
    void Preprocess() override;
    void Move() override;
    void Activate(Node* trigger, Node* initiator) override;
    void ReceiveMessage(const ControllerMessage& message) override;
    void SendInitialStateMessages(Player* player) const override;

private:
    void CreateEntity();
    void CloneComponents();
    /// The spawn that would make the entity as it is now.
    SpawnRecord DescribeEntity() const;

    SpawnRecord spawn_;
    size_t nextReservedIndex_ = 0;
    bool placed_;
    bool spawned_ = false;
    bool invalid_ = false; ///< Has found no definition, and not yet said so.
    bool initDone_ = false;

    Link<EntityDefinition> definition_;
    Link<ComponentEntity> entity_;
    /// One of these two keeps the entity in memory.
    SquirrelObject entityInstance_;
    std::unique_ptr<ComponentEntity> plainEntity_;
};

} // namespace C4
