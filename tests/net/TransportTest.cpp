#include "tests/support/ChildProcess.h"
#include "tests/support/HandshakeFlood.h"
#include "tests/support/RawPeer.h"

#include <enet/enet.h>
#include <gmock/gmock.h>

#include <deque>
#include <thread>

namespace C4::test {

namespace {

using namespace std::chrono_literals;
using Kind = Transport::Event::Kind;

constexpr Milliseconds kShortTimeout = 900;

struct Endpoint {
    explicit Endpoint(const Transport::Settings& settings) : transport(Transport::Open(settings)) {}

    NetworkAddress Address() const { return {NetworkAddress::kLoopback, transport->GetPort()}; }
    bool Got(Kind kind) const { return std::ranges::count(events, kind, &Transport::Event::kind) > 0; }

    void Poll() {
        transport->Poll();
        while (std::optional<Transport::Event> event = transport->TakeEvent()) {
            if (event->kind == Kind::kOpened) {
                transport->Send(event->address, Bytes("01"), true);
            }
            events.push_back(*event);
        }
        transport->Flush();
    }

    std::unique_ptr<Transport> transport;
    Array<Transport::Event> events;
};

bool PollUntil(std::initializer_list<Endpoint*> endpoints, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + ChildProcess::kPatience;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        std::ranges::for_each(endpoints, &Endpoint::Poll);
        std::this_thread::sleep_for(1ms);
    }
    return done();
}

void Connect(Endpoint& client, Endpoint& server) {
    client.transport->Connect(server.Address(), Bytes("00"));
    ASSERT_TRUE(PollUntil({&client, &server}, [&] { return !client.events.empty(); }));
}

TEST(Transport, ATakenPortCannotBeOpened) {
    const Endpoint first({});
    EXPECT_FALSE(Transport::Open({.port = first.Address().port}));
}

TEST(Transport, TellsAClientWhyItIsRefused) {
    const std::pair<Transport::Settings, ConnectFailure> cases[] = {
        {{.server = true, .protocol = 1, .maxClientCount = 1}, ConnectFailure::kWrongProtocol},
        {{.server = false}, ConnectFailure::kNotServer},
        {{.server = true, .maxClientCount = 0}, ConnectFailure::kServerFull},
    };
    for (const auto& [settings, reason] : cases) {
        Endpoint server(settings);
        Endpoint client({});
        Connect(client, server);
        EXPECT_EQ(client.events.at(0).kind, Kind::kConnectFailed);
        EXPECT_EQ(client.events.at(0).failure, reason);
        EXPECT_THAT(server.events, testing::IsEmpty());
    }
}

TEST(Transport, GivesUpOnAServerThatNeverAnswers) {
    const Endpoint deaf({});
    Endpoint client({.timeout = kShortTimeout});
    client.transport->Connect(deaf.Address(), {});
    ASSERT_TRUE(PollUntil({&client}, [&] { return client.Got(Kind::kConnectFailed); }));
    EXPECT_EQ(client.events.at(0).failure, ConnectFailure::kTimeout);
}

TEST(Transport, DeliversTheLastPacketsBeforeTheClose) {
    Endpoint server({.server = true, .maxClientCount = 1});
    Endpoint client({});
    Connect(client, server);
    client.events.clear();

    server.transport->Send(client.Address(), Bytes("AA"), true);
    server.transport->Send(client.Address(), Bytes("BB"), false);
    server.transport.reset();
    ASSERT_TRUE(PollUntil({&client}, [&] { return client.Got(Kind::kClosed); }));
    ASSERT_EQ(client.events.size(), 3u);
    EXPECT_EQ(Hex(client.events[0].data) + Hex(client.events[1].data), "AABB");
}

TEST(Transport, ASilentPeerTimesOutButItsOwnStallDoesNotCount) {
    Endpoint server({.server = true, .maxClientCount = 1});
    Endpoint client({.timeout = 3 * kShortTimeout / 2});
    Connect(client, server);

    std::this_thread::sleep_for(std::chrono::milliseconds(2 * kShortTimeout));
    client.Poll();
    EXPECT_FALSE(client.Got(Kind::kTimedOut));

    EXPECT_TRUE(PollUntil({&client}, [&] { return client.Got(Kind::kTimedOut); }));
}

TEST(Transport, DropsAPeerThatLetsPacketsPileUp) {
    Endpoint server({.server = true, .maxClientCount = 1});
    Endpoint client({});
    Connect(client, server);

    const ByteArray packet(Transport::kMaxPacketSize);
    for (int count = 0; count < 20000; ++count) {
        server.transport->Send(client.Address(), packet, true);
    }
    server.Poll();
    EXPECT_TRUE(server.Got(Kind::kTimedOut));
}

TEST(Transport, OutlivesJunkAndAForgedFarewell) {
    Endpoint server({.server = true, .maxClientCount = 1});
    Endpoint client({});
    Connect(client, server);

    const ENetSocket stranger = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    const ENetAddress target = {ENET_HOST_TO_NET_32(NetworkAddress::kLoopback), server.Address().port};
    for (ByteArray junk : {ByteArray(), Bytes("FF"), Bytes("FFFFFFFE"), Bytes("FFFFFFFE 00000000 02"),
                           ByteArray(8000, 0xFF), ByteArray(64, 0x8F)}) {
        const ENetBuffer buffer = {junk.data(), junk.size()};
        enet_socket_send(stranger, &target, &buffer, 1);
    }
    enet_socket_destroy(stranger);

    client.transport->Send(server.Address(), Bytes("CC"), true);
    EXPECT_TRUE(PollUntil({&client, &server}, [&] { return Hex(server.events.back().data) == "CC"; }));
    EXPECT_FALSE(server.Got(Kind::kClosed));
}

/// Hosts of ENet's that each begin a handshake with `target` and never answer again.
auto BeginHandshakes(const Endpoint& target, int count) {
    Array<std::unique_ptr<ENetHost, decltype(&enet_host_destroy)>> strangers;
    const ENetAddress address = {ENET_HOST_TO_NET_32(NetworkAddress::kLoopback), target.Address().port};
    for (int stranger = 0; stranger < count; ++stranger) {
        strangers.emplace_back(enet_host_create(nullptr, 1, 1, 0, 0), enet_host_destroy);
        enet_host_connect(strangers.back().get(), &address, 1, 0);
        enet_host_flush(strangers.back().get());
    }
    return strangers;
}

TEST(Transport, HandshakesThatNeverEndKeepNobodyOut) {
    constexpr int kHandshakes = 40; // More than either side has slots.
    Endpoint server({.server = true, .maxClientCount = 1});
    Endpoint client({});
    const auto atServer = BeginHandshakes(server, kHandshakes);
    const auto atClient = BeginHandshakes(client, kHandshakes);
    PollUntil({&server, &client},
              [start = std::chrono::steady_clock::now()] { return std::chrono::steady_clock::now() - start > 100ms; });

    Connect(client, server);
    EXPECT_EQ(client.events.at(0).kind, Kind::kOpened);
}

TEST(Transport, AHandshakeEndsAfterAThirdOfTheTimeout) {
    Endpoint server({.server = true, .maxClientCount = 1, .timeout = kShortTimeout});
    const auto late = BeginHandshakes(server, 1);
    const auto waitFor = [&](std::chrono::milliseconds time) {
        PollUntil({&server},
                  [end = std::chrono::steady_clock::now() + time] { return std::chrono::steady_clock::now() > end; });
    };
    waitFor(std::chrono::milliseconds(kShortTimeout / 2));

    // Only now does the stranger finish its handshake and speak.
    ENetHost* host = late[0].get();
    ENetEvent event;
    while (enet_host_service(host, &event, 0) > 0) {
    }
    enet_peer_send(&host->peers[0], 0, enet_packet_create("A", 1, ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(host);
    waitFor(std::chrono::milliseconds(kShortTimeout / 2));
    EXPECT_FALSE(server.Got(Kind::kOpened));
}

TEST(Transport, AnAnsweredHandshakeOutlastsAFloodOfUnansweredOnes) {
    Endpoint server({.server = true, .maxClientCount = 1});
    const auto answered = BeginHandshakes(server, 1);
    ENetHost* host = answered[0].get();
    // The stranger answers, and resends what the flood may crowd out of the server's socket.
    const auto serve = [&] {
        ENetEvent event;
        while (enet_host_service(host, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                enet_packet_destroy(event.packet);
            }
        }
        enet_host_flush(host);
        return host->peers[0].state == ENET_PEER_STATE_CONNECTED;
    };
    ASSERT_TRUE(PollUntil({&server}, serve));

    // Many more requests than the server has slots, each of them newer than the answered one.
    constexpr int kRate = 20000;
    constexpr auto kFloodTime = 500ms;
    {
        const HandshakeFlood flood({.target = server.Address(), .rate = kRate, .duration = kFloodTime});
        PollUntil({&server}, [&] { return serve() && flood.GetSentCount() >= kRate * kFloodTime.count() / 1000; });
    }

    enet_peer_send(&host->peers[0], 0, enet_packet_create("A", 1, ENET_PACKET_FLAG_RELIABLE));
    EXPECT_TRUE(PollUntil({&server}, [&] { return serve() && server.Got(Kind::kOpened); }));
}

TEST(Transport, AnIncomingConnectionEndsUnlessConfirmedInAThirdOfTheTimeout) {
    Endpoint server({.server = true, .maxClientCount = 4, .timeout = kShortTimeout});
    Endpoint confirmed({});
    Endpoint unconfirmed({});
    // Confirmed at once: a slow second handshake must not outlast the first one's third of the timeout.
    Connect(confirmed, server);
    server.transport->Confirm(confirmed.Address());
    Connect(unconfirmed, server);

    ASSERT_TRUE(PollUntil({&server, &confirmed, &unconfirmed}, [&] { return unconfirmed.Got(Kind::kClosed); }));
    EXPECT_EQ(server.events.back().kind, Kind::kTimedOut);
    EXPECT_EQ(server.events.back().address, unconfirmed.Address());
    EXPECT_FALSE(confirmed.Got(Kind::kClosed));
}

TEST(Transport, OneAddressTakesAtMostThreeQuartersOfTheSeats) {
    constexpr int kSeats = 8;
    constexpr int kSeatsOfOneAddress = 6;
    Endpoint server({.server = true, .maxClientCount = kSeats});
    std::deque<Endpoint> clients;
    for (int index = 0; index < kSeats; ++index) {
        Endpoint& client = clients.emplace_back(Transport::Settings{});
        Connect(client, server);
        const Transport::Event& answer = client.events.at(0);
        if (index < kSeatsOfOneAddress) {
            EXPECT_EQ(answer.kind, Kind::kOpened) << index;
        } else {
            EXPECT_EQ(answer.kind, Kind::kConnectFailed) << index;
            EXPECT_EQ(answer.failure, ConnectFailure::kServerFull) << index;
        }
    }
}

/// A datagram of `peer`'s that begins many packets, each said to come in as many fragments as ENet allows.
ByteArray MakeFragments(const ENetPeer& peer, uint16_t& sequence) {
    constexpr int kCount = 50;
    ByteWriter datagram;
    datagram(static_cast<uint16_t>(peer.outgoingPeerID | peer.outgoingSessionID << ENET_PROTOCOL_HEADER_SESSION_SHIFT));
    for (int count = 0; count < kCount; ++count, ++sequence) {
        datagram(uint8_t{ENET_PROTOCOL_COMMAND_SEND_RELIABLE}, uint8_t{0}, uint16_t{0});
        datagram.WriteBytes(Bytes("0002 0808")); // A decoy, whose data looks like a command.
        datagram(uint8_t{ENET_PROTOCOL_COMMAND_SEND_FRAGMENT}, uint8_t{0}, sequence, sequence, uint16_t{1},
                 uint32_t{ENET_PROTOCOL_MAXIMUM_FRAGMENT_COUNT});
        datagram.WriteBytes(Bytes("00000000 00000001 00000000 AA"));
    }
    return datagram.GetBytes();
}

TEST(Transport, SpendsNoMemoryOnFragments) {
    Endpoint server({.server = true, .maxClientCount = 1});
    const std::unique_ptr<ENetHost, decltype(&enet_host_destroy)> host(enet_host_create(nullptr, 1, 1, 0, 0),
                                                                       enet_host_destroy);
    const ENetAddress target = {ENET_HOST_TO_NET_32(NetworkAddress::kLoopback), server.Address().port};
    ENetPeer* peer = enet_host_connect(host.get(), &target, 1, 0);
    ENetEvent event;
    ASSERT_TRUE(PollUntil({&server}, [&] {
        return enet_host_service(host.get(), &event, 0) == 0 && peer->state == ENET_PEER_STATE_CONNECTED;
    }));

    static size_t allocated;
    allocated = 0;
    const ENetCallbacks counting = {[](size_t size) { return allocated += size, std::malloc(size); }, std::free};
    enet_initialize_with_callbacks(ENET_VERSION, &counting);
    for (uint16_t sequence = 2; sequence < 1000;) {
        ByteArray datagram = MakeFragments(*peer, sequence);
        const ENetBuffer buffer = {datagram.data(), datagram.size()};
        enet_socket_send(host->socket, &target, &buffer, 1);
    }
    server.Poll();
    EXPECT_LT(allocated, 100'000u);
}

TEST(NetworkAddress, ConvertsToText) {
    const NetworkAddress address = {0x0A00FF01, 65535};
    EXPECT_EQ(MessageMgr::AddressToString(address, true), "10.0.255.1:65535");
    EXPECT_EQ(MessageMgr::AddressToString(address, false), "10.0.255.1");
}

} // namespace

} // namespace C4::test
