#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/base/Types.h"
#include "platform/engine/base/container/List.h"
#include "platform/os/WakeSource.h"

#include <cstdio>
#include <optional>

namespace C4 {

/// Receives each line typed at the dedicated server's console, until it is destroyed.
class CommandCallback : public ListElement<CommandCallback> {
public:
    virtual ~CommandCallback() = default;
    virtual void Execute(std::string_view text) = 0;
};

/// The streams of the dedicated server's console. They are not owned.
struct ConsoleStreams {
    std::FILE* input = stdin; ///< May be null.
    std::FILE* output = stdout;
};

/// The dedicated server's text console. On a client it exists, but does not run.
class DedicatedServer : public Singleton<DedicatedServer> {
public:
    DedicatedServer(bool running, ConsoleStreams streams);

    void AddCommandCallback(CommandCallback* callback) { callbacks_.Append(callback); }

    void Print(std::string_view line) const;

    /// Hands each whole line that has been typed to the engine's commands and to the callbacks. Never waits.
    void ConsoleTask();

private:
    void ReadInput();
    void HandleLine(std::string_view line);

    bool running_;
    ConsoleStreams streams_;
    /// A typed line wakes an idle server, until the input ends.
    std::optional<WakeSource> inputWake_;
    String typed_;
    List<CommandCallback> callbacks_;
};

extern DedicatedServer* TheDedicatedServer;

} // namespace C4
