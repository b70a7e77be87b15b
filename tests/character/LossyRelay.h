#pragma once

#include "platform/engine/base/Types.h"

#include <chrono>
#include <map>
#include <random>

namespace C4::test {

/// A bad line between one client and a server, all on loopback: a UDP port that passes datagrams on late, out of order
/// or not at all.
class LossyRelay {
public:
    /// Each way.
    struct Line {
        Milliseconds delay;
        Milliseconds jitter; ///< The most that is added to the delay.
        double loss;         ///< The share of the datagrams.
    };

    LossyRelay(uint16_t serverPort, const Line& line);
    LossyRelay(const LossyRelay&) = delete;
    LossyRelay& operator=(const LossyRelay&) = delete;
    ~LossyRelay();

    /// What the client connects to.
    uint16_t GetPort() const;
    /// Takes what has arrived and sends what is due. Call it often.
    void Pump();

private:
    using Clock = std::chrono::steady_clock;

    struct Datagram {
        uint16_t port;
        ByteArray bytes;
    };

    Line line_;
    int socket_;
    uint16_t serverPort_;
    uint16_t clientPort_ = 0;
    std::mt19937 random_{1};
    std::multimap<Clock::time_point, Datagram> underWay_;
};

} // namespace C4::test
