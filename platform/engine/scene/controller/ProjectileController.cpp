#include "platform/engine/scene/controller/ProjectileController.h"

#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/scene/geometry/Geometry.h"

namespace C4 {

void SphereCollider::SetStep(const Point3D& origin, const Vector3D& motion) {
    stepOrigin_ = origin;
    stepMotion_ = motion;
}

std::optional<CollisionData> SphereCollider::DetectGeometryCollision(World& world) {
    return world.DetectCollision(stepOrigin_, stepOrigin_ + stepMotion_, radius_, kind_);
}

ProjectileController::ProjectileController(Type type, float radius, const Point3D& position, const Vector3D& velocity)
    : Controller(type), SphereCollider(radius, CollisionKind::kProjectile), startPosition_(position),
      startVelocity_(velocity) {}

void ProjectileController::Launch(const Point3D& position, const Vector3D& velocity) {
    startPosition_ = position;
    startVelocity_ = velocity;
    elapsed_ = stepEnd_ = 0.0f;
    if (Node* node = GetTargetNode()) {
        node->SetWorldPosition(position);
    }
}

Vector3D ProjectileController::GetAcceleration() const {
    return flags_.Has(ProjectileFlag::kGravity) ? -kGravity * K::z_unit : Vector3D(0.0f);
}

Vector3D ProjectileController::GetVelocity() const {
    return startVelocity_ + GetAcceleration() * elapsed_;
}

Point3D ProjectileController::GetPositionAt(float time) const {
    return startPosition_ + (startVelocity_ + GetAcceleration() * (0.5f * time)) * time;
}

void ProjectileController::Move() {
    if (!flags_.Has(ProjectileFlag::kStopped)) {
        Travel();
    }
}

void ProjectileController::Travel() {
    stepEnd_ = elapsed_ + TheTimeMgr->GetFloatDeltaTime();
    const Point3D origin = GetPositionAt(elapsed_);
    const Vector3D motion = GetPositionAt(stepEnd_) - origin;
    SetStep(origin, motion);

    if (const auto hit = DetectGeometryCollision(*GetTargetNode()->GetWorld())) {
        collision_ = {CollisionState::kGeometry, origin + motion * hit->param, hit->normal, hit->geometry};
        elapsed_ += (stepEnd_ - elapsed_) * hit->param;
    } else {
        collision_ = {};
        elapsed_ = stepEnd_;
    }
}

void ProjectileController::CompleteStep() {
    elapsed_ = stepEnd_;
    GetTargetNode()->SetWorldPosition(GetPositionAt(elapsed_));
}

} // namespace C4
