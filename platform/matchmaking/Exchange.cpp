#include "platform/matchmaking/Exchange.h"

#include "platform/matchmaking/Proof.h"

namespace C4::matchmaking {

Exchange::Exchange(const NetworkAddress& peer, Body request)
    : peer_(peer), packet_{MakeRandomToken(), std::move(request)} {}

bool Exchange::Send(const Socket& socket, Time now) {
    if (!due_ && now - lastSend_ < kRetryInterval) {
        return true;
    }
    if (sendCount_ == kMaxSends) {
        return false;
    }
    socket.Send(peer_, Encode(packet_));
    lastSend_ = now;
    ++sendCount_;
    due_ = false;
    return true;
}

bool Exchange::Accept(const NetworkAddress& from, const Packet& packet) {
    if (from != peer_ || packet.ticket != packet_.ticket) {
        return false;
    }
    const auto* challenge = std::get_if<Challenge>(&packet.body);
    // A peer that has stalled challenges every try at once; only the first of those is news.
    if (challenge && challenge->cookie != GetCookie()) {
        packet_.GetRequest()->cookie = challenge->cookie;
        due_ = true;
    }
    return !challenge;
}

} // namespace C4::matchmaking
