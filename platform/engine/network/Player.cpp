#include "platform/engine/network/Player.h"

#include "platform/engine/network/MessageMgr.h"

namespace C4 {

Player* Player::Next() const {
    return TheMessageMgr->GetPlayerAfter(key_);
}

void Player::SendMessage(const Message& message) const {
    TheMessageMgr->SendMessage(key_, message);
}

} // namespace C4
