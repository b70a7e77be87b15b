#pragma once

#include "rkCode/core/rkLog.h"

// The reports about messages that lead nowhere. Wherever one is made, it names the game's entry point as its place.

namespace C4 {

inline constexpr std::string_view kMessagesSource = "rkMessages";

inline LogNetworkError ConstructError(std::string_view text, int line = __builtin_LINE()) {
    return {text, {line, "C4::Game::ConstructMessage", kMessagesSource}};
}

inline LogNetworkError ReceiptError(std::string_view text, int line = __builtin_LINE()) {
    return {text, {line, "C4::Game::ReceiveMessage", kMessagesSource}};
}

} // namespace C4
