#include "platform/engine/network/Player.h"

#include "platform/engine/network/MessageMgr.h"

#include <algorithm>

namespace C4 {

bool TypingPace::Take(Clock::time_point now) {
    busyUntil_ = std::max(busyUntil_, now);
    if (busyUntil_ - now >= kInterval * kBurst) {
        return false;
    }
    busyUntil_ += kInterval;
    return true;
}

Player* Player::Next() const {
    return TheMessageMgr->GetPlayerAfter(key_);
}

void Player::SendMessage(const Message& message) const {
    TheMessageMgr->SendMessage(key_, message);
}

} // namespace C4
