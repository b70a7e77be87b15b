// What a 2D character's controller says to its twins on the other machines.

#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/scene/node/Node.h"
#include "rkCode/core/camera/rkCameraManager.h"
#include "rkCode/entity/character/rkCharacterComponent.h"
#include "rkCode/entity/character/rkCharacterController.h"
#include "rkCode/entity/character/rkCharacterMessages.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/net/clock/rkTimeSync.h"
#include "rkCode/net/rkGamePlayer.h"
#include "rkCode/net/rkMessages.h"

namespace C4 {

namespace {

constexpr Milliseconds kCorpseTime = 5000;

uint8_t ToByte(Flags<Movement> movement) {
    return static_cast<uint8_t>(movement.GetBits());
}

void SpectateFrom(const Node& node) {
    if (TheCameraManager) {
        const Vector3D facing = node.GetWorldTransform().GetColumn(0);
        TheCameraManager->ActivateAt(node.GetWorldPosition(), std::atan2(facing.y, facing.x), 0.0f);
    }
}

} // namespace

std::unique_ptr<ControllerMessage> PlayerCharacter2DController::ConstructMessage(ControllerMessageType type) const {
    switch (type) {
    case kCharacterMessageMove:
        return std::make_unique<CharacterMoveMessage>(GetControllerIndex());
    case kCharacterMessageState:
        return std::make_unique<CharacterStateMessage>(GetControllerIndex());
    case kCharacterMessageKill:
        return std::make_unique<CharacterKillMessage>(GetControllerIndex());
    default:
        return Controller::ConstructMessage(type);
    }
}

void PlayerCharacter2DController::ReceiveMessage(const ControllerMessage& message) {
    switch (message.GetControllerMessageType()) {
    case kCharacterMessageMove:
        SetMovementDirection(static_cast<const CharacterMoveMessage&>(message).movementFlags);
        break;
    case kCharacterMessageState:
        ReceiveState(static_cast<const CharacterStateMessage&>(message));
        break;
    case kCharacterMessageKill:
        Die(static_cast<const CharacterKillMessage&>(message).value);
        break;
    default:
        Controller::ReceiveMessage(message);
    }
}

void PlayerCharacter2DController::SetLocalMovement(uint32_t flags, bool held) {
    localMovement_.Set(Flags<Movement>::FromBits(flags), held);
    SendInput();
}

void PlayerCharacter2DController::SendInput() const {
    const auto [direction, altitude] = aim_.GetLook();
    TheMessageMgr->SendMessage(
        kPlayerServer, ClientOrientation2DMessage(static_cast<uint8_t>(direction), altitude, ToByte(localMovement_)));
}

void PlayerCharacter2DController::SendInputWhenDue() {
    untilInput_ -= TheTimeMgr->GetDeltaTime();
    if (untilInput_ <= 0) {
        untilInput_ = untilInput_ % kInputInterval + kInputInterval;
        SendInput();
    }
}

void PlayerCharacter2DController::StopWhenInputIsOverdue() {
    if (untilTimeOut_ < 0) {
        return;
    }
    untilTimeOut_ -= TheTimeMgr->GetDeltaTime();
    if (untilTimeOut_ < 0) {
        ApplyClientUpdate({GetLookDirection(), GetLookAltitude()}, {});
    }
}

void PlayerCharacter2DController::ApplyLook(const Look& look) {
    if (!disabled_) {
        look_.BlendTo(look);
        untilTimeOut_ = kInputTimeOut;
    }
}

void PlayerCharacter2DController::ApplyClientUpdate(const Look& look, Flags<Movement> movement) {
    ApplyLook(look);
    const Flags<Movement> before = std::exchange(movement_, disabled_ ? Flags<Movement>() : movement);
    if (movement_ != before && TheMessageMgr->IsServer()) {
        CharacterMoveMessage message(GetControllerIndex());
        message.snapshot = TakeSnapshot();
        message.movementFlags = ToByte(movement_);
        TheMessageMgr->SendMessageAll(message);
    }
}

CharacterSnapshot PlayerCharacter2DController::TakeSnapshot() const {
    return {static_cast<uint32_t>(TheTimeSync->GetTime()), GetBodyPosition(), GetVelocity()};
}

// Every character's timer starts in step with the game's clock, so that the states of all fall due on the same frames
// and reach each client in one datagram. The timers then keep that step, as each adds up the same frame times.
void PlayerCharacter2DController::SendStateWhenDue() {
    const Milliseconds frameTime = TheTimeMgr->GetDeltaTime();
    if (!untilSnapshot_) {
        const int64_t before = TheTimeMgr->GetGameTime() - frameTime;
        untilSnapshot_ = kSnapshotInterval - static_cast<Milliseconds>(before % kSnapshotInterval);
    }
    *untilSnapshot_ -= frameTime;
    if (*untilSnapshot_ > 0) {
        return;
    }
    *untilSnapshot_ += kSnapshotInterval;

    CharacterStateMessage message(GetControllerIndex());
    message.snapshot = TakeSnapshot();
    message.lookAltitude = look_.GetTargetAltitude();
    message.lookDirection = static_cast<uint8_t>(GetLookDirection());
    message.movementFlags = disabled_ ? 0 : ToByte(movement_);
    message.collisions = motor_.GetCollisions();
    TheMessageMgr->SendMessageClients(message);
}

void PlayerCharacter2DController::ReceiveState(const CharacterStateMessage& message) {
    const CharacterSnapshot& snapshot = message.snapshot;
    if (std::exchange(awaitsFirstSnapshot_, false)) {
        interpolator_.Reset(snapshot.position, snapshot.time);
    } else {
        interpolator_.Add(snapshot.position, snapshot.time, static_cast<double>(TheTimeSync->GetTime()));
    }
    motor_.SetCollisions(message.collisions);
    ApplyClientUpdate({LookDirection{message.lookDirection}, message.lookAltitude},
                      Flags<Movement>::FromBits(message.movementFlags));
}

void PlayerCharacter2DController::Kill(int32_t value) {
    TheMessageMgr->SendMessageAll(CharacterKillMessage(GetControllerIndex(), value));
}

void PlayerCharacter2DController::SendDeath(const Player& player) const {
    if (death_) {
        player.SendMessage(CharacterKillMessage(GetControllerIndex(), death_->value));
    }
}

void PlayerCharacter2DController::Die(int32_t value) {
    if (death_ || !component_) {
        return;
    }
    death_ = Death{value, kCorpseTime};

    const EntityScope scope;
    const Link<Controller> self(this);
    component_->FireKillEvent(value);
    if (!self || !entity_) {
        return;
    }
    if (TheMessageMgr->IsServer() && OnGround()) {
        motor_.Stop();
    }
    // The event may have spawned the player anew, and the camera then belongs to the new character.
    LeavePlayer();
    if (entity_->IsLocal() && !GamePlayer::From(entity_->GetPlayer())->GetEntity()) {
        SpectateFrom(*GetTargetNode());
    }
    entity_->SetPlayerKey(kPlayerNone);
}

} // namespace C4
