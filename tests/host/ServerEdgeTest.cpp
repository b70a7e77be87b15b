// A real dedicated server of the sample, against strangers on this machine.

#include "platform/engine/network/EngineMessages.h"
#include "platform/engine/network/Transport.h"
#include "rkCode/net/rkMessageTypes.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HandshakeFlood.h"
#include "tests/support/RawPeer.h"
#include "tests/support/SlowBuild.h"
#include "tests/support/TempFolder.h"

#include <enet/enet.h>
#include <gmock/gmock.h>

#include <csignal>
#include <deque>
#include <regex>
#include <thread>

namespace C4::test {
namespace {

using namespace std::chrono_literals;
using Kind = Transport::Event::Kind;

constexpr uint32_t kSampleProtocol = 1;

constexpr Milliseconds kShortTimeout = 9000;

/// A client of the sample from another address of this machine, which says hello, takes its seat and never becomes a
/// player. It keeps its link alive, and notes the server's farewell.
class Squatter {
public:
    static constexpr uint32_t kAddress = NetworkAddress::kLoopback + 1;

    explicit Squatter(const NetworkAddress& server) {
        const ENetAddress here = {ENET_HOST_TO_NET_32(kAddress), 0};
        const ENetAddress there = {ENET_HOST_TO_NET_32(server.address), server.port};
        host_.reset(enet_host_create(&here, 1, 1, 0, 0));
        host_->intercept = [](ENetHost* host, ENetEvent*) {
            const ByteSpan datagram(host->receivedData, host->receivedDataLength);
            auto& squatter = *static_cast<Squatter*>(host->peers[0].data);
            if (datagram.size() > sizeof(uint32_t) && Hex(datagram.first(sizeof(uint32_t))) == "FF FF FF FE") {
                squatter.farewell = static_cast<ConnectFailure>(datagram.back());
            }
            return 0;
        };
        enet_host_connect(host_.get(), &there, 1, kSampleProtocol)->data = this;
    }

    void Service() {
        ENetEvent event;
        while (enet_host_service(host_.get(), &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                const ByteArray hello = Encode(PlayerMessage(kMessageHello, kPlayerNone, "squatter"));
                enet_peer_send(event.peer, 0,
                               enet_packet_create(hello.data(), hello.size(), ENET_PACKET_FLAG_RELIABLE));
            } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                seated = true;
                enet_packet_destroy(event.packet);
            }
        }
        enet_host_flush(host_.get());
    }

    bool seated = false;
    std::optional<ConnectFailure> farewell;

private:
    std::unique_ptr<ENetHost, decltype(&enet_host_destroy)> host_{nullptr, enet_host_destroy};
};

struct ServerEdgeTest : testing::Test {
    /// Each setting is "NAME=VALUE".
    explicit ServerEdgeTest(const Array<String>& settings = {}) : server(Arguments(home, settings)) {}

    static Array<String> Arguments(const TempFolder& home, const Array<String>& settings) {
        Array<String> arguments = {ProgramPath("rk3d"),   "--home", home.Path(),   "--set", "dedicated=1", "--set",
                                   "QueryLoopbackOnly=1", "--set",  "ServerPort=0"};
        for (const String& setting : settings) {
            arguments.insert(arguments.end(), {"--set", setting});
        }
        return arguments;
    }

    void SetUp() override {
        ASSERT_TRUE(server.WaitFor(" (dedicated, local).\n")) << server.Output();
        std::smatch found;
        const String& output = server.Output();
        ASSERT_TRUE(std::regex_search(output, found, std::regex(R"(Starting Server at [0-9.]+:([0-9]+) )")));
        address.port = static_cast<uint16_t>(std::stoi(found[1]));
    }

    /// Asks `done` as often as a game would poll; false when that takes too long.
    template <class Done>
    static bool Until(Done done, std::chrono::milliseconds patience = ChildProcess::kPatience) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }

    /// Polls `transport` until `done`.
    template <class Done>
    static bool PollUntil(Transport& transport, Done done,
                          std::chrono::milliseconds patience = ChildProcess::kPatience) {
        return Until(
            [&] {
                transport.Poll();
                transport.Flush();
                return done();
            },
            patience);
    }

