#pragma once

#include "platform/engine/base/Types.h"

#include <chrono>
#include <optional>

namespace C4::test {

/// A real process with pipes to its standard streams. It is killed, if it still runs, when this object dies.
class ChildProcess {
public:
    /// Generous, as it only matters when a test fails.
    static constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(60);

    /// The first argument is the program's path, or a name to find on the search path.
    explicit ChildProcess(const Array<String>& arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    int GetId() const { return id_; }
    void Type(std::string_view line) const;
    void CloseInput();
    void Signal(int signal) const;

    /// Standard output and standard error so far.
    const String& Output();

    /// False when the process ends, or the time runs out, before it has printed `text`.
    bool WaitFor(std::string_view text, std::chrono::milliseconds patience = kPatience);

    /// The exit status; 128 plus the signal when one ended it; -1 when the time runs out.
    int Wait(std::chrono::milliseconds patience = kPatience);

    /// The processor time that it has taken so far, in seconds.
    double GetProcessorSeconds() const;
    /// The most memory that it has held at once.
    double GetPeakMegabytes() const;

private:
    /// False once the output has ended.
    bool ReadOutput(std::chrono::milliseconds patience);
    String GetProcessFile(std::string_view name) const;

    int id_ = 0;
    int input_ = -1;
    int outputPipe_ = -1;
    String output_;
    std::optional<int> status_;
};

/// The path of one of the project's programs, such as "rk3d".
String ProgramPath(std::string_view name);

} // namespace C4::test
