#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/base/container/Link.h"
#include "platform/engine/network/NetworkAddress.h"

namespace C4 {

class Message;

/// A player's number, the same on every machine. Clients count up from 1 and bots down from `kPlayerFirstBot`.
using PlayerKey = int32_t;

inline constexpr PlayerKey kPlayerNone = 0;    ///< No player has it.
inline constexpr PlayerKey kPlayerServer = -1; ///< The host's own player, on a dedicated server too.
inline constexpr PlayerKey kPlayerSelf = -2;   ///< Only an addressee: the machine that sends.
inline constexpr PlayerKey kPlayerFirstBot = -11;

/// One participant of the running game, as this machine knows it. The message manager owns it and deletes it when
/// the player leaves or the game ends, which any script callback can bring about: hold it by a `Link`.
class Player : public LinkTarget {
public:
    explicit Player(PlayerKey key) : key_(key) {}
    virtual ~Player() = default;

    PlayerKey GetPlayerKey() const { return key_; }
    const String& GetPlayerName() const { return name_; }
    /// Known for the far end of a connection only: on the server for each client, on a client for the server.
    const NetworkAddress& GetNetworkAddress() const { return address_; }

    /// The player with the next higher key; null after the last.
    Player* Next() const;

    /// See `MessageMgr::SendMessage`.
    void SendMessage(const Message& message) const;

private:
    friend class MessageMgr;

    PlayerKey key_;
    String name_;
    NetworkAddress address_;
    bool initialized_ = false; ///< Server: has been sent the state of the game.
};

} // namespace C4
