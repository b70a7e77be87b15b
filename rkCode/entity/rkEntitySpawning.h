#pragma once

#include "rkCode/entity/message/rkSpawnRecord.h"

#include <memory>

namespace C4 {

class ComponentEntity;
class EntityDefinition;
class Model;
class World;

/// Server: creates an entity in the current world on every machine. Returns this machine's, whose "Init" has run; null
/// on a client and whenever it cannot be made.
ComponentEntity* SpawnEntity(const EntityDefinition& definition, const Point3D& position, const Vector3D& direction,
                             PlayerKey playerKey = kPlayerNone);

/// The same, without a player, at another entity: `offset` from its model, and directed along that model's z axis.
/// Either argument may be null.
ComponentEntity* SpawnEntityAt(const EntityDefinition* definition, const ComponentEntity* at,
                               const Vector3D& offset = Vector3D(0.0f));

/// What each machine does on the server's word. A spawn whose indices are in use is dropped.
void CreateSpawnedEntity(World& world, std::unique_ptr<Model> model, const SpawnRecord& spawn);

/// The synchronised clock as a `SpawnRecord` holds it.
uint32_t GetSpawnTime();

} // namespace C4
