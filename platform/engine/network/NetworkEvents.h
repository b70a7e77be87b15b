#pragma once

#include <cstdint>

// What the message manager tells the application. Scripts and logs see the numbers, so they are fixed.

namespace C4 {

enum class ConnectionEvent {
    kQueryReceived,  ///< Somebody asked whether a game is running here.
    kAttemptFailed,  ///< Client: `MessageMgr::Connect` failed; comes with a `ConnectFailure`.
    kClientOpened,   ///< Server: a client connected. Its player event follows.
    kServerAccepted, ///< Client: connected; the local player exists.
    kServerClosed,
    kClientClosed,
    kServerTimedOut,
    kClientTimedOut,
};

enum class ConnectFailure : uint8_t { kTimeout, kWrongProtocol, kNotServer, kServerFull };

enum class PlayerEvent {
    kConnected,    ///< Every machine: another player has joined, or was there when this machine joined.
    kDisconnected, ///< Every machine: the player is deleted when the handler returns.
    kTimedOut,     ///< As `kDisconnected`.
    kInitialized,  ///< Server: the player has loaded the world and has been sent its state.
    kChatReceived, ///< Every machine; the text is the line.
    kRenamed,      ///< Every machine; the text is the new name, which the player takes when the handler returns.
};

enum class GameEvent {
    kSynchronized, ///< Client: the state of the running game has arrived.
};

/// The application's answer to "may this player send this message?".
enum class MessageVerdict {
    kRefuse,
    kAccept,         ///< For this machine only.
    kAcceptAndRelay, ///< The server may also pass it on to the other clients, when the sender asks for that.
};

} // namespace C4
