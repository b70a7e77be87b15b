#pragma once

#include "rkCode/net/rkMessageTypes.h"
#include "tests/support/RawPeer.h"
#include "tests/support/ScriptTest.h"

#include <limits>

namespace C4::test {

/// The hash of the scripts' global `definition`, in hex.
inline String TypeOf(std::string_view definition) {
    ByteWriter hash;
    hash(EvalInt(String(definition) + ".GetTypeId()"));
    return Hex(hash.GetBytes());
}

/// The creation of an entity of the definition `hero` at (0, 0, 1), up to the count of indices.
inline String HeroUpToIndices(std::string_view time, std::string_view playerKey) {
    return "FE " + String(time) + " 00000000 00000000 3F800000  00000000 00000000 3F800000 " + String(playerKey) +
           TypeOf("hero");
}

/// A whole, well-formed message of the type, whoever may send it. A definition `hero` with a weapon gives them meaning.
inline String SampleOf(GameMessageType type) {
    switch (type) {
    case kMessageTimerPing:
        return "11 00000001 00000000";
    case kMessageTimerPong:
        return "12 00000001 00000002";
    case kMessageTimerPingPong:
        return "13 00000001 00000002";
    case kMessageServerKeepAlive:
        return "14";
    case kMessageQueryReply:
        return "15 00000000";
    case kMessageReserved22:
        return "16 0001 0002 'a' 'b' 00000003 00000004 01";
    case kMessageReserved23:
        return "17";
    case kMessageGameInfo:
        return "18 'TestLevel' 00000000 01 'u' 00000000 00000001";
    case kMessageClientSpawn:
        return "1C";
    case kMessageMod:
        return "1D 00000000";
    case kMessageModClient:
        return "1E 'a' 'b'";
    case kMessageModServer:
        return "1F 'a' 'b'";
    case kMessageClientBeginAttack2D:
        return "20 00000000 00";
    case kMessageClientEndAttack2D:
        return "21 00000000 00";
    case kMessageClientBeginAttack3D:
        return "22 00000000 00000000";
    case kMessageClientEndAttack3D:
        return "23 00000000 00000000";
    case kMessageClientOrientation2D:
        return "24 01 3F800000 02";
    case kMessageReserved37:
        return "25 00000000 00000000 00000000";
    case kMessageComponentDefinition: // A shot of the hero's weapon, in the name of a player who is not there.
        return "FD 07 09 " + TypeOf("hero") +
               " 00000063 00000000 00 3F800000 00000000 00000000 00000000 00000000 00000000";
    case kMessageCreateComponent:
        return HeroUpToIndices("00000000", "00000001") + "01 0040";
    case kMessageComponent:
        return "FF 0D 00 0001 00000000";
    }
    return "";
}

/// One of every message, whole and well formed, whoever may send it: a sample of each type, then the messages to
/// components and controllers, and the engine's own. Controller 0 is any entity, 1 a pick-up.
inline Array<ByteArray> EveryMessage() {
    Array<ByteArray> messages;
    for (int type = 0; type <= std::numeric_limits<MessageType>::max(); ++type) {
        if (IsGameMessageType(static_cast<MessageType>(type))) {
            messages.push_back(Bytes(SampleOf(static_cast<GameMessageType>(type))));
        }
    }
    for (const char* hex : {
             "FF 0D 03 0001",
             "00 F9 0000",
             "00 FA 0000",
             "05 00000009 'a'",
             "06 00000002 00",
             "0B 00000001 'a'",
             "0C 00000001 'a'",
         }) {
        messages.push_back(Bytes(hex));
    }
    return messages;
}

} // namespace C4::test
