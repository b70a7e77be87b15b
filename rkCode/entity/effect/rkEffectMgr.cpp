#include "rkCode/entity/effect/rkEffectMgr.h"

#include "platform/engine/scene/WorldMgr.h"
#include "rkCode/base/rkLog.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/entity/rkPositionData.h"

#include <cmath>

namespace C4 {

namespace {

constexpr std::string_view kSource = "rkEffect";

/// Axes whose z is the unit vector `direction`, and whose x is level.
Matrix3D AxesAlong(const Vector3D& direction) {
    constexpr float kVertical = 0.999999f;
    if (std::abs(direction.z) >= kVertical) {
        const float sign = std::copysign(1.0f, direction.z);
        return {K::x_unit, sign * K::y_unit, sign * K::z_unit};
    }
    const Vector3D x = glm::normalize(glm::cross(direction, K::z_unit));
    return {x, glm::cross(direction, x), direction};
}

/// An instance under `super`, which may be null, that is yet to be preprocessed.
eff::EffectSystemNode* AttachInstance(eff::EffectId id, Node* super) {
    std::unique_ptr<eff::EffectSystemNode> instance = super ? eff::TheEffectMgr->GetEffect(id, true) : nullptr;
    return instance ? super->AppendSubnode(std::move(instance)) : nullptr;
}

void PlayUnder(eff::EffectId id, Node* super) {
    if (eff::EffectSystemNode* instance = AttachInstance(id, super)) {
        instance->Preprocess();
    }
}

/// The two reasons why a world effect cannot be added report alike, but from places of their own.
constexpr ReportPlace kNoWorld{307, "C4::EffectMgr::AddWorldEffect", kSource};
constexpr ReportPlace kNoEffectNode{294, "C4::EffectMgr::AddWorldEffect", kSource};

void ReportWorldEffect(std::string_view name, const ReportPlace& place) {
    LogComponentError("Could not add World Effect ^.", place) << name;
}

} // namespace

eff::EffectId EffectMgr::LoadEffect(std::string_view name) const {
    const std::optional<eff::EffectId> id = eff::TheEffectMgr->CacheEffect(name);
    constexpr ReportPlace kCannotLoad{170, "C4::EffectMgr::LoadEffect", kSource};
    if (!id) {
        LogComponentError("Could not load Effect ^.", kCannotLoad) << name;
    }
    return id.value_or(kNoEffect);
}

void EffectMgr::AddEffect(eff::EffectId id, const ComponentEntity* entity) const {
    PlayUnder(id, entity ? entity->GetModel() : nullptr);
}

void EffectMgr::AddEffectAtNode(eff::EffectId id, const ComponentEntity* entity, std::string_view nodeName) const {
    PlayUnder(id, entity ? entity->FindNode(nodeName) : nullptr);
}

void EffectMgr::CreateEffect(eff::EffectId id, const PositionData* position) const {
    if (!position) {
        return;
    }
    const World* world = TheWorldMgr->GetWorld() ? TheWorldMgr->GetWorld() : position->world.Get();
    const Vector3D toStart = position->start - position->impact;
    const float distance = glm::length(toStart);
    // A peer's positions are finite, but the way between them need not be.
    if (!world || !std::isfinite(distance)) {
        return;
    }
    if (eff::EffectSystemNode* instance = AttachInstance(id, world->FindZone(position->impact))) {
        instance->SetNodeMatrix3D(AxesAlong(NormalizeOr(toStart, K::z_unit)));
        instance->SetWorldPosition(position->impact);
        instance->SetDistance(distance);
        instance->Preprocess();
    }
}

std::optional<EffectNode> EffectMgr::AddWorldEffect(std::string_view name, const Transform4D* transform) const {
    const World* world = TheWorldMgr->GetWorld();
    if (!world) {
        ReportWorldEffect(name, kNoWorld);
        return std::nullopt;
    }
    if (!transform) {
        return std::nullopt;
    }
    Zone* zone = world->FindZone(transform->GetTranslation());
    eff::EffectNode* node = zone->AppendSubnode(std::make_unique<eff::EffectNode>(name));
    node->SetNodeFlags(kRuntimeNodeFlags);
    node->SetWorldTransform(*transform);
    node->Preprocess();
    if (!node->GetEffectSystemNode()) {
        ReportWorldEffect(name, kNoEffectNode);
        node->Destroy();
        return std::nullopt;
    }
    return EffectNode(node, *world);
}

} // namespace C4
