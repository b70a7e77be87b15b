#include "rkCode/entity/component/rkHitboxComponent.h"

#include "platform/engine/base/Text.h"
#include "rkCode/entity/rkComponentBinding.h"
#include "rkCode/entity/rkPositionData.h"

namespace C4 {

HitboxComponent::HitboxComponent(const HitboxComponent& prototype, ComponentEntity& owner)
    : Component(kType, &owner), hitboxEvent_(FindOwnerEvent("HitboxEvent", false)),
      splashDamageEvent_(FindOwnerEvent("SplashDamageEvent", false)) {
    for (const Description& description : prototype.descriptions_) {
        BuildBox(description);
    }
}

std::unique_ptr<Component> HitboxComponent::Clone(ComponentEntity& owner) const {
    return std::make_unique<HitboxComponent>(*this, owner);
}

void HitboxComponent::Add(std::string_view nodeName, int32_t value, const Vector3D* size,
                          const Transform4D* transform) {
    if (!GetOwner() && size && transform) {
        descriptions_.push_back({Text::CopyText(nodeName, kMaxComponentNameLength), value, *size,
                                 Transform4D::Translation(-0.5f * *size) * *transform});
    }
}

void HitboxComponent::BuildBox(const Description& description) {
    Node* node = description.nodeName.empty() ? GetModel() : GetOwner()->FindNode(description.nodeName);
    if (!node) {
        return;
    }
    auto box = std::make_unique<BoxGeometry>(description.size);
    box->SetGeometryFlags({GeometryFlag::kInvisible, GeometryFlag::kDynamic});
    box->SetCollisionExclusionMask(ExcludeAllBut(CollisionKind::kProjectile));
    box->SetNodeTransform(description.transform);
    box->AddProperty(std::make_unique<HitboxProperty>(*this, description.value));
    boxes_.emplace_back(AddHelperNode(*node, std::move(box)));
}

void HitboxComponent::Enable() {
    enabled_ = true;
    SetExclusionMask(ExcludeAllBut(CollisionKind::kProjectile, CollisionKind::kPicking));
}

void HitboxComponent::Disable() {
    enabled_ = false;
    SetExclusionMask(kCollisionExcludeAll);
}

void HitboxComponent::SetExclusionMask(uint32_t mask) {
    for (const Link<Geometry>& box : boxes_) {
        if (box) {
            box->SetCollisionExclusionMask(mask);
        }
    }
}

void HitboxComponent::FireHitboxEvent(int32_t boxValue, const Player* attacker, const SquirrelObject& value) const {
    hitboxEvent_.Fire(boxValue, attacker, value);
}

void HitboxComponent::FireSplashDamageEvent(const Player* attacker, const SquirrelObject& value, float factor,
                                            const PositionData& position) const {
    splashDamageEvent_.Fire(attacker, value, factor, position);
}

HitboxBypass::HitboxBypass(const ComponentEntity* entity)
    : hitbox_(entity ? entity->FindComponent<HitboxComponent>() : nullptr) {
    if (hitbox_) {
        hitbox_->Disable();
    }
}

HitboxBypass::~HitboxBypass() {
    if (hitbox_) {
        hitbox_->Enable();
    }
}

void RegisterHitboxScriptClass() {
    DefineComponentClass<HitboxComponent>("Hitbox")
        .Method<&HitboxComponent::Enable>("Enable")
        .Method<&HitboxComponent::Disable>("Disable")
        .Method<&HitboxComponent::Add>("Add");
}

} // namespace C4