    /// A client of the sample, as far as the server's welcome.
    std::unique_ptr<Transport> Join(std::chrono::milliseconds patience = ChildProcess::kPatience) {
        auto client = Transport::Open({.protocol = kSampleProtocol});
        ByteWriter hello;
        client->Connect(address, EncodeMessage(PlayerMessage(kMessageHello, kPlayerNone, "honest"), hello));
        std::optional<Transport::Event> answer;
        PollUntil(*client, [&] { return answer || (answer = client->TakeEvent()); }, patience);
        EXPECT_TRUE(answer && answer->kind == Kind::kOpened) << server.Output();
        return client;
    }

    size_t LogSize() const { return home.Read("Log.html").size(); }

    TempFolder home;
    ChildProcess server;
    NetworkAddress address{NetworkAddress::kLoopback};
};

/// Its server waits less for those who never finish joining.
struct ImpatientServerTest : ServerEdgeTest {
    ImpatientServerTest() : ServerEdgeTest({"netTimeout=" + std::to_string(kShortTimeout)}) {}
};

TEST_F(ServerEdgeTest, StrangersDatagramsCostTheLogLittle) {
    constexpr int kStrangers = 20;
    constexpr int kDatagramsEach = 100;
    constexpr size_t kDatagramSize = 69;
    constexpr size_t kMaxLogGrowth = 20 << 10;
    // Of no known type, refused from a stranger, or meant for a client.
    constexpr MessageType kRefused[] = {200, kMessageClientBeginAttack2D, kMessageClientSpawn, kMessageGameInfo,
                                        kMessageTimerPong};

    const std::unique_ptr<Transport> honest = Join();
    const size_t before = LogSize();
    for (int stranger = 0; stranger < kStrangers; ++stranger) {
        const std::unique_ptr<Transport> transport = Transport::Open({});
        for (int datagram = 0; datagram < kDatagramsEach; ++datagram) {
            ByteArray bytes(kDatagramSize);
            bytes[0] = kRefused[datagram % std::size(kRefused)];
            transport->SendDatagram(address, bytes);
        }
        // The pong comes once the server has read all that came before the ping; the next stranger waits for it, so
        // that no datagram is lost to a full socket.
        transport->SendDatagram(address, Bytes("11 00000001 00000000"));
        std::optional<Transport::Event> pong;
        ASSERT_TRUE(PollUntil(*transport, [&] { return pong || (pong = transport->TakeEvent()); })) << server.Output();
        EXPECT_EQ(pong->data.at(0), kMessageTimerPong);
        honest->Poll();
    }

    while (const std::optional<Transport::Event> event = honest->TakeEvent()) {
        EXPECT_EQ(event->kind, Kind::kPacket) << "the honest client stays in the game";
    }
    // An orderly quit writes the counts that were still due, which belong to the cost.
    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(), 0);
    EXPECT_LE(LogSize() - before, kMaxLogGrowth);
    EXPECT_THAT(home.Read("Log.html"), testing::HasSubstr("ConstructMessage: Invalid message id received '200'."));
}

TEST_F(ServerEdgeTest, ANewcomerJoinsWhileHalfOpenHandshakesWait) {
    constexpr int kHalfOpen = 40;
    constexpr auto kPatience = 4s;

    // Each sends one connect, from a port of its own, and never answers.
    Array<std::unique_ptr<ENetHost, decltype(&enet_host_destroy)>> strangers;
    const ENetAddress server = {ENET_HOST_TO_NET_32(address.address), address.port};
    for (int stranger = 0; stranger < kHalfOpen; ++stranger) {
        strangers.emplace_back(enet_host_create(nullptr, 1, 1, 0, 0), enet_host_destroy);
        ASSERT_TRUE(enet_host_connect(strangers.back().get(), &server, 1, kSampleProtocol));
        enet_host_flush(strangers.back().get());
    }
    std::this_thread::sleep_for(100ms);
    Join(kPatience);
}

TEST_F(ServerEdgeTest, ANewcomerJoinsThroughAFloodOfRequests) {
    constexpr int kNewcomers = 2;
    // A server that falls behind the flood holds more requests in its socket than it has slots for them, and each
    // newcomer's answer is read after its request has made room for newer ones. A slow build is flooded at a rate that
    // it reads whole even on a busy machine, which still fills its slots many times over.
    constexpr int kRate = kSlowBuild ? 2500 : 20000;
    constexpr auto kFilled = kSlowBuild ? 1500ms : 500ms;
    constexpr auto kPatience = kSlowBuild ? 8s : 4s;
    const HandshakeFlood flood({.target = address, .rate = kRate, .ports = 512, .protocol = kSampleProtocol});
    std::this_thread::sleep_for(kFilled);
    for (int newcomer = 0; newcomer < kNewcomers; ++newcomer) {
        Join(kPatience);
    }
}

