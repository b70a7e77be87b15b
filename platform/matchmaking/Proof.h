#pragma once

#include "platform/matchmaking/Protocol.h"

#include <array>

namespace C4::matchmaking {

GameId MakeGameId(std::string_view gameName, std::string_view secretKey);

/// A number that no outsider can guess.
uint64_t MakeRandomToken();

/// Makes senders prove that they receive at their address, without remembering anything about them. Until they have,
/// all they get is a challenge, so a forged sender address gains nothing.
class Challenger {
public:
    /// A cookie is good for at least this long, and for at most twice that.
    static constexpr std::chrono::seconds kCookiePeriod{60};

    Challenge MakeChallenge(const NetworkAddress& address, Time now) const {
        return {MakeCookie(address, now), instance_};
    }
    Cookie MakeCookie(const NetworkAddress& address, Time now) const;
    bool IsProof(Cookie cookie, const NetworkAddress& address, Time now) const;

private:
    std::array<uint64_t, 2> secret_{MakeRandomToken(), MakeRandomToken()};
    uint64_t instance_ = MakeRandomToken();
};

} // namespace C4::matchmaking
