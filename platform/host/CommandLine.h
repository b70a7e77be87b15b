#pragma once

#include "platform/engine/EngineOptions.h"

#include <stdexcept>

namespace C4 {

constexpr int kExitBadUsage = 2;

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What rk3d has been asked to do.
struct CommandLine {
    static const char* const kUsage;

    /// Fills in the default folders. Throws a `UsageError`.
    static CommandLine Parse(std::span<char* const> arguments);

    EngineOptions engine;
    std::optional<int64_t> frameCount;
    std::optional<String> editedWorld; ///< Asks for the world editor in place of the game.
    bool help = false;
};

} // namespace C4
