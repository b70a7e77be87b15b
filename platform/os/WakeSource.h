#pragma once

#include <chrono>

namespace C4 {

/// A descriptor whose input ends the wait between a dedicated server's frames: a socket that peers speak to, or the
/// console. It counts from its construction to its destruction, and does not own the descriptor.
class WakeSource {
public:
    /// A negative descriptor is no source.
    explicit WakeSource(int descriptor);
    ~WakeSource();
    WakeSource(const WakeSource&) = delete;
    WakeSource& operator=(const WakeSource&) = delete;

    /// Returns when a source has input, a signal has come or the time is up.
    static void WaitUntil(std::chrono::steady_clock::time_point deadline);

private:
    int descriptor_;
};

} // namespace C4
