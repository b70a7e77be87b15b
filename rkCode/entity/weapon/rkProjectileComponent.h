#pragma once

#include "rkCode/entity/definition/rkDefinition.h"
#include "rkCode/entity/rkComponent.h"
#include "rkCode/entity/weapon/rkProjectileMessages.h"

namespace C4 {

class HitboxProperty;
class ProjectileMover;

/// The entries of a projectile's `Definition`. The last four are switches.
enum ProjectileValue {
    kProjectileLifetime = 0,     ///< Milliseconds.
    kProjectileSpeed = 1,        ///< Hundredths of a unit per second.
    kProjectileSplashRadius = 3, ///< Hundredths of a unit.
    kProjectileTransform = 4,    ///< The model's z axis follows the velocity.
    kProjectileRotation = 5,     ///< The model spins about its z axis.
    kProjectileGravity = 6,
    kProjectileBounce = 7,
};

/// Makes its entity fly in the direction that it was spawned with. A `ProjectileMover` carries the model and finds what
/// it meets; what comes of that is decided here.
class ProjectileComponent : public Component {
public:
    static constexpr ComponentType kType = ComponentType::kProjectile;

    ProjectileComponent();
    ProjectileComponent(const ProjectileComponent& prototype, ComponentEntity& owner);

    /// One for the prototype and all its clones.
    Definition& GetProjectileDefinition() const { return shared_->definition; }
    /// What the victims' hitboxes are handed along with the hit. It stays on this machine.
    void SetScriptValue(const SquirrelObject& value) { scriptValue_ = value; }

    /// Reaches every entity with an enabled hitbox within `radius` of the impact, except those of one player.
    void SplashDamage2D(const PositionData* position, float radius, PlayerKey excluded);

    // The three ends, for the mover of the machine that decides. Each destroys the entity, and the mover with it.

    void Expire(const PositionData& flight);
    void HitGeometry(const PositionData& flight);
    void HitPlayer(const PositionData& flight, const HitboxProperty& box);

    /// The definition's event for a message that has arrived.
    void FireEvent(const ProjectileImpactMessage& message) const;

    std::unique_ptr<Component> Clone(ComponentEntity& owner) const override;
    int GetControllerIndexCount() const override { return 1; }
    void BindEvents(const EntityDefinition& definition) override;
    void UnbindEvents() override { shared_->events = {}; }

private:
    struct Events {
        ScriptCallback destroy;
        ScriptCallback hitGeometry;
        ScriptCallback hitPlayer;
        ScriptCallback splashDamage;
        ScriptCallback bounce; ///< Never fired, nor is the next.
        ScriptCallback stop;
    };

    struct Shared {
        Definition definition{5000, 15000, 20, 400, 0, 0, 0, 0};
        Events events;
    };

    void Launch();
    void End(ProjectileMessageType type, const PositionData& flight, PlayerKey victim = kPlayerNone);
    void SplashEntity(const ComponentEntity& victim, const Point3D& center, float radius);
    void Announce(ProjectileMessageType type, const PositionData& position, PlayerKey victim) const;

    std::shared_ptr<Shared> shared_;
    Link<ProjectileMover> mover_;
    SquirrelObject scriptValue_;
};

} // namespace C4
