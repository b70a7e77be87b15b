#include "rkCode/entity/weapon/rkWeaponHolderComponent.h"

#include "platform/engine/base/TimeMgr.h"
#include "rkCode/entity/message/rkComponentMessages.h"
#include "rkCode/entity/rkEntityMgr.h"
#include "rkCode/net/rkMessages.h"

#include <algorithm>

namespace C4 {

namespace {

struct WeaponHolderMessage : StreamedMessage<WeaponHolderMessage, ComponentMessage> {
    WeaponHolderMessage(const Component& holder, ComponentMessageId id, int32_t countOrFlag = 0, WeaponId weaponId = 0)
        : StreamedMessage(holder, id), value(countOrFlag), weapon(weaponId) {}

    void Fields(auto& stream) { stream(value, weapon); }

    int32_t value;
    WeaponId weapon;
};

/// The start or the stop of an attack. Nobody looks at its fields.
struct WeaponHolderStateMessage : StreamedMessage<WeaponHolderStateMessage, ComponentMessage> {
    using StreamedMessage::StreamedMessage;

    void Fields(auto& stream) { stream(first, second); }

    uint32_t first = 0;
    uint8_t second = 0;
};

int32_t AmmoOf(const WeaponSlot* slot) {
    return slot ? slot->ammo : WeaponHolder2Component::kUnknownAmmo;
}

} // namespace

WeaponHolder2Component::WeaponHolder2Component(ComponentEntity* owner)
    : Component(kType, owner), local_(MakeAnnouncer(false)), server_(MakeAnnouncer(true)),
      syncAmmo_(FindOwnerEvent("SyncAmmo")), syncCollect_(FindOwnerEvent("SyncCollect")),
      syncWeapon_(FindOwnerEvent("SyncWeapon")), dropWeapon_(FindOwnerEvent("DropWeapon")),
      attackWeapon_(FindOwnerEvent("AttackWeapon")) {
    if (owner && TheMessageMgr->IsServer()) {
        server_.Fill(TheEntityMgr->GetWeaponTypes());
    }
    if (IsOwnedByLocalPlayer() || IsOwnedByBot()) {
        local_.Fill(TheEntityMgr->GetWeaponTypes());
    }
}

std::unique_ptr<Component> WeaponHolder2Component::Clone(ComponentEntity& owner) const {
    return std::make_unique<WeaponHolder2Component>(&owner);
}

WeaponInventory::Listener WeaponHolder2Component::MakeAnnouncer(bool server) {
    return [this, server](WeaponAction action, WeaponId weapon) {
        const MessageId id = action == WeaponAction::kAttack ? kWeaponHolderMessageAttack
                             : action == WeaponAction::kDrop ? kWeaponHolderMessageDrop
                                                             : kWeaponHolderMessageWeapon;
        const WeaponHolderMessage message(*this, id, server, weapon);
        if (server && action != WeaponAction::kDrop) {
            SendMessageAll(message);
        } else {
            SendMessage(kPlayerSelf, message);
        }
    };
}

void WeaponHolder2Component::SendToOwner(MessageId id, int32_t value, WeaponId weapon) {
    if (GetPlayer()) {
        SendMessage(GetPlayerKey(), WeaponHolderMessage(*this, id, value, weapon));
    }
}

void WeaponHolder2Component::SetCollect(WeaponId weapon, bool collected) {
    if (WeaponSlot* slot = server_.FindSlot(weapon); slot && !slot->collected) {
        slot->collected = collected;
        SendToOwner(kWeaponHolderMessageCollect, collected, weapon);
    }
}

bool WeaponHolder2Component::GetCollect(WeaponId weapon) {
    const WeaponSlot* slot = server_.FindSlot(weapon);
    return slot && slot->collected;
}

void WeaponHolder2Component::SetWeapon(WeaponId weapon) {
    server_.SetWeapon(weapon);
    SendMessageAll(WeaponHolderMessage(*this, kWeaponHolderMessageWeapon, true, weapon));
}

void WeaponHolder2Component::SetAmmo(WeaponId weapon, int32_t count) {
    if (WeaponSlot* slot = server_.FindSlot(weapon)) {
        slot->ammo = std::min(count, slot->GetValue(kWeaponMaxAmmo));
        SendToOwner(kWeaponHolderMessageAmmo, slot->ammo, weapon);
    }
}

int32_t WeaponHolder2Component::GetAmmo(WeaponId weapon) {
    return AmmoOf(server_.FindSlot(weapon));
}

int32_t WeaponHolder2Component::GetLocalAmmo(WeaponId weapon) {
    return AmmoOf(local_.FindSlot(weapon));
}

int32_t WeaponHolder2Component::GetMaxAmmo(WeaponId weapon) const {
    const WeaponType* type = TheEntityMgr->GetWeaponTypes().Find(weapon);
    return type ? type->definition.Get(kWeaponMaxAmmo) : kUnknownAmmo;
}

void WeaponHolder2Component::BeginAttack2D() {
    if (IsOwnedByBot()) {
        DoBeginAttack2D();
    }
}

void WeaponHolder2Component::EndAttack2D() {
    if (IsOwnedByBot()) {
        DoEndAttack2D();
    }
}

void WeaponHolder2Component::Disable() {
    if (TheMessageMgr->IsServer()) {
        server_.Reset();
    }
    if (IsOwnedByLocalPlayer()) {
        local_.Reset();
        attackMode_ = AttackMode::kNone;
    }
}

void WeaponHolder2Component::BeginLocalAttack2D() {
    BeginLocalAttack(AttackMode::k2D);
}

void WeaponHolder2Component::BeginLocalAttack3D() {
    BeginLocalAttack(AttackMode::k3D);
}

void WeaponHolder2Component::BeginLocalAttack(AttackMode mode) {
    if (IsOwnedByLocalPlayer()) {
        attackMode_ = mode;
    }
}

void WeaponHolder2Component::EndLocalAttack2D() {
    EndLocalAttack(ClientAttack2DMessage(kMessageClientEndAttack2D));
}

void WeaponHolder2Component::EndLocalAttack3D() {
    EndLocalAttack(ClientAttack3DMessage(kMessageClientEndAttack3D));
}

void WeaponHolder2Component::EndLocalAttack(const Message& request) {
    if (IsOwnedByLocalPlayer()) {
        TheMessageMgr->SendMessage(kPlayerServer, request);
        local_.PushState(WeaponAction::kIdle);
        attackMode_ = AttackMode::kNone;
    }
}

bool WeaponHolder2Component::SetLocalWeapon(WeaponId weapon) {
    Request(kWeaponHolderMessageRequestSelect, WeaponAction::kSelect, weapon);
    return true;
}

void WeaponHolder2Component::LocalDrop(WeaponId weapon) {
    Request(kWeaponHolderMessageRequestDrop, WeaponAction::kDrop, weapon);
}

/// Asks the server for an action, and does not wait for it.
void WeaponHolder2Component::Request(MessageId id, WeaponAction action, WeaponId weapon) {
    if (IsOwnedByLocalPlayer()) {
        SendMessage(kPlayerServer, WeaponHolderMessage(*this, id, 0, weapon));
        local_.PushState(action, weapon);
    }
}

void WeaponHolder2Component::Move() {
    if (TheMessageMgr->IsServer()) {
        server_.Update(TheTimeMgr->GetDeltaTime());
    }
    if (IsOwnedByLocalPlayer()) {
        local_.Update(TheTimeMgr->GetDeltaTime());
        RenewLocalAttack();
    }
}

/// While the trigger is held, an attack begins whenever there is nothing else to do.
void WeaponHolder2Component::RenewLocalAttack() {
    const bool idle = local_.GetAction().value_or(WeaponAction::kIdle) == WeaponAction::kIdle;
    if (attackMode_ == AttackMode::kNone || !idle || !IsLive()) {
        return;
    }
    if (attackMode_ == AttackMode::k2D) {
        TheMessageMgr->SendMessage(kPlayerServer, ClientAttack2DMessage(kMessageClientBeginAttack2D));
    } else {
        TheMessageMgr->SendMessage(kPlayerServer, ClientAttack3DMessage(kMessageClientBeginAttack3D));
    }
    local_.PushState(WeaponAction::kAttack);
}

std::unique_ptr<ComponentMessage> WeaponHolder2Component::ConstructMessage(ComponentMessageId id) const {
    if (id == kWeaponHolderMessageStartAttack || id == kWeaponHolderMessageStopAttack) {
        return std::make_unique<WeaponHolderStateMessage>(*this, id);
    }
    const bool known = id <= kWeaponHolderMessageRequestDrop && id != kWeaponHolderMessageDrop;
    return known ? std::make_unique<WeaponHolderMessage>(*this, id) : nullptr;
}

void WeaponHolder2Component::ReceiveMessage(const ComponentMessage& message) {
    if (message.GetId() == kWeaponHolderMessageStartAttack) {
        DoBeginAttack2D();
    } else if (message.GetId() == kWeaponHolderMessageStopAttack) {
        DoEndAttack2D();
    } else {
        const auto& body = static_cast<const WeaponHolderMessage&>(message);
        ReceiveWeaponMessage(body.GetId(), body.value, body.weapon);
    }
}

/// Unlike other events, these go on after a script error.
void WeaponHolder2Component::ReceiveWeaponMessage(ComponentMessageId id, int32_t value, WeaponId weapon) {
    const bool flag = value != 0;
    switch (id) {
    case kWeaponHolderMessageAmmo:
        if (WeaponSlot* slot = local_.FindSlot(weapon)) {
            slot->ammo = value;
            syncAmmo_.Call(weapon, value);
        }
        break;
    case kWeaponHolderMessageCollect:
        if (WeaponSlot* slot = local_.FindSlot(weapon)) {
            slot->collected = flag;
            syncCollect_.Call(weapon, flag);
        }
        break;
    case kWeaponHolderMessageWeapon:
        if (IsOwnedByLocalPlayer() && !local_.GetAction()) {
            local_.SetWeapon(weapon);
        }
        syncWeapon_.Call(weapon, flag);
        break;
    case kWeaponHolderMessageDrop:
        dropWeapon_.Call(weapon, flag);
        break;
    case kWeaponHolderMessageAttack:
        attackWeapon_.Call(weapon, flag);
        break;
    case kWeaponHolderMessageRequestSelect:
        server_.PushState(WeaponAction::kSelect, weapon);
        break;
    case kWeaponHolderMessageRequestDrop:
        server_.PushState(WeaponAction::kDrop, weapon);
        break;
    default:
        break;
    }
}

void WeaponHolder2Component::SendInitialStateMessages(Player* player) const {
    if (GetWeapon() != kNoWeapon && GetControllerIndex() != Controller::kNoIndex) {
        player->SendMessage(WeaponHolderMessage(*this, kWeaponHolderMessageWeapon, true, GetWeapon()));
    }
}

} // namespace C4
