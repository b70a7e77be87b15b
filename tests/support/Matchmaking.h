#pragma once

#include "platform/matchmaking/Master.h"

namespace C4::test {

/// Hands `request` to the master, as a sender at `from` would who answers challenges. The master's last answer.
std::optional<matchmaking::Packet> AskMaster(matchmaking::Master& master, const NetworkAddress& from,
                                             matchmaking::Body request, matchmaking::Time now = {});

/// A query base port for this process, below the ports that the system hands out. Tests that run side by side may
/// share a range, as games on one machine do.
uint16_t ChooseQueryBasePort();

} // namespace C4::test
