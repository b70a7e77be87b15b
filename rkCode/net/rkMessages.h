#pragma once

// The game's messages. docs/protocol.md tells who sends them when; rkMessageRules.cpp decides who may.
// The classes of the entity messages are in rkCode/entity/message/rkComponentMessages.h.

#include "rkCode/net/rkMessageTypes.h"

namespace C4 {

/// Ping, pong and the pong's acknowledgement. Each answer repeats as `a` the time that it was given.
struct TimerMessage : StreamedMessage<TimerMessage> {
    explicit TimerMessage(MessageType type, int64_t first = 0, int64_t second = 0)
        : StreamedMessage(type, Delivery::kUnreliable), a(static_cast<uint32_t>(first)),
          b(static_cast<uint32_t>(second)) {}

    void Fields(auto& stream) { stream(a, b); }

    uint32_t a;
    uint32_t b;
};

struct QueryReplyMessage : StreamedMessage<QueryReplyMessage> {
    QueryReplyMessage() : StreamedMessage(kMessageQueryReply) {}

    void Fields(auto& stream) { stream(value); }

    uint32_t value = 0;
};

/// Read and ignored; never sent.
struct ReservedRecordMessage : StreamedMessage<ReservedRecordMessage> {
    static constexpr size_t kMaxTextLengths[] = {63, 95};

    ReservedRecordMessage() : StreamedMessage(kMessageReserved22) {}

    void Fields(auto& stream) {
        stream(shorts[0], shorts[1], BoundedText{texts[0], kMaxTextLengths[0]},
               BoundedText{texts[1], kMaxTextLengths[1]}, signedValue, unsignedValue, flag);
    }

    uint16_t shorts[2] = {};
    std::string_view texts[2];
    int32_t signedValue = 0;
    uint32_t unsignedValue = 0;
    bool flag = false;
};

/// Read and ignored; never sent.
struct ReservedTripleMessage : StreamedMessage<ReservedTripleMessage> {
    ReservedTripleMessage() : StreamedMessage(kMessageReserved37) {}

    void Fields(auto& stream) { stream(first, second, third); }

    float first = 0.0f;
    float second = 0.0f;
    uint32_t third = 0;
};

/// Tells a joining player which map to load.
struct GameInfoMessage : StreamedMessage<GameInfoMessage> {
    static constexpr size_t kMaxMapLength = 95;
    static constexpr size_t kMaxUrlLength = 127;

    GameInfoMessage() : StreamedMessage(kMessageGameInfo) {}

    void Fields(auto& stream) {
        stream(BoundedText{map, kMaxMapLength}, modId, dedicated, BoundedText{url, kMaxUrlLength}, minorVersion,
               majorVersion);
    }

    std::string_view map;
    int32_t modId = 0; ///< Clients go by the `ModMessage` that follows.
    bool dedicated = false;
    std::string_view url;
    int32_t minorVersion = 0;
    int32_t majorVersion = 0;
};

struct SpawnRequestMessage : Message {
    SpawnRequestMessage() : Message(kMessageClientSpawn) {}
};

/// Tells a joining player which game mode is played.
struct ModMessage : StreamedMessage<ModMessage> {
    explicit ModMessage(int32_t id = 0) : StreamedMessage(kMessageMod), modId(id) {}

    void Fields(auto& stream) { stream(modId); }

    int32_t modId;
};

/// A script's own message between a `Mod` and its `ModClient`s, in either direction.
struct ModTextMessage : StreamedMessage<ModTextMessage> {
    static constexpr size_t kMaxNameLength = 16;
    static constexpr size_t kMaxDataLength = 192;

    explicit ModTextMessage(MessageType type, std::string_view fullName = {}, std::string_view fullData = {})
        : StreamedMessage(type), name(fullName.substr(0, kMaxNameLength)), data(fullData.substr(0, kMaxDataLength)) {}

    void Fields(auto& stream) { stream(BoundedText{name, kMaxNameLength}, BoundedText{data, kMaxDataLength}); }

    std::string_view name;
    std::string_view data;
};

/// The begin or end of an attack. The weapon holder sends both values as zero, and nobody looks at them.
template <class Second>
struct ClientAttackMessage : StreamedMessage<ClientAttackMessage<Second>> {
    explicit ClientAttackMessage(MessageType type) : StreamedMessage<ClientAttackMessage>(type) {}

    void Fields(auto& stream) { stream(first, second); }

    float first = 0.0f;
    Second second = 0;
};

using ClientAttack2DMessage = ClientAttackMessage<uint8_t>;
using ClientAttack3DMessage = ClientAttackMessage<uint32_t>;

/// A client's input for its own character.
struct ClientOrientation2DMessage : StreamedMessage<ClientOrientation2DMessage> {
    explicit ClientOrientation2DMessage(uint8_t direction = 0, float altitude = 0.0f, uint8_t movement = 0)
        : StreamedMessage(kMessageClientOrientation2D, Delivery::kUnreliable), lookDirection(direction),
          lookAltitude(altitude), movementFlags(movement) {}

    void Fields(auto& stream) { stream(lookDirection, lookAltitude, movementFlags); }

    uint8_t lookDirection;
    float lookAltitude; ///< Radians.
    uint8_t movementFlags;
};

} // namespace C4
