#pragma once

#include "platform/engine/network/Player.h"
#include "rkCode/entity/message/rkComponentMessages.h"
#include "rkCode/entity/rkPositionData.h"

// What every machine is told of a weapon's ray.

namespace C4 {

/// Where a ray ended, and in whose name it was shot. A client's hit is taken only in its own name.
struct WeaponRayMessage : StreamedMessage<WeaponRayMessage, ComponentDefinitionMessage> {
    WeaponRayMessage(const Component& weapon, ComponentMessageId id, PlayerKey shooterKey = kPlayerNone,
                     const PositionData& place = {})
        : StreamedMessage(weapon, id), shooter(shooterKey), position(place) {}

    void Fields(auto& stream) {
        stream(shooter, victim, boxValue);
        position.Fields(stream);
    }

    PlayerKey shooter;
    PlayerKey victim = kPlayerNone;
    int8_t boxValue = 0;
    PositionData position;
};

} // namespace C4
