#include "rkCode/entity/rkEntitySpawning.h"

#include "platform/engine/network/MessageMgr.h"
#include "platform/engine/scene/WorldMgr.h"
#include "platform/engine/scene/geometry/Geometry.h"
#include "rkCode/base/rkLog.h"
#include "rkCode/entity/message/rkComponentMessages.h"
#include "rkCode/entity/rkComponentController.h"
#include "rkCode/net/clock/rkTimeSync.h"
#include "rkCode/net/rkNetwork.h"

#include <algorithm>

namespace C4 {

namespace {

bool ReserveIndices(World& world, int count, SpawnRecord& spawn) {
    while (spawn.indexCount < count) {
        const int index = world.NewControllerIndex();
        // With fewer free indices than are needed, the same ones come round again.
        if (index == Controller::kNoIndex || std::ranges::count(spawn.GetIndices(), index) > 0) {
            return false;
        }
        spawn.AddIndex(static_cast<uint16_t>(index));
    }
    return true;
}

/// A dedicated server moves the bones of an animated model, for its hitboxes, but has no use for its skin.
void RemoveSkinControllers(Model& model) {
    const EntityDefinition* definition = EntityDefinition::Find(model.GetModelType());
    if (!definition || !definition->GetComponent(ComponentType::kAnimator)) {
        return;
    }
    for (Node& node : model.Subtree()) {
        if (node.GetController() && node.GetController()->GetControllerType() == kControllerSkin) {
            LogComponentInfo("Removing Skin Controller in ^") << definition->GetObjectName();
            node.SetController(nullptr);
        }
    }
}

} // namespace

ComponentEntity* SpawnEntity(const EntityDefinition& definition, const Point3D& position, const Vector3D& direction,
                             PlayerKey playerKey) {
    World* world = TheWorldMgr->GetWorld();
    // Clients refuse numbers that are not finite, and the server must not be alone with an entity.
    if (!TheMessageMgr->IsServer() || !world || !definition.IsRegistered() || !IsFinite(position) ||
        !IsFinite(direction)) {
        return nullptr;
    }
    SpawnRecord spawn{GetSpawnTime(), position, direction, playerKey};
    if (!ReserveIndices(*world, definition.GetControllerIndexCount(), spawn)) {
        return nullptr;
    }
    TheMessageMgr->SendMessageAll(CreateComponentMessage(definition.GetHash(), spawn));
    return ComponentEntity::FromControllerIndex(spawn.indices.front());
}

ComponentEntity* SpawnEntityAt(const EntityDefinition* definition, const ComponentEntity* at, const Vector3D& offset) {
    const Model* model = at ? at->GetModel() : nullptr;
    if (!definition || !model) {
        return nullptr;
    }
    return SpawnEntity(*definition, model->GetWorldPosition() + offset, model->GetWorldTransform().GetColumn(2));
}

void CreateSpawnedEntity(World& world, std::unique_ptr<Model> model, const SpawnRecord& spawn) {
    if (std::ranges::any_of(spawn.GetIndices(), [&](int index) { return world.GetController(index) != nullptr; })) {
        return;
    }
    // Short of indices, the entity would lack components that its script counts on.
    const EntityDefinition* definition = EntityDefinition::Find(model->GetModelType());
    if (definition && spawn.indexCount < definition->GetControllerIndexCount()) {
        return;
    }
    if (IsDedicatedServer()) {
        RemoveSkinControllers(*model);
    }

    Zone& zone = *world.FindZone(spawn.position);
    model->SetNodeFlags(NodeFlag::kNonpersistent);
    model->SetNodePosition(zone.GetInverseWorldTransform().TransformPoint(spawn.position));
    if (const ComponentEntity* entity = ComponentController::Place(std::move(model), zone, spawn)) {
        entity->GetController()->RunInitCallback();
    }
}

uint32_t GetSpawnTime() {
    return TheTimeSync ? static_cast<uint32_t>(TheTimeSync->GetTime()) : 0;
}

} // namespace C4
