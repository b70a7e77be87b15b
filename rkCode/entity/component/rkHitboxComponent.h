#pragma once

#include "platform/engine/scene/geometry/Geometry.h"
#include "rkCode/entity/rkComponent.h"

namespace C4 {

struct PositionData;

/// Invisible boxes on the nodes of an entity's model: what rays and projectiles hit of it.
class HitboxComponent : public Component {
public:
    static constexpr ComponentType kType = ComponentType::kHitbox;

    HitboxComponent() : Component(kType) {}
    HitboxComponent(const HitboxComponent& prototype, ComponentEntity& owner);

    /// Prototype: a box around the node `nodeName`, or around the model's own node if that is empty. `value` is the
    /// script's to choose, and comes back with each hit.
    void Add(std::string_view nodeName, int32_t value, const Vector3D* size, const Transform4D* transform);

    bool IsEnabled() const { return enabled_; }
    void Enable();
    void Disable();

    /// `value` is whatever the attacker's script sent along with the shot.
    void FireHitboxEvent(int32_t boxValue, const Player* attacker, const SquirrelObject& value) const;
    void FireSplashDamageEvent(const Player* attacker, const SquirrelObject& value, float factor,
                               const PositionData& position) const;

    std::unique_ptr<Component> Clone(ComponentEntity& owner) const override;

private:
    struct Description {
        String nodeName;
        int32_t value;
        Vector3D size;
        Transform4D transform; ///< Of the box's corner.
    };

    void BuildBox(const Description& description);
    void SetExclusionMask(uint32_t mask);

    Array<Description> descriptions_;
    Array<Link<Geometry>> boxes_;
    bool enabled_ = true;
    ScriptCallback hitboxEvent_;
    ScriptCallback splashDamageEvent_;
};

/// Marks a geometry as a box of a hitbox: `collision.geometry->GetProperty<HitboxProperty>()`.
class HitboxProperty : public Property {
public:
    static constexpr Type kType = FourCC("HITB");

    HitboxProperty(HitboxComponent& hitbox, int32_t value) : Property(kType), hitbox_(&hitbox), value_(value) {}

    /// Never null for a box that a collision test has found, since the boxes go with their hitbox.
    HitboxComponent* GetHitbox() const { return hitbox_; }
    int32_t GetValue() const { return value_; }

private:
    Link<HitboxComponent> hitbox_;
    int32_t value_;
};

/// Lets collision tests pass through an entity, which may be null, for as long as it exists. The hitbox is enabled
/// afterwards, whatever it was before.
class HitboxBypass {
public:
    explicit HitboxBypass(const ComponentEntity* entity);
    HitboxBypass(const HitboxBypass&) = delete;
    HitboxBypass& operator=(const HitboxBypass&) = delete;
    ~HitboxBypass();

private:
    Link<HitboxComponent> hitbox_;
};

void RegisterHitboxScriptClass();

} // namespace C4
