#pragma once

#include "platform/matchmaking/Protocol.h"

namespace C4::matchmaking {

/// One request on its way: sent again while no answer comes, and at once with the cookie when it is challenged.
class Exchange {
public:
    static constexpr Duration kRetryInterval{500};
    static constexpr int kMaxSends = 5;

    /// `request` is a body that derives from `Request`.
    Exchange(const NetworkAddress& peer, Body request);

    /// Sends the request if that is due. False once the last try has gone unanswered.
    bool Send(const Socket& socket, Time now);

    /// Whether `packet` is the peer's answer. A challenge is not, but makes the request due.
    bool Accept(const NetworkAddress& from, const Packet& packet);

    Cookie GetCookie() { return packet_.GetRequest()->cookie; }
    Time GetLastSendTime() const { return lastSend_; }

private:
    NetworkAddress peer_;
    Packet packet_;
    Time lastSend_;
    int sendCount_ = 0;
    bool due_ = true;
};

} // namespace C4::matchmaking
