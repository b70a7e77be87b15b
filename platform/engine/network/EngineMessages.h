#pragma once

// The messages by which the message managers keep their players in step. docs/protocol.md tells who sends them when.

#include "platform/engine/network/Message.h"
#include "platform/engine/network/MessageMgr.h"

#include <memory>
#include <optional>

namespace C4 {

class Controller;

enum : MessageType {
    kMessageRelay = kMessageController + 1,
    kMessageQuery,
    kMessageHello,
    kMessageWelcome,
    kMessagePlayerJoined,
    kMessagePlayerLeft,
    kMessagePlayerTimedOut,
    kMessageGreeted,
    kMessageReady,
    kMessageSynchronized,
    kMessageChat,
    kMessageRename,
    kMessageBundle, ///< Several messages in one packet, each after its length in a byte.
};

/// The one body of the engine's messages about a player. A server ignores the key that a client sends.
struct PlayerMessage : StreamedMessage<PlayerMessage> {
    explicit PlayerMessage(MessageType type, PlayerKey player = kPlayerNone, std::string_view nameOrLine = {})
        : StreamedMessage(type), key(player), text(nameOrLine) {}

    void Fields(auto& stream) { stream(key, BoundedText{text, MessageMgr::kMaxChatLength}); }

    PlayerKey key;
    std::string_view text;
};

/// A message as it travels, in `buffer`: its type, then its body. `relay` asks the server to pass it on to the other
/// clients. Empty when the message is too long for a packet or is addressed to no controller.
ByteSpan EncodeMessage(const Message& message, Compressor& buffer, bool relay = false);

/// The controller's or the application's message in a packet, which must outlive it. Null for an unknown or malformed
/// one.
std::unique_ptr<Message> DecodeMessage(ByteSpan packet);

/// Empty unless the packet is a whole player message.
std::optional<PlayerMessage> DecodePlayerMessage(ByteSpan packet);

/// The current world's controller with that index, or null.
Controller* FindAddressedController(int index);

} // namespace C4
