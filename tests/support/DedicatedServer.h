#pragma once

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

#include <chrono>

namespace C4::test {

/// A dedicated server in a process of its own, as an operator would start it for the first time: on a data folder, in
/// real time, on a port that the system chooses, and only on this machine.
class DedicatedServer {
public:
    DedicatedServer(const String& dataFolder, const Array<String>& options);

    /// The milliseconds from its start until it prints `text`; -1 when it never does.
    double WaitFor(std::string_view text);
    /// Once it hosts: the port that it has taken. 0 when it does not host.
    uint16_t GetPort();

    /// The processor time that it has taken, in seconds.
    double GetProcessorSeconds() const;
    double GetPeakMegabytes() const;

    /// Reads what it has printed, so that it never waits for its output to be read.
    void Drain() { process_.Output(); }

private:
    TempFolder home_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    ChildProcess process_;
};

} // namespace C4::test
