#include "platform/engine/base/Text.h"
#include "platform/engine/network/MessageMgr.h"
#include "platform/engine/network/NetworkMgr.h"
#include "rkCode/net/rkMessages.h"
#include "tests/support/NetTest.h"

#include <enet/enet.h>

#include <thread>

namespace C4::test {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr Milliseconds kTimeout = 10000;

// A sanitizer's build reads datagrams several times slower, and on a busy machine falls behind the rate of a flood:
// there the flood is halved, and shows only that nothing breaks.
#ifdef __has_feature
#if __has_feature(address_sanitizer)
#define TORVANE_SLOW_BUILD
#endif
#endif
#ifdef TORVANE_SLOW_BUILD
constexpr bool kRatesHold = false;
constexpr double kJunkPerSecond = 30000;
#else
constexpr bool kRatesHold = true;
constexpr double kJunkPerSecond = 60000;
#endif
constexpr int kAnsweredPercent = 95;
constexpr auto kPingPeriod = 100ms; // A deaf peer's; ENet's own is 500 ms.
constexpr auto kMeasured = 3s;

/// A player that joins with ENet's own calls and then never acknowledges anything: it only sends ENet's pings, which
/// the server must answer.
class DeafPeer {
public:
    /// Each comes from an address of its own on loopback, as strangers would.
    DeafPeer(uint16_t port, int number) : host_(Open(number), enet_host_destroy) {
        const ENetAddress address = {ENET_HOST_TO_NET_32(NetworkAddress::kLoopback), port};
        peer_ = enet_host_connect(host_.get(), &address, 1, kTestProtocol);
        EXPECT_TRUE(ServiceUntil(ENET_EVENT_TYPE_CONNECT));
        Send(Encode(PlayerMessage(kMessageHello, kPlayerNone, "deaf")));
        EXPECT_TRUE(ServiceUntil(ENET_EVENT_TYPE_RECEIVE)); // Welcome.
        Send(Encode(PlayerMessage(kMessageReady)));
        enet_host_flush(host_.get());
    }

    /// Sends a ping that asks for an acknowledgement, as ENet does, but gives none itself.
    void Ping() {
        ByteWriter datagram;
        datagram(static_cast<uint16_t>(peer_->outgoingPeerID |
                                       peer_->outgoingSessionID << ENET_PROTOCOL_HEADER_SESSION_SHIFT |
                                       ENET_PROTOCOL_HEADER_FLAG_SENT_TIME),
                 static_cast<uint16_t>(enet_time_get()));
        datagram(static_cast<uint8_t>(ENET_PROTOCOL_COMMAND_PING | int{ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE}),
                 uint8_t{0xFF}, ++pingSequence_);
        const ENetBuffer buffer = {const_cast<uint8_t*>(datagram.GetBytes().data()), datagram.GetSize()};
        enet_socket_send(host_->socket, &peer_->address, &buffer, 1);
    }

private:
    static ENetHost* Open(int number) {
        const ENetAddress own = {ENET_HOST_TO_NET_32(NetworkAddress::kLoopback + 1 + static_cast<uint32_t>(number)), 0};
        return enet_host_create(&own, 1, 1, 0, 0);
    }

    void Send(const ByteArray& packet) {
        enet_peer_send(peer_, 0, enet_packet_create(packet.data(), packet.size(), ENET_PACKET_FLAG_RELIABLE));
    }

    bool ServiceUntil(ENetEventType type) {
        const auto deadline = Clock::now() + ChildProcess::kPatience;
        ENetEvent event;
        while (Clock::now() < deadline) {
            if (enet_host_service(host_.get(), &event, 1) > 0) {
                if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    enet_packet_destroy(event.packet);
                }
                if (event.type == type) {
                    pingSequence_ = peer_->outgoingReliableSequenceNumber;
                    return true;
                }
            }
        }
        return false;
    }

    std::unique_ptr<ENetHost, decltype(&enet_host_destroy)> host_;
    ENetPeer* peer_ = nullptr;
    uint16_t pingSequence_ = 0;
};

/// The test's engine is an honest player of a real server, which others harass.
class UnrulyPeers : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        engine.Set("netTimeout", std::to_string(kTimeout));
        StartClient();
        server_.emplace(engine, Array<String>{"netTimeout=" + std::to_string(kTimeout)});
        Join(*server_);
    }

    /// The server's frames a second and the honest player's ping, while `harass` runs between the test's frames.
    std::pair<double, Milliseconds> Measure(const std::function<void()>& harass) {
        const int firstTick = ServerTicks();
        const auto start = Clock::now();
        test::RunUntil(engine, [&] {
            harass();
            return Clock::now() - start > kMeasured;
        });
        const std::chrono::duration<double> spent = Clock::now() - start;
        return {(ServerTicks() - firstTick) / spent.count(),
                TheNetworkMgr->GetPing({NetworkAddress::kLoopback, server_->GetPort()})};
    }

    int ServerTicks() { return static_cast<int>(Text::StringToInteger(server_->Eval("ticks.mod"))); }

    std::optional<ServerProcess> server_;
};

