#include "rkCode/entity/weapon/rkWeaponComponent.h"

#include "platform/engine/scene/WorldMgr.h"
#include "rkCode/base/rkLog.h"
#include "rkCode/base/rkRandom.h"
#include "rkCode/entity/component/rkHitboxComponent.h"
#include "rkCode/entity/message/rkComponentMessages.h"
#include "rkCode/entity/rkEntityMgr.h"
#include "rkCode/entity/rkEntitySpawning.h"
#include "rkCode/entity/weapon/rkProjectileComponent.h"
#include "rkCode/entity/weapon/rkWeaponMessages.h"

#include <cmath>

namespace C4 {

namespace {

constexpr std::string_view kSource = "rkWeapon";

/// A shot begins this far behind the muzzle, so that a barrel that pokes through a wall does not shoot past it.
constexpr float kMuzzleSetback = 0.75f;
/// Gives a direction to a ray that hits at its very origin.
constexpr Vector3D kLeastRay{0.01f};

std::string_view IsNullText(const void* pointer) {
    return pointer ? "false" : "true";
}

const Node* FindMuzzle(const ComponentEntity* weapon) {
    const Model* model = weapon ? weapon->GetModel() : nullptr;
    return model ? model->GetLastSubnode() : nullptr;
}

Vector3D Direction2D(int facing, float angle) {
    return {facing == 0 ? -std::cos(angle) : std::cos(angle), 0.0f, std::sin(angle)};
}

/// `aim`, turned by the same angle to the left and upward.
Vector3D Deflect(const Vector3D& aim, float offset) {
    const float yaw = std::atan2(aim.y, aim.x) + offset;
    const float pitch = std::atan2(aim.z, std::hypot(aim.x, aim.y)) + offset;
    return {std::cos(yaw) * std::cos(pitch), std::sin(yaw) * std::cos(pitch), std::sin(pitch)};
}

std::optional<CollisionData> Trace(const World& world, const Point3D& from, const Point3D& to,
                                   const ComponentEntity& shooter) {
    const HitboxBypass bypass(&shooter);
    return world.DetectCollision(from, to, 0.0f, CollisionKind::kProjectile);
}

void HitPlayer(WeaponRayMessage message, const HitboxProperty& box, const Link<Player>& attacker,
               const SquirrelObject& value) {
    const EntityScope scope;
    const Link<HitboxComponent> hitbox = box.GetHitbox();
    const int32_t boxValue = box.GetValue();
    message.victim = hitbox->GetPlayerKey();
    message.boxValue = static_cast<int8_t>(boxValue);
    TheMessageMgr->SendMessageAll(message);
    if (hitbox) {
        hitbox->FireHitboxEvent(boxValue, attacker, value);
    }
}

} // namespace

WeaponComponent::WeaponComponent() : Component(kType) {
    TheEntityMgr->AddWeaponType(type_);
}

void WeaponComponent::BindEvents(const EntityDefinition& definition) {
    FindScriptCallback(definition, events_.hitVoid, "RayHitVoidEvent");
    FindScriptCallback(definition, events_.hitPlayer, "RayHitPlayerEvent");
    FindScriptCallback(definition, events_.hitGeometry, "RayHitGeometryEvent");
}

void WeaponComponent::ShootProjectile2D(const EntityDefinition* projectile, const ComponentEntity* shooter,
                                        const ComponentEntity* weapon, int facing, float angle,
                                        const SquirrelObject& value) const {
    const auto* prototype = projectile ? projectile->GetComponent<ProjectileComponent>() : nullptr;
    constexpr ReportPlace kCannotShoot{160, "C4::WeaponComponent::ShootProjectile2D", kSource};
    if (!shooter || !weapon || !prototype) {
        LogComponentError(
            "Could not ShootProjectile2D. Shooter is nullptr (^), Weapon is nullptr (^). Projectile is a nullptr (^)",
            kCannotShoot)
            << IsNullText(shooter) << IsNullText(weapon) << 1;
        return;
    }
    const Node* muzzle = FindMuzzle(weapon);
    if (!muzzle) {
        return;
    }
    const Vector3D direction = Direction2D(facing, angle);
    const float speed = static_cast<float>(prototype->GetProjectileDefinition().Get(kProjectileSpeed)) * K::seconds;
    const ComponentEntity* shot = SpawnEntity(*projectile, muzzle->GetWorldPosition() - kMuzzleSetback * direction,
                                              direction * speed, shooter->GetEntityPlayerId());
    if (auto* component = shot ? shot->FindComponent<ProjectileComponent>() : nullptr) {
        component->SetScriptValue(value);
    }
}

void WeaponComponent::ShootRay2D(const ComponentEntity* shooter, const ComponentEntity* weapon, int facing, float angle,
                                 float range, float spread, const SquirrelObject& value) {
    constexpr ReportPlace kCannotShoot{302, "C4::WeaponComponent::ShootRay2D", kSource};
    if (!shooter || !weapon) {
        LogComponentError("Could not ShootRay2D. Shooter is nullptr (^), Weapon is nullptr (^).", kCannotShoot)
            << IsNullText(shooter) << IsNullText(weapon);
    } else if (const Node* muzzle = FindMuzzle(weapon)) {
        const Vector3D direction = Direction2D(facing, angle + (NextRandomFloat(1.0f) - 0.5f) * spread * K::radians);
        Point3D origin = muzzle->GetWorldPosition();
        origin.y = 0.0f;
        ShootRay({origin, origin - kMuzzleSetback * direction, origin + range * direction}, *shooter, value);
    }
}

void WeaponComponent::ShootRay3D(const ComponentEntity* shooter, const ComponentEntity* weapon, float range,
                                 float spread, const SquirrelObject& value) {
    constexpr ReportPlace kCannotShoot{193, "C4::WeaponComponent::ShootRay3D", kSource};
    if (!shooter) {
        LogComponentError("Could not ShootRay3D. Shooter is nullptr.", kCannotShoot).Finish();
    } else if (const Node* muzzle = FindMuzzle(weapon)) {
        const float offset = 0.5f * NextRandomFloat(1.0f) * spread * K::radians;
        const Vector3D direction =
            Deflect(muzzle->GetWorldTransform().GetColumn(0), NextRandomInt(2) == 0 ? -offset : offset);
        const Point3D origin = muzzle->GetWorldPosition();
        ShootRay({origin, origin, origin + range * direction}, *shooter, value);
    }
}

void WeaponComponent::ShootRay(const Ray& ray, const ComponentEntity& shooter, const SquirrelObject& value) {
    World* world = shooter.GetModel() ? shooter.GetModel()->GetWorld() : TheWorldMgr->GetWorld();
    if (!world || !IsFinite(ray.end)) {
        return;
    }
    const std::optional<CollisionData> hit = Trace(*world, ray.testStart, ray.end, shooter);
    PositionData position{ray.end, ray.origin};
    if (hit) {
        position.impact = glm::distance(hit->position, ray.origin) > 0.0f ? hit->position : ray.origin + kLeastRay;
    }

    const PlayerKey key = shooter.GetEntityPlayerId();
    if (const auto* box = hit ? hit->geometry->GetProperty<HitboxProperty>() : nullptr) {
        HitPlayer({*this, kWeaponMessageRayHitPlayer, key, position}, *box, shooter.GetPlayer(), value);
        return;
    }
    WeaponRayMessage message(*this, hit ? kWeaponMessageRayHitGeometry : kWeaponMessageRayHitVoid, key, position);
    if (world == TheWorldMgr->GetWorld()) {
        TheMessageMgr->SendMessageAll(message);
    } else {
        message.position.world = world;
        ReceiveDefinitionMessage(message);
    }
}

std::unique_ptr<ComponentDefinitionMessage> WeaponComponent::ConstructDefinitionMessage(ComponentMessageId id) const {
    const bool known = id >= kWeaponMessageRayHitVoid && id <= kWeaponMessageRayHitPlayer;
    return known ? std::make_unique<WeaponRayMessage>(*this, id) : nullptr;
}

void WeaponComponent::ReceiveDefinitionMessage(const ComponentDefinitionMessage& message) {
    const auto& ray = static_cast<const WeaponRayMessage&>(message);
    const Player* shooter = TheMessageMgr->GetPlayer(ray.shooter);
    if (ray.GetId() == kWeaponMessageRayHitPlayer) {
        events_.hitPlayer.Fire(shooter, TheMessageMgr->GetPlayer(ray.victim), ray.position, ray.boxValue);
    } else {
        (ray.GetId() == kWeaponMessageRayHitVoid ? events_.hitVoid : events_.hitGeometry).Fire(shooter, ray.position);
    }
}

} // namespace C4
