#pragma once

#include "platform/engine/base/Types.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace C4::test {

/// A UDP relay on loopback that makes a link behave as real ones do: it delays, drops, duplicates and cuts datagrams,
/// both ways. Clients talk to the relay's port instead of the server's:
///
///     Relay relay(server.GetPort());
///     relay.Impair({.delay = 75, .loss = 0.03}); // each way, so 150 ms of round trip
///     ConnectTo(relay.GetPort());
///     relay.Cut();                               // nothing gets through, either way...
///     relay.Restore();                           // ...until now
///
/// Each client address has a socket of its own towards the server, so the server sees one address per client. The relay
/// runs on a thread of its own, so nobody has to poll it, and it stops when it dies. Its chances come from a seeded
/// random source: a seed gives the same run of draws every time, although the datagrams that meet them depend on
/// timing.
class Relay {
public:
    /// Applies to each direction alike.
    struct Impairment {
        Milliseconds delay = 0;  ///< One way.
        Milliseconds jitter = 0; ///< Up to this much more, at random; datagrams may then arrive out of order.
        double loss = 0;         ///< The chance, from 0 to 1, that a datagram is dropped.
        double duplication = 0;  ///< The chance that one arrives twice.
    };

    explicit Relay(uint16_t serverPort, uint32_t seed = 1);
    ~Relay();
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    uint16_t GetPort() const { return port_; }

    /// Applies to the datagrams that arrive from now on; those on their way keep their delay.
    void Impair(const Impairment& impairment);
    /// Drops every datagram that arrives from now on, either way, until `Restore`.
    void Cut();
    void Restore();
    /// Gives every client a new socket towards the server, as a router may in the middle of a game: the server then
    /// sees each of them come from a new port.
    void Rebind();

    /// Datagrams that have arrived at the relay, dropped or not.
    int64_t GetArrivedCount() const { return arrived_; }

private:
    void Run(const std::stop_token& stop);

    int socket_ = -1; ///< The clients' side.
    uint16_t port_ = 0;
    uint16_t serverPort_;
    uint32_t seed_;
    std::mutex mutex_;
    Impairment impairment_;
    bool cut_ = false;
    bool rebind_ = false;
    std::atomic<int64_t> arrived_ = 0;
    std::jthread thread_; ///< Last, so that it stops before the rest dies.
};

} // namespace C4::test
