#include "rkCode/entity/weapon/rkProjectileMover.h"

#include "platform/engine/base/TimeMgr.h"
#include "rkCode/entity/component/rkHitboxComponent.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/entity/weapon/rkProjectileComponent.h"
#include "rkCode/net/rkGamePlayer.h"

#include <cmath>

namespace C4 {

namespace {

constexpr float kSpinRate = 0.013f; // rad/ms

// The shares of its speed that a bounce leaves, along the surface and away from it.
constexpr float kTangentDamping = 0.9f;
constexpr float kNormalDamping = 0.7f;

// A projectile comes to rest on a floor that it leaves slowly enough.
constexpr float kFloorNormalZ = 0.8f;
constexpr float kRestRiseSpeed = 0.0015f;
constexpr float kRestSquaredSlideSpeed = 0.0002f;

/// Axes whose z lies along the velocity, and whose x is level.
Matrix3D HeadingOf(const Vector3D& velocity) {
    const Vector3D forward = glm::normalize(velocity);
    const Vector3D side = NormalizeOr(glm::cross(forward, K::z_unit), K::x_unit);
    return {side, glm::cross(forward, side), forward};
}

} // namespace

std::optional<Vector3D> CalculateBounce(const Vector3D& velocity, const Vector3D& normal) {
    const Vector3D inward = normal * glm::dot(velocity, normal);
    const Vector3D slide = kTangentDamping * (velocity - inward);
    const Vector3D bounced = slide - kNormalDamping * inward;
    const bool rests = normal.z > kFloorNormalZ && bounced.z >= 0.0f && bounced.z < kRestRiseSpeed &&
                       glm::dot(slide, slide) < kRestSquaredSlideSpeed;
    return rests ? std::nullopt : std::optional(bounced);
}

ProjectileMover::ProjectileMover(ProjectileComponent& component, int index, const Point3D& position,
                                 const Vector3D& velocity)
    : ProjectileController(kType, kRadius, position, velocity), component_(&component), entity_(component.GetOwner()) {
    SetControllerIndex(index);
    if (index == kNoIndex) {
        SetControllerFlags(ControllerFlag::kLocal);
    }
    if (GetValue(kProjectileGravity) != 0) {
        SetProjectileFlags(ProjectileFlag::kGravity);
    }
}

bool ProjectileMover::Decides() const {
    return TheMessageMgr->IsServer() || GetControllerIndex() == kNoIndex;
}

int32_t ProjectileMover::GetValue(int index) const {
    return component_->GetProjectileDefinition().Get(index);
}

void ProjectileMover::Broadcast(const ControllerMessage& message) {
    if (GetControllerIndex() == kNoIndex) {
        ReceiveMessage(message);
    } else {
        TheMessageMgr->SendMessageAll(message);
    }
}

void ProjectileMover::Preprocess() {
    ProjectileController::Preprocess();
    UpdateOrientation();
}

void ProjectileMover::Move() {
    if (!component_) {
        return;
    }
    const Link<ProjectileMover> self(this);
    ProjectileController::Move();
    if (!self || !component_ || !Decides()) {
        return;
    }
    age_ += TheTimeMgr->GetDeltaTime();
    if (age_ > GetValue(kProjectileLifetime)) {
        component_->Expire({GetTargetNode()->GetWorldPosition(), GetStartPosition()});
    }
}

std::optional<CollisionData> ProjectileMover::DetectGeometryCollision(World& world) {
    const GamePlayer* shooter = GamePlayer::From(component_->GetPlayer());
    const HitboxBypass bypass(shooter ? shooter->GetEntity() : nullptr);
    return ProjectileController::DetectGeometryCollision(world);
}

void ProjectileMover::Travel() {
    ProjectileController::Travel();
    if (GetCollision().state == CollisionState::kNone) {
        Advance();
    } else if (Decides()) {
        HandleCollision(GetCollision());
    }
}

void ProjectileMover::Advance() {
    CompleteStep();
    UpdateOrientation();
}

void ProjectileMover::HandleCollision(const ProjectileCollision& collision) {
    const PositionData flight{collision.position, GetStartPosition()};
    if (const auto* box = collision.node->GetProperty<HitboxProperty>()) {
        if (box->GetHitbox()->GetPlayerKey() == component_->GetPlayerKey()) {
            Advance();
        } else {
            component_->HitPlayer(flight, *box);
        }
    } else if (GetValue(kProjectileBounce) != 0) {
        Bounce(collision);
    } else {
        component_->HitGeometry(flight);
    }
}

void ProjectileMover::Bounce(const ProjectileCollision& collision) {
    if (const std::optional<Vector3D> velocity = CalculateBounce(GetVelocity(), collision.normal)) {
        Broadcast(ProjectileBounceMessage(GetControllerIndex(), collision.position, *velocity));
    } else {
        const auto randomByte = static_cast<uint8_t>(Math::Random(UINT8_MAX + 1));
        Broadcast(ProjectileStopMessage(GetControllerIndex(), collision.position, randomByte));
    }
}

void ProjectileMover::UpdateOrientation() {
    const bool follows = GetValue(kProjectileTransform) != 0;
    const bool spins = GetValue(kProjectileRotation) != 0;
    if (!follows && !spins) {
        return;
    }
    Matrix3D axes(1.0f);
    if (follows) {
        if (const Vector3D velocity = GetVelocity(); std::isnormal(glm::dot(velocity, velocity))) {
            heading_ = HeadingOf(velocity);
        }
        axes = heading_;
    }
    if (spins) {
        spinAngle_ = std::fmod(spinAngle_ + TheTimeMgr->GetFloatDeltaTime() * kSpinRate, K::two_pi);
        axes *= Transform4D::Rotation(spinAngle_, K::z_unit).GetMatrix3D();
    }
    GetTargetNode()->SetWorldMatrix3D(axes);
}

std::unique_ptr<ControllerMessage> ProjectileMover::ConstructMessage(uint8_t type) const {
    switch (type) {
    case kProjectileMessageDestroy:
    case kProjectileMessageHitGeometry:
    case kProjectileMessageHitPlayer:
    case kProjectileMessageSplashDamage:
        return std::make_unique<ProjectileImpactMessage>(type, GetControllerIndex());
    case kProjectileMessageBounce:
        return std::make_unique<ProjectileBounceMessage>(GetControllerIndex());
    case kProjectileMessageStop:
        return std::make_unique<ProjectileStopMessage>(GetControllerIndex());
    default:
        return ProjectileController::ConstructMessage(type);
    }
}

void ProjectileMover::ReceiveMessage(const ControllerMessage& message) {
    const ControllerMessageType type = message.GetControllerMessageType();
    if (type <= kProjectileMessageSplashDamage) {
        ReceiveImpact(static_cast<const ProjectileImpactMessage&>(message));
    } else if (type == kProjectileMessageBounce) {
        const auto& bounce = static_cast<const ProjectileBounceMessage&>(message);
        Relaunch(bounce.position, bounce.velocity, false);
    } else if (type == kProjectileMessageStop) {
        Relaunch(static_cast<const ProjectileStopMessage&>(message).position, Vector3D(0.0f), true);
    } else {
        ProjectileController::ReceiveMessage(message);
    }
}

void ProjectileMover::Relaunch(const Point3D& position, const Vector3D& velocity, bool stopped) {
    if (!component_) {
        return;
    }
    Launch(position, velocity);
    Flags<ProjectileFlag> flags = GetProjectileFlags();
    flags.Set(ProjectileFlag::kStopped, stopped);
    SetProjectileFlags(flags);
}

void ProjectileMover::ReceiveImpact(const ProjectileImpactMessage& message) {
    const EntityScope scope;
    ComponentEntity* entity = entity_; // The event may destroy this mover.
    if (component_) {
        component_->FireEvent(message);
    }
    if (message.GetControllerMessageType() != kProjectileMessageSplashDamage) {
        ComponentEntity::Destroy(entity);
    }
}

} // namespace C4
