#pragma once

#include "platform/engine/network/Message.h"

namespace C4 {

enum : MessageType {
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

} // namespace C4
