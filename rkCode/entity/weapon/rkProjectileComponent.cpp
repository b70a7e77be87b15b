#include "rkCode/entity/weapon/rkProjectileComponent.h"

#include "platform/engine/network/MessageMgr.h"
#include "rkCode/entity/component/rkHitboxComponent.h"
#include "rkCode/entity/rkComponentController.h"
#include "rkCode/entity/rkEntitySpawning.h"
#include "rkCode/entity/weapon/rkProjectileMover.h"
#include "rkCode/net/clock/rkTimeSync.h"

#include <algorithm>

namespace C4 {

namespace {

/// Speeds and radii are integers, and count in hundredths.
constexpr float kHundredth = 0.01f;
constexpr Milliseconds kMaxLatency = 1000;
/// How far beyond a splash models are looked at.
constexpr float kSplashSearchMargin = 2.0f;
/// From a victim's feet to where the splash is shown.
constexpr Vector3D kSplashOffset{0.0f, 0.0f, 1.0f};

/// How long ago the server sent the spawn.
Milliseconds GetLatency(const SpawnRecord& spawn) {
    if (!TheTimeSync || !TheTimeSync->IsSynchronized()) {
        return 0;
    }
    return std::clamp<Milliseconds>(static_cast<int32_t>(GetSpawnTime() - spawn.time), 0, kMaxLatency);
}

} // namespace

ProjectileComponent::ProjectileComponent() : Component(kType), shared_(std::make_shared<Shared>()) {}

ProjectileComponent::ProjectileComponent(const ProjectileComponent& prototype, ComponentEntity& owner)
    : Component(kType, &owner), shared_(prototype.shared_) {
    Launch();
}

std::unique_ptr<Component> ProjectileComponent::Clone(ComponentEntity& owner) const {
    return std::make_unique<ProjectileComponent>(*this, owner);
}

void ProjectileComponent::BindEvents(const EntityDefinition& definition) {
    Events& events = shared_->events;
    FindScriptCallback(definition, events.destroy, "DestroyEvent");
    FindScriptCallback(definition, events.hitGeometry, "HitGeometryEvent");
    FindScriptCallback(definition, events.hitPlayer, "HitPlayerEvent");
    FindScriptCallback(definition, events.splashDamage, "SplashDamageEvent");
    FindScriptCallback(definition, events.bounce, "BounceEvent");
    FindScriptCallback(definition, events.stop, "StopEvent");
}

void ProjectileComponent::Launch() {
    const SpawnRecord& spawn = GetController()->GetSpawnRecord();
    const Vector3D velocity = spawn.direction * kHundredth;
    const Point3D start = spawn.position + velocity * (static_cast<float>(GetLatency(spawn)) * K::seconds);
    auto mover = std::make_unique<ProjectileMover>(*this, GetController()->NextControllerIndex(), start, velocity);
    mover_ = mover.get();

    Model* carrier = GetModel()->GetOwningZone()->AppendSubnode(std::make_unique<Model>());
    carrier->SetNodeFlags(NodeFlag::kNonpersistent);
    carrier->SetController(std::move(mover));
    carrier->SetWorldPosition(start);
    carrier->Preprocess();
    GetOwner()->MountOn(*carrier);
}

void ProjectileComponent::Expire(const PositionData& flight) {
    End(kProjectileMessageDestroy, flight);
}

void ProjectileComponent::HitGeometry(const PositionData& flight) {
    End(kProjectileMessageHitGeometry, flight);
}

void ProjectileComponent::HitPlayer(const PositionData& flight, const HitboxProperty& box) {
    const EntityScope scope;
    const PlayerKey victim = box.GetHitbox()->GetPlayerKey();
    box.GetHitbox()->FireHitboxEvent(box.GetValue(), GetPlayer(), scriptValue_);
    End(kProjectileMessageHitPlayer, flight, victim);
}

void ProjectileComponent::End(ProjectileMessageType type, const PositionData& flight, PlayerKey victim) {
    const EntityScope scope;
    if (const int32_t radius = shared_->definition.Get(kProjectileSplashRadius); radius > 0) {
        SplashDamage2D(&flight, static_cast<float>(radius) * kHundredth, victim);
    }
    Announce(type, flight, victim);
}

void ProjectileComponent::SplashDamage2D(const PositionData* position, float radius, PlayerKey excluded) {
    const World* world = mover_ ? mover_->GetTargetNode()->GetWorld() : nullptr;
    if (!world || !position) {
        return;
    }
    const EntityScope scope;
    const Point3D center = position->impact;
    world->EnumerateZoneNodes(Model::kNodeType, center, radius + kSplashSearchMargin, [&](const Node& model) {
        if (model.GetController() && !model.GetController<ComponentController>()) {
            return EnumerationResult::kVisitSubnodes; // It may carry an entity.
        }
        const ComponentEntity* victim = ComponentEntity::FromNode(&model);
        if (mover_ && victim && victim->GetEntityPlayerId() != excluded) {
            SplashEntity(*victim, center, radius);
        }
        return EnumerationResult::kSkipSubnodes;
    });
}

void ProjectileComponent::SplashEntity(const ComponentEntity& victim, const Point3D& center, float radius) {
    const Link<HitboxComponent> hitbox = victim.FindComponent<HitboxComponent>();
    const Point3D feet = victim.GetModel()->GetWorldPosition();
    const float squaredDistance = glm::dot(feet - center, feet - center);
    const float squaredRadius = radius * radius;
    if (!hitbox || !hitbox->IsEnabled() || squaredRadius <= 0.0f || squaredRadius < squaredDistance) {
        return;
    }
    const PositionData position{feet + kSplashOffset, center};
    Announce(kProjectileMessageSplashDamage, position, victim.GetEntityPlayerId());
    if (hitbox) {
        hitbox->FireSplashDamageEvent(GetPlayer(), scriptValue_, 1.0f - squaredDistance / squaredRadius, position);
    }
}

void ProjectileComponent::Announce(ProjectileMessageType type, const PositionData& position, PlayerKey victim) const {
    if (mover_) { // An event before this one may have ended the game.
        mover_->Broadcast(ProjectileImpactMessage(type, mover_->GetControllerIndex(), position, victim));
    }
}

void ProjectileComponent::FireEvent(const ProjectileImpactMessage& message) const {
    const Events& events = shared_->events;
    const Player* victim = TheMessageMgr->GetPlayer(message.victim);
    switch (message.GetControllerMessageType()) {
    case kProjectileMessageDestroy:
        events.destroy.Fire(GetOwner(), message.position);
        break;
    case kProjectileMessageHitGeometry:
        events.hitGeometry.Fire(GetOwner(), message.position);
        break;
    case kProjectileMessageHitPlayer:
        events.hitPlayer.Fire(GetOwner(), victim, message.position);
        break;
    default:
        events.splashDamage.Fire(GetOwner(), victim, message.position);
        break;
    }
}

} // namespace C4
