#pragma once

#include "platform/engine/network/NetworkAddress.h"
#include "platform/os/WakeSource.h"

#include <chrono>
#include <optional>

namespace C4::matchmaking {

/// Matchmaking runs on real time, whatever the game's clock does.
using Clock = std::chrono::steady_clock;
using Time = Clock::time_point;
using Duration = std::chrono::milliseconds;

/// Small enough to cross the internet in one piece. Larger datagrams are dropped on arrival.
constexpr size_t kMaxPacketSize = 1200;

struct Datagram {
    NetworkAddress from;
    ByteArray bytes;
};

/// A UDP socket that never blocks but in `Wait`. One that is bound to a loopback address sends to no other kind.
class Socket {
public:
    Socket();
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }

    /// Address 0 is every interface, port 0 any free one. After a failure another address may be tried.
    bool Bind(const NetworkAddress& address);
    const NetworkAddress& GetAddress() const { return address_; }

    /// Lets it send to broadcast addresses, and returns those of this machine's networks.
    Array<uint32_t> EnableBroadcast() const;

    /// A datagram that cannot be sent is lost, like any other may be.
    void Send(const NetworkAddress& to, ByteSpan bytes) const;

    /// What has arrived, up to a limit, so that a flood cannot hold the caller.
    Array<Datagram> Receive() const;

    /// Returns when something has arrived, a signal has come or the time is up.
    void Wait(Duration patience) const;

private:
    int descriptor_;
    WakeSource wake_;
    NetworkAddress address_;
};

bool IsLoopback(uint32_t address);

/// The address from which this machine would send to `peer`; 0 without a route.
uint32_t GetLocalAddressFor(const NetworkAddress& peer);

/// The address that a dotted text or "localhost" stands for.
std::optional<uint32_t> ParseHost(std::string_view host);

/// Asks the name service, for `patience` at most.
std::optional<uint32_t> LookUpHost(std::string_view host, Duration patience);

} // namespace C4::matchmaking
