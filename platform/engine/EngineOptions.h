#pragma once

#include "platform/engine/DedicatedServer.h"
#include "platform/engine/base/variable/Assignment.h"

namespace C4 {

/// What the command line says to the engine.
struct EngineOptions {
    Array<String> dataFolders; ///< At least one. A later one wins.
    String homeFolder;
    Array<Assignment> overrides; ///< Variables for this run only.
    bool developer = false;
    std::optional<Milliseconds> frameTime;
    std::optional<uint32_t> seed;
    ConsoleStreams console;
};

} // namespace C4
