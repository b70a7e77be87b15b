#pragma once

#include "platform/engine/network/Message.h"
#include "platform/engine/network/Player.h"
#include "rkCode/entity/rkPositionData.h"

// What the server tells the movers of a projectile.

namespace C4 {

enum ProjectileMessageType : ControllerMessageType {
    kProjectileMessageDestroy = 0,
    kProjectileMessageHitGeometry = 1,
    kProjectileMessageHitPlayer = 2,
    kProjectileMessageSplashDamage = 3,
    kProjectileMessageBounce = 4,
    kProjectileMessageStop = 5,
};

/// One of the three ends of a projectile, or a victim of its splash.
struct ProjectileImpactMessage : StreamedMessage<ProjectileImpactMessage, ControllerMessage> {
    ProjectileImpactMessage(ControllerMessageType type, int index, const PositionData& place = {},
                            PlayerKey victimKey = kPlayerNone)
        : StreamedMessage(type, index), position(place), victim(victimKey) {}

    void Fields(auto& stream) {
        position.Fields(stream);
        stream(victim);
    }

    PositionData position;
    PlayerKey victim;
};

struct ProjectileBounceMessage : StreamedMessage<ProjectileBounceMessage, ControllerMessage> {
    explicit ProjectileBounceMessage(int index, const Point3D& from = {}, const Vector3D& newVelocity = {})
        : StreamedMessage(kProjectileMessageBounce, index), position(from), velocity(newVelocity) {}

    void Fields(auto& stream) { stream(position, velocity); }

    Point3D position;
    Vector3D velocity; ///< Units per millisecond.
};

struct ProjectileStopMessage : StreamedMessage<ProjectileStopMessage, ControllerMessage> {
    explicit ProjectileStopMessage(int index, const Point3D& at = {}, uint8_t randomByte = 0)
        : StreamedMessage(kProjectileMessageStop, index), position(at), random(randomByte) {}

    void Fields(auto& stream) { stream(position, random); }

    Point3D position;
    uint8_t random; ///< Nobody looks at it.
};

} // namespace C4
