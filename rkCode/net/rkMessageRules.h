#pragma once

#include "platform/engine/network/NetworkAddress.h"
#include "platform/engine/network/NetworkEvents.h"

namespace C4 {

class Message;
class Player;

/// Looks a message up in the one table of who may send what, before it is acted on or relayed. `sender` is null for
/// a message that came without a connection. A machine's message to itself always passes.
MessageVerdict JudgeSender(const Player* sender, const NetworkAddress& address, const Message& message);

/// One line, naming the message and the player, for a connected player's message that `JudgeSender` refused.
void ReportRefusal(const Player& sender, const Message& message);

} // namespace C4
