// How a game fares on links as they are: how soon the packets that a cut held arrive once the link returns, and what
// ping an honest player sees while a stranger floods the server with junk.
//
// Measured on the development machine (15 cores, shared with other builds), three runs each: while ENet doubled its
// wait for an acknowledgement without end, the catch-up took 1.0 to 1.8 s, and while a poll read only ENet's first few
// hundred datagrams, 19 % to 24 % of the pings were answered, in a median of 36 ms. Now 0.2 s, and all of them, in 10
// ms.

#include "rkCode/net/rkMessages.h"
#include "tests/support/DedicatedServer.h"
#include "tests/support/RawPeer.h"
#include "tests/support/Relay.h"

#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <thread>

namespace C4::test {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Kind = Transport::Event::Kind;

constexpr auto kPollInterval = 2ms;
constexpr auto kPatience = 20s;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// Polls each transport every few milliseconds until `done` or the patience runs out, and hands each event to `take`.
bool PollUntil(std::initializer_list<Transport*> transports, const std::function<void(const Transport::Event&)>& take,
               const std::function<bool()>& done) {
    for (const auto end = Clock::now() + kPatience; Clock::now() < end;) {
        for (Transport* transport : transports) {
            transport->Poll();
            while (const std::optional<Transport::Event> event = transport->TakeEvent()) {
                take(*event);
            }
            transport->Flush();
        }
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return false;
}

/// A server sends a reliable packet every 50 ms to a client behind a relay that cuts the link for 15 s. Measured is the
/// time from the link's return to the arrival of the first packet that the cut held.
void CatchUpAfterACut(benchmark::State& state) {
    constexpr auto kCut = 15s;
    constexpr auto kSendInterval = 50ms;
    for ([[maybe_unused]] auto round : state) {
        const auto server = Transport::Open({.server = true, .protocol = kTestProtocol, .maxClientCount = 1});
        const auto client = Transport::Open({.protocol = kTestProtocol});
        Relay relay(server->GetPort());
        relay.Impair({.delay = 20});
        client->Connect({NetworkAddress::kLoopback, relay.GetPort()}, Bytes("00"));

        std::optional<NetworkAddress> clientAddress;
        int arrived = 0;
        const auto take = [&](const Transport::Event& event) {
            if (event.kind == Kind::kOpened && !clientAddress) {
                clientAddress = event.address;
                server->Confirm(event.address); // As a player that has joined.
                server->Send(event.address, Bytes("01"), true);
            } else if (event.kind == Kind::kOpened || event.kind == Kind::kPacket) {
                ++arrived;
            }
        };
        if (!PollUntil({server.get(), client.get()}, take, [&] { return clientAddress && arrived > 0; })) {
            state.SkipWithError("the client could not connect");
            return;
        }

        relay.Cut();
        arrived = 0;
        auto lastSent = Clock::now() - kSendInterval;
        const auto restore = Clock::now() + kCut;
        const auto sendWhenDue = [&] {
            if (Clock::now() - lastSent >= kSendInterval) {
                lastSent = Clock::now();
                server->Send(*clientAddress, Bytes("02"), true);
            }
        };
        PollUntil({server.get(), client.get()}, take, [&] {
            sendWhenDue();
            return Clock::now() >= restore;
        });
        const bool heldNothing = arrived == 0;
        relay.Restore();
        const auto restored = Clock::now();
        if (!heldNothing || !PollUntil({server.get(), client.get()}, take, [&] { return arrived > 0; })) {
            state.SkipWithError("the cut did not hold the packets, or they never came");
            return;
        }
        state.counters["catch-up ms after a 15 s cut (max 1500)"] = MillisecondsSince(restored);
    }
}
BENCHMARK(CatchUpAfterACut)->Iterations(1)->Unit(benchmark::kSecond);

/// The sample's dedicated server, pinged 20 times a second as a browser or a client pings it, while a stranger sends it
/// 60,000 datagrams of junk a second.
void HonestPingUnderJunk(benchmark::State& state) {
    constexpr double kJunkPerSecond = 60000;
    constexpr auto kPingInterval = 50ms;
    constexpr auto kMeasured = 5s;
    constexpr auto kLastAnswers = 500ms;
    for ([[maybe_unused]] auto round : state) {
        DedicatedServer server(SampleFolder(), {});
        const NetworkAddress address = {NetworkAddress::kLoopback, server.GetPort()};
        const auto pinger = Transport::Open({});
        const ENetSocket stranger = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
        const ENetAddress target = {ENET_HOST_TO_NET_32(address.address), address.port};
        ByteArray junk(32, 0x11); // A header for a peer that does not exist.
        const ENetBuffer junkBuffer = {junk.data(), junk.size()};

        const auto start = Clock::now();
        int64_t junkSent = 0;
        int pings = 0;
        auto lastPing = start - kPingInterval;
        Array<double> roundTrips;
        const auto take = [&](const Transport::Event& event) {
            ByteReader reader(event.data);
            if (event.kind == Kind::kDatagram && reader.Get<MessageType>() == kMessageTimerPong) {
                const auto sent = reader.Get<uint32_t>();
                roundTrips.push_back(MillisecondsSince(start) - sent);
            }
        };
        PollUntil({pinger.get()}, take, [&] {
            server.Drain();
            const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
            if (elapsed * 1000 < std::chrono::milliseconds(kMeasured).count()) {
                for (const auto due = static_cast<int64_t>(elapsed * kJunkPerSecond); junkSent < due; ++junkSent) {
                    enet_socket_send(stranger, &target, &junkBuffer, 1);
                }
                if (Clock::now() - lastPing >= kPingInterval) {
                    lastPing = Clock::now();
                    ++pings;
                    pinger->SendDatagram(
                        address,
                        Encode(TimerMessage(kMessageTimerPing, static_cast<uint32_t>(MillisecondsSince(start)), 0)));
                }
            }
            return Clock::now() > start + kMeasured + kLastAnswers;
        });
        enet_socket_destroy(stranger);
        if (roundTrips.empty()) {
            state.SkipWithError("no ping was answered");
            return;
        }
        std::ranges::sort(roundTrips);
        state.counters["honest ping ms, median"] = roundTrips[roundTrips.size() / 2];
        state.counters["honest ping ms, 95th percentile"] = roundTrips[roundTrips.size() * 95 / 100];
        state.counters["answered % (min 95)"] = 100.0 * static_cast<double>(roundTrips.size()) / pings;
        state.counters["junk/s"] = static_cast<double>(junkSent) / std::chrono::duration<double>(kMeasured).count();
    }
}
BENCHMARK(HonestPingUnderJunk)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace C4::test
