#pragma once

#include "platform/engine/base/Math.h"
#include "rkCode/entity/rkComponent.h"
#include "rkCode/entity/weapon/rkWeaponType.h"

namespace C4 {

/// A type of weapon, and its ways to shoot. It is only ever a prototype: entities get no clone of it.
///
/// Every shot starts at the muzzle, which is the last subnode of the `weapon` entity's model. `angle` is in radians
/// above the horizon, towards +x or, with `facing` 0, towards -x. `spread` is the whole width of the scatter, in
/// degrees. `value` is handed to the hitbox that is hit, on this machine.
class WeaponComponent : public Component {
public:
    static constexpr ComponentType kType = ComponentType::kWeapon;

    enum MessageId : ComponentMessageId {
        kWeaponMessageRayHitVoid = 9,
        kWeaponMessageRayHitGeometry = 10,
        kWeaponMessageRayHitPlayer = 11,
    };

    /// Takes the next weapon id.
    WeaponComponent();

    WeaponId GetWeaponId() const { return type_.id; }
    Definition& GetWeaponDefinition() { return type_.definition; }

    /// Server: spawns a projectile that belongs to the shooter's player.
    void ShootProjectile2D(const EntityDefinition* projectile, const ComponentEntity* shooter,
                           const ComponentEntity* weapon, int facing, float angle, const SquirrelObject& value) const;
    /// A ray in the plane y = 0.
    void ShootRay2D(const ComponentEntity* shooter, const ComponentEntity* weapon, int facing, float angle, float range,
                    float spread, const SquirrelObject& value);
    /// A ray along the muzzle's x axis.
    void ShootRay3D(const ComponentEntity* shooter, const ComponentEntity* weapon, float range, float spread,
                    const SquirrelObject& value);

    std::unique_ptr<Component> Clone(ComponentEntity&) const override { return nullptr; }
    void BindEvents(const EntityDefinition& definition) override;
    void UnbindEvents() override { events_ = {}; }
    std::unique_ptr<ComponentDefinitionMessage> ConstructDefinitionMessage(ComponentMessageId id) const override;
    void ReceiveDefinitionMessage(const ComponentDefinitionMessage& message) override;

private:
    struct Ray {
        Point3D origin;    ///< What the events call its start.
        Point3D testStart; ///< From where it can hit something.
        Point3D end;
    };

    struct Events {
        ScriptCallback hitVoid;
        ScriptCallback hitGeometry;
        ScriptCallback hitPlayer;
    };

    void ShootRay(const Ray& ray, const ComponentEntity& shooter, const SquirrelObject& value);

    WeaponType type_;
    Events events_;
};

} // namespace C4
