#include "rkCode/entity/rkComponent.h"

#include "platform/engine/network/MessageMgr.h"
#include "rkCode/entity/message/rkComponentMessages.h"
#include "rkCode/entity/rkComponentController.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/entity/rkEntityMgr.h"

namespace C4 {

Component::Component(ComponentType type, ComponentEntity* owner) : type_(type), owner_(owner) {}

Component::~Component() = default;

void Component::Initialize() {
    TheEntityMgr->Start();
}

void Component::Cleanup() {
    TheEntityMgr->Stop();
}

bool Component::IsLive() const {
    return owner_ && !retired_ && owner_->GetController();
}

Model* Component::GetModel() const {
    return IsLive() ? owner_->GetModel() : nullptr;
}

ComponentController* Component::GetController() const {
    return IsLive() ? owner_->GetController() : nullptr;
}

int Component::GetControllerIndex() const {
    return IsLive() ? GetController()->GetControllerIndex() : Controller::kNoIndex;
}

Player* Component::GetPlayer() const {
    return owner_ ? owner_->GetPlayer() : nullptr;
}

PlayerKey Component::GetPlayerKey() const {
    return owner_ ? owner_->GetEntityPlayerId() : kPlayerNone;
}

bool Component::IsOwnedByLocalPlayer() const {
    return owner_ && owner_->IsLocal();
}

bool Component::IsOwnedByBot() const {
    return TheMessageMgr->IsServer() && MessageMgr::IsBot(GetPlayer());
}

bool Component::AppliesTo(const ComponentEntity& entity) const {
    // Where there is no local player, an entity without a player counts as local.
    const bool local = entity.GetPlayer() == TheMessageMgr->GetLocalPlayer();
    return (!serverOnly_ || TheMessageMgr->IsServer()) && (!localOnly_ || local);
}

std::unique_ptr<ComponentDefinitionMessage> Component::ConstructDefinitionMessage(ComponentMessageId) const {
    return nullptr;
}

std::unique_ptr<ComponentMessage> Component::ConstructMessage(ComponentMessageId) const {
    return nullptr;
}

void Component::SendMessageAll(const ComponentMessage& message) {
    if (GetControllerIndex() != Controller::kNoIndex) {
        TheMessageMgr->SendMessageAll(message);
    } else if (IsLive()) {
        GetController()->ReceiveComponentMessage(message);
    }
}

void Component::SendMessage(PlayerKey key, const ComponentMessage& message) {
    const Player* localPlayer = TheMessageMgr->GetLocalPlayer();
    if (GetControllerIndex() != Controller::kNoIndex) {
        TheMessageMgr->SendMessage(key, message);
    } else if (IsLive() && (key == kPlayerSelf || (localPlayer && key == localPlayer->GetPlayerKey()))) {
        GetController()->ReceiveComponentMessage(message);
    }
}

ScriptCallback Component::FindOwnerEvent(std::string_view name, bool report) const {
    ScriptCallback event;
    if (owner_) {
        FindScriptCallback(*owner_, event, name, report);
    }
    return event;
}

Node* Component::AttachHelperNode(Node& super, std::unique_ptr<Node> node) {
    node->SetNodeFlags(kRuntimeNodeFlags);
    Node* helper = super.AppendSubnode(std::move(node));
    helperNodes_.emplace_back(helper);
    helper->Preprocess();
    return helper;
}

void Component::DestroyHelperNodes() {
    for (const Link<Node>& helper : helperNodes_) {
        if (helper) {
            helper->Destroy();
        }
    }
}

void Component::Retire() {
    retired_ = true;
    ClearLinks();
}

} // namespace C4
