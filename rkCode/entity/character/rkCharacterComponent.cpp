#include "rkCode/entity/character/rkCharacterComponent.h"

#include "platform/engine/scene/node/Model.h"
#include "platform/engine/scene/node/Zone.h"
#include "platform/engine/sound/SoundMgr.h"
#include "rkCode/core/camera/rkCameraManager.h"
#include "rkCode/entity/component/rkAttachableComponent.h"
#include "rkCode/entity/rkComponentController.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/net/rkGamePlayer.h"

namespace C4 {

PlayerCharacter2DComponent::PlayerCharacter2DComponent(float width, float height, ComponentEntity* owner)
    : Component(kType, owner), size_{width, height}, killEvent_(FindOwnerEvent("KillEvent")) {}

std::unique_ptr<Component> PlayerCharacter2DComponent::Clone(ComponentEntity& owner) const {
    const int controllerIndex = owner.GetController()->NextControllerIndex();
    if (controllerIndex == Controller::kNoIndex) {
        return nullptr;
    }
    auto clone = std::make_unique<PlayerCharacter2DComponent>(size_.width, size_.height, &owner);
    clone->BuildCharacter(controllerIndex);
    clone->HandToPlayer();
    return clone;
}

void PlayerCharacter2DComponent::BuildCharacter(int controllerIndex) {
    auto controller = std::make_unique<PlayerCharacter2DController>(size_, *this);
    controller->SetControllerIndex(controllerIndex);
    character_ = controller.get();

    Model& carrier = *GetModel()->GetOwningZone()->AppendSubnode(std::make_unique<Model>());
    carrier.SetNodeFlags(NodeFlag::kNonpersistent);
    carrier.SetWorldPosition(GetModel()->GetWorldPosition());
    carrier.SetController(std::move(controller));
    carrier.Preprocess();
    GetOwner()->MountOn(carrier);
}

void PlayerCharacter2DComponent::HandToPlayer() const {
    if (GamePlayer* player = GamePlayer::From(GetPlayer())) {
        player->SetEntity(GetOwner());
    }
    if (IsOwnedByLocalPlayer()) {
        if (TheCameraManager) {
            TheCameraManager->FollowNode(character_->GetTargetNode());
        }
        TheSoundMgr->SetListener(character_->GetListenerNode());
    }
}

void PlayerCharacter2DComponent::ApplyClientUpdate(float lookAltitude, uint8_t lookDirection,
                                                   uint8_t movementFlags) const {
    if (character_) {
        character_->ApplyClientUpdate({LookDirection{lookDirection}, lookAltitude},
                                      Flags<Movement>::FromBits(movementFlags));
    }
}

void PlayerCharacter2DComponent::PrepareRemoval() {
    if (character_) {
        character_->LeavePlayer();
    }
    if (auto* attachable = GetOwner()->FindComponent<AttachableComponent>()) {
        attachable->DetachAll();
    }
}

void PlayerCharacter2DComponent::SendInitialStateMessages(Player* player) const {
    if (character_) {
        character_->SendDeath(*player);
    }
}

} // namespace C4