TEST_F(UnrulyPeers, DeafPeersAndAChatFloodSlowNobodyAndTheDeafAreDropped) {
    constexpr int kDeafPeers = 6;
    constexpr double kChatLinesPerSecond = 2000;
    const auto [calmFrames, calmPing] = Measure([] {});

    Array<std::unique_ptr<DeafPeer>> deaf;
    for (int count = 0; count < kDeafPeers; ++count) {
        deaf.push_back(std::make_unique<DeafPeer>(server_->GetPort(), count));
    }
    RawClient chatter(engine, kTestProtocol, server_->GetPort());
    ASSERT_TRUE(chatter.Join("chatter"));
    server_->TakeEvents();

    const auto start = Clock::now();
    auto lastPing = start;
    int64_t linesSent = 0;
    const auto harass = [&] {
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        for (const auto due = static_cast<int64_t>(elapsed.count() * kChatLinesPerSecond); linesSent < due;
             ++linesSent) {
            chatter.Send(PlayerMessage(kMessageChat, kPlayerNone, "spam spam spam"));
        }
        chatter.Poll();
        chatter.packets.clear();
        if (Clock::now() - lastPing > kPingPeriod) {
            lastPing = Clock::now();
            std::ranges::for_each(deaf, &DeafPeer::Ping);
        }
    };
    // Unchecked, what waits for the deaf grows, and with it the cost of every frame.
    ASSERT_TRUE(test::RunUntil(engine, [&] {
        harass();
        return Clock::now() - start > kTimeout * 1ms / 2;
    }));
    const auto [busyFrames, busyPing] = Measure(harass);
    // Far wider than a busy machine's noise: unchecked, such peers stop the server.
    EXPECT_GT(busyFrames, calmFrames / 2);
    EXPECT_LT(busyPing, std::max<Milliseconds>(calmPing, 50) * 5);

    ASSERT_TRUE(test::RunUntil(engine, [&] {
        harass();
        return Clock::now() - start > kTimeout * 1ms + 1s;
    }));
    const String events = server_->TakeEvents();
    int dropped = 0;
    for (size_t at = events.find("Mod.PlayerDisconnectEvent("); at != String::npos;
         at = events.find("Mod.PlayerDisconnectEvent(", at + 1)) {
        ++dropped;
    }
    EXPECT_EQ(dropped, kDeafPeers) << events;
    EXPECT_TRUE(EvalBool("net.Connected()"));
}

/// A stranger that sends datagrams that mean nothing at a steady rate, from a thread of its own so that the test's
/// slow frames make no bursts of them, until it dies or has sent for `kLongest`.
class JunkSender {
public:
    static constexpr auto kLongest = 20s;

    JunkSender(uint16_t port, double perSecond)
        : socket_(enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM)),
          target_({ENET_HOST_TO_NET_32(NetworkAddress::kLoopback), port}),
          thread_([this, perSecond](const std::stop_token& stop) { Send(stop, perSecond); }) {}
    ~JunkSender() {
        thread_.request_stop();
        thread_.join();
        enet_socket_destroy(socket_);
    }
    JunkSender(const JunkSender&) = delete;
    JunkSender& operator=(const JunkSender&) = delete;

private:
    void Send(const std::stop_token& stop, double perSecond) {
        ByteArray junk(32, 0x11); // A header for a peer that does not exist.
        const ENetBuffer buffer = {junk.data(), junk.size()};
        const auto start = Clock::now();
        auto last = start;
        double owed = 0;
        while (!stop.stop_requested() && last - start < kLongest) {
            // What a stall of this thread's has left unsent is never sent in a burst.
            const auto now = Clock::now();
            owed = std::min(owed + std::chrono::duration<double>(now - last).count() * perSecond, perSecond / 200);
            last = now;
            const auto due = static_cast<int>(owed);
            owed -= due;
            for (int count = 0; count < due; ++count) {
                enet_socket_send(socket_, &target_, &buffer, 1);
            }
            std::this_thread::sleep_for(1ms);
        }
    }

    ENetSocket socket_;
    ENetAddress target_;
    std::jthread thread_; ///< Last, so that the rest is there while it runs.
};

TEST_F(UnrulyPeers, HonestPingsAreAnsweredThroughAJunkFlood) {
    constexpr auto kPingPeriod = 50ms;
    const JunkSender junk(server_->GetPort(), kJunkPerSecond);
    RawClient pinger(engine, kTestProtocol, server_->GetPort());

    int pings = 0;
    auto lastPing = Clock::now();
    const auto flood = [&] {
        if (Clock::now() - lastPing > kPingPeriod) {
            lastPing = Clock::now();
            ++pings;
            pinger.SendDatagram(Encode(TimerMessage(kMessageTimerPing, static_cast<uint32_t>(pings), 0)));
        }
        pinger.Poll();
    };
    Measure(flood);
    // The last pings' answers may be on their way.
    const auto end = Clock::now() + 200ms;
    test::RunUntil(engine, [&] {
        pinger.Poll();
        return Clock::now() > end;
    });
    if (kRatesHold) {
        const auto answered = static_cast<int>(pinger.datagrams.size());
        EXPECT_GE(answered, pings * kAnsweredPercent / 100) << answered << " of " << pings;
    }
    EXPECT_TRUE(EvalBool("net.Connected()"));
}

} // namespace

} // namespace C4::test