TEST_F(ImpatientServerTest, SquattersKeepNobodyOutAndLeaveInAThirdOfTheTimeout) {
    constexpr int kSeats = 8; // The sample's default.
    constexpr int kSeatsOfOneAddress = 6;
    constexpr auto kPatience = 4s;
    constexpr auto kThird = std::chrono::milliseconds(kShortTimeout / 3);
    constexpr auto kSlack = 2s;

    std::deque<Squatter> squatters;
    for (int squatter = 0; squatter < kSeats; ++squatter) {
        squatters.emplace_back(address);
    }
    const auto count = [&](auto test) { return std::ranges::count_if(squatters, test); };
    const auto seated = [](const Squatter& squatter) { return squatter.seated && !squatter.farewell; };
    const auto serve = [&] { std::ranges::for_each(squatters, &Squatter::Service); };
    ASSERT_TRUE(Until([&] {
        serve();
        return count([](const Squatter& squatter) { return squatter.seated || squatter.farewell; }) == kSeats;
    })) << server.Output();
    EXPECT_EQ(count(seated), kSeatsOfOneAddress);
    EXPECT_EQ(count([](const Squatter& squatter) { return squatter.farewell == ConnectFailure::kServerFull; }),
              kSeats - kSeatsOfOneAddress);

    const std::unique_ptr<Transport> newcomer = Join(kPatience);
    newcomer->Send(address, Encode(PlayerMessage(kMessageReady)), true);
    const auto joined = std::chrono::steady_clock::now();
    EXPECT_EQ(count(seated), kSeatsOfOneAddress) << "they held their seats while the newcomer joined";

    // They are sent away; the newcomer, who has become a player, stays.
    const auto lost = [](const Transport::Event& event) { return event.kind != Kind::kPacket; };
    bool newcomerLost = false;
    EXPECT_TRUE(PollUntil(
        *newcomer,
        [&] {
            serve();
            while (const std::optional<Transport::Event> event = newcomer->TakeEvent()) {
                newcomerLost |= lost(*event);
            }
            return count(seated) == 0;
        },
        kThird + kSlack));
    EXPECT_EQ(count([](const Squatter& squatter) { return squatter.farewell == ConnectFailure::kTimeout; }),
              kSeatsOfOneAddress);
    PollUntil(*newcomer, [&] { return std::chrono::steady_clock::now() > joined + kThird + kSlack; });
    while (const std::optional<Transport::Event> event = newcomer->TakeEvent()) {
        newcomerLost |= lost(*event);
    }
    EXPECT_FALSE(newcomerLost) << server.Output();
}

TEST(DedicatedServer, ExitsWithTheReasonWhyItNeverHosted) {
    const TempFolder home;
    const auto server = [&](const String& setting) {
        return Array<String>{ProgramPath("rk3d"),   "--home", home.Path(), "--set", "dedicated=1", "--set",
                             "QueryLoopbackOnly=1", "--set",  setting};
    };
    const Array<std::unique_ptr<Transport>> taken = TakePorts(100);
    const String lastTaken = std::to_string(taken.back()->GetPort());
    const std::pair<String, String> cases[] = {
        {"ServerMapList=Missing", "rk3d: Could not find Level Missing.\n"},
        {"ServerPort=" + std::to_string(taken[0]->GetPort()),
         "rk3d: Couldn't start network layer, perhaps the Port (" + lastTaken + ") is already in use?\n"},
    };
    for (const auto& [setting, complaint] : cases) {
        ChildProcess failed(server(setting));
        EXPECT_EQ(failed.Wait(), 1) << setting;
        EXPECT_THAT(failed.Output(), testing::EndsWith(complaint));
    }

    ChildProcess ran(server("ServerPort=0"));
    ASSERT_TRUE(ran.WaitFor(" (dedicated, local).\n"));
    ran.Type("quit");
    EXPECT_EQ(ran.Wait(), 0) << ran.Output();
}

} // namespace
} // namespace C4::test
