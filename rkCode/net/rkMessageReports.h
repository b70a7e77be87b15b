#pragma once

#include "rkCode/base/rkReportLimiter.h"

// The reports about messages that lead nowhere. Wherever one is made, it names the game's entry point as its place.

namespace C4 {

inline constexpr std::string_view kMessagesSource = "rkMessages";

/// The source of the message in receipt, if it came from another machine.
std::optional<ReportLimiter::Source> GetReportSource();

/// About the message in receipt. Other machines decide how many of those arrive, so these are limited.
using PeerReport = LimitedReport<LogNetworkError>;

inline PeerReport ConstructError(std::string_view text, int line = __builtin_LINE()) {
    return PeerReport(GetReportSource(), text, ReportPlace{line, "C4::Game::ConstructMessage", kMessagesSource});
}

inline PeerReport ReceiptError(std::string_view text, int line = __builtin_LINE()) {
    return PeerReport(GetReportSource(), text, ReportPlace{line, "C4::Game::ReceiveMessage", kMessagesSource});
}

} // namespace C4
