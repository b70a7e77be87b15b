#pragma once

#include "platform/engine/network/Message.h"

namespace C4 {

// How to add a type of message
// ============================
//
// 1. Here: a name and a number that no type has had. Peers know the numbers: they are never reused or moved.
// 2. Then build: each place that must know the type is a `switch` over `GameMessageType` without a `default`, and the
//    compiler names every one that lacks it:
//    - `IsGameMessageType` below;
//    - `RuleOf` in rkMessageRules.cpp: who may send it besides the server (`Senders::kServer` says nobody), and
//      whether the server may pass it on. Only a message that names the player it speaks for, and is checked
//      against the sender, may be passed on: the compiler refuses any other;
//    - `Game::ConstructMessage` in rkMessages.cpp: the class that it is read into;
//    - `Dispatch` in rkMessages.cpp: what receiving it does;
//    - `SampleOf` in tests/support/SampleMessages.h: a whole, well-formed one, which the trust and fuzz tests send.
// 3. What the compiler cannot check: a row in the table of docs/protocol.md (a test reads it); `kOneWayMessages` in
//    rkMessages.cpp when only one side acts on it; the report of a missing sender in `ReportMissingSender`.
//
// A component's own message is not a type: it has a number of its own under 255 or 253 (rkComponentType.h).

/// The game's messages, on top of the engine's.
enum GameMessageType : MessageType {
    kMessageTimerPing = kMessageBaseCount,
    kMessageTimerPong = 18,
    kMessageTimerPingPong = 19,
    kMessageServerKeepAlive = 20,
    kMessageQueryReply = 21,
    kMessageReserved22 = 22,
    kMessageReserved23 = 23,
    kMessageGameInfo = 24,
    kMessageClientSpawn = 28,
    kMessageMod = 29,
    kMessageModClient = 30,
    kMessageModServer = 31,
    kMessageClientBeginAttack2D = 32,
    kMessageClientEndAttack2D = 33,
    kMessageClientBeginAttack3D = 34,
    kMessageClientEndAttack3D = 35,
    kMessageClientOrientation2D = 36,
    kMessageReserved37 = 37,
    kMessageComponentDefinition = 253,
    kMessageCreateComponent = 254,
    kMessageComponent = 255,
};

/// Whether a number is one of the types above.
constexpr bool IsGameMessageType(MessageType type) {
    // The enum has a fixed underlying type, so it holds every number, and the switch sorts them.
    switch (static_cast<GameMessageType>(type)) { // NOLINT(clang-analyzer-optin.core.EnumCastOutOfRange)
    case kMessageTimerPing:
    case kMessageTimerPong:
    case kMessageTimerPingPong:
    case kMessageServerKeepAlive:
    case kMessageQueryReply:
    case kMessageReserved22:
    case kMessageReserved23:
    case kMessageGameInfo:
    case kMessageClientSpawn:
    case kMessageMod:
    case kMessageModClient:
    case kMessageModServer:
    case kMessageClientBeginAttack2D:
    case kMessageClientEndAttack2D:
    case kMessageClientBeginAttack3D:
    case kMessageClientEndAttack3D:
    case kMessageClientOrientation2D:
    case kMessageReserved37:
    case kMessageComponentDefinition:
    case kMessageCreateComponent:
    case kMessageComponent:
        return true;
    }
    return false;
}

} // namespace C4
