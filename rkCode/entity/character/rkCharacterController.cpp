#include "rkCode/entity/character/rkCharacterController.h"

#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/scene/node/Camera.h"
#include "platform/engine/scene/node/Model.h"
#include "platform/engine/sound/SoundMgr.h"
#include "rkCode/entity/character/rkCharacterComponent.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/entity/world/rkGameWorld.h"
#include "rkCode/entity/world/rkPhysicsManager.h"
#include "rkCode/net/clock/rkTimeSync.h"
#include "rkCode/net/rkGamePlayer.h"

namespace C4 {

namespace {

constexpr float kRadiusPerWidth = 0.75f;
constexpr float kCapsuleHeightPerHeight = 0.5f;
constexpr float kSkinWidth = 0.1f;
constexpr float kStepOffset = 0.33f;
constexpr float kSlopeLimit = 0.5f; // cos 60°
constexpr float kSpawnHeight = 1.5f;
constexpr float kEarHeight = 1.5f;
constexpr float kTriggerReach = 1.5f; // Radii

} // namespace

PlayerCharacter2DController::PlayerCharacter2DController(const CharacterSize& size,
                                                         PlayerCharacter2DComponent& component)
    : Controller(kType), component_(&component), entity_(component.GetOwner()),
      local_(component.IsOwnedByLocalPlayer()), body_{.radius = kRadiusPerWidth * size.width,
                                                      .height = kCapsuleHeightPerHeight * size.height,
                                                      .skinWidth = kSkinWidth,
                                                      .stepOffset = kStepOffset,
                                                      .slopeLimit = kSlopeLimit,
                                                      .blockedBy = 1u << kSceneryGroup} {}

PlayerCharacter2DController::~PlayerCharacter2DController() {
    if (capsule_) {
        world_->ReleaseCharacterController(capsule_);
    }
}

void PlayerCharacter2DController::Preprocess() {
    Controller::Preprocess();
    Node& model = *GetTargetNode();
    listener_ = model.AppendSubnode(std::make_unique<Node>());
    listener_->SetNodePosition(K::z_unit * kEarHeight);
    listener_->Preprocess();

    world_ = GameWorld::From(model.GetWorld());
    if (world_ && TheMessageMgr->IsServer()) {
        body_.position = model.GetWorldPosition() + K::z_unit * kSpawnHeight;
        capsule_ = world_->CreateCharacterController(body_);
    }
    interpolator_.Reset(model.GetWorldPosition(), static_cast<double>(TheTimeSync->GetTime()));
    awaitsFirstSnapshot_ = !TheTimeSync->IsSynchronized();
}

void PlayerCharacter2DController::Move() {
    if (!entity_ || !entity_->GetModel()) {
        GetTargetNode()->Destroy();
    } else if (death_) {
        MoveDead();
    } else if (component_) {
        MoveAlive();
    } else {
        // The entity lives on without its character, and so does the model that it rides on.
        LeavePlayer();
        GetTargetNode()->SetController(nullptr);
    }
}

void PlayerCharacter2DController::MoveAlive() {
    const float frameTime = TheTimeMgr->GetFloatDeltaTime();
    if (local_) {
        UpdateLocalInput();
    } else if (TheMessageMgr->IsServer()) {
        StopWhenInputIsOverdue();
    }
    if (!disabled_) {
        look_.Advance(frameTime);
    }
    Face(local_ ? GetLocalLookDirection() : GetLookDirection());
    if (capsule_) {
        motor_.Drive(local_ ? localMovement_ : movement_, frameTime);
    }
    MoveBody();
}

void PlayerCharacter2DController::MoveDead() {
    death_->timeLeft -= TheTimeMgr->GetDeltaTime();
    if (death_->timeLeft < 0) {
        ComponentEntity::Destroy(entity_);
        return;
    }
    if (capsule_) {
        motor_.Fall(TheTimeMgr->GetFloatDeltaTime());
    }
    MoveBody();
}

void PlayerCharacter2DController::UpdateLocalInput() {
    const Node& model = *GetTargetNode();
    if (const FrustumCamera* camera = model.GetWorld()->GetCamera()) {
        aim_.Update(*camera, model.GetWorldPosition());
    }
    if (TheMessageMgr->IsServer()) {
        ApplyLook(aim_.GetLook());
    } else {
        SendInputWhenDue();
    }
    TheSoundMgr->SetListenerVelocity(motor_.GetVelocity() * K::seconds);
}

void PlayerCharacter2DController::Face(LookDirection direction) {
    const float side = direction == LookDirection::kRight ? 1.0f : -1.0f;
    GetTargetNode()->SetWorldMatrix3D({K::x_unit * side, K::y_unit * side, K::z_unit});
    // The same turn again undoes the first, so that left stays left to the ear.
    listener_->SetNodeMatrix3D(GetTargetNode()->GetNodeTransform().GetMatrix3D());
}

void PlayerCharacter2DController::MoveBody() {
    const Vector3D displacement = motor_.Advance(TheTimeMgr->GetFloatDeltaTime());
    if (!TheMessageMgr->IsServer()) {
        const Point3D shown = interpolator_.ValueAt(static_cast<double>(TheTimeSync->GetTime()));
        GetTargetNode()->SetWorldPosition(shown - GetBodyOffset());
    } else if (!capsule_ || SimulateBody(displacement)) {
        SendStateWhenDue();
        GetTargetNode()->SetWorldPosition(GetBodyPosition() - GetBodyOffset());
    }
}

bool PlayerCharacter2DController::SimulateBody(const Vector3D& displacement) {
    const Point3D from = capsule_->GetPosition();
    const CharacterMotor::Collisions collisions = capsule_->Move(displacement);
    if (death_) {
        motor_.Settle(collisions);
        return true;
    }
    motor_.Collide(collisions);

    const Link<Controller> self(this);
    if (std::exchange(movedBefore_, true)) {
        world_->ActivateTriggers(from, capsule_->GetPosition(), kTriggerReach * body_.radius, entity_->GetModel());
    }
    return self != nullptr;
}

Vector3D PlayerCharacter2DController::GetBodyOffset() const {
    return K::z_unit * (body_.height + body_.radius / 2 - body_.skinWidth);
}

Point3D PlayerCharacter2DController::GetBodyPosition() const {
    return capsule_ ? capsule_->GetPosition() : GetTargetNode()->GetWorldPosition() + GetBodyOffset();
}

float PlayerCharacter2DController::GetLookAltitude() const {
    return component_ && component_->IsOwnedByBot() ? look_.GetTargetAltitude() : look_.GetShownAltitude();
}

void PlayerCharacter2DController::Push(const Vector3D& direction, float strength) {
    const Vector3D force = NormalizeOr({direction.x, 0.0f, direction.z}, Vector3D(0.0f)) * strength;
    if (IsFinite(force)) {
        motor_.Push(force);
    }
}

void PlayerCharacter2DController::LeavePlayer() {
    GamePlayer* player = entity_ ? GamePlayer::From(entity_->GetPlayer()) : nullptr;
    if (player && player->GetEntity() == entity_) {
        player->SetEntity(nullptr);
    }
}

} // namespace C4
