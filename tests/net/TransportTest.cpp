#include "tests/support/ChildProcess.h"
#include "tests/support/RawPeer.h"

#include <enet/enet.h>
#include <gmock/gmock.h>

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

TEST(NetworkAddress, ConvertsToAndFromText) {
    const NetworkAddress address = {0x0A00FF01, 65535};
    EXPECT_EQ(MessageMgr::AddressToString(address, true), "10.0.255.1:65535");
    EXPECT_EQ(MessageMgr::StringToAddress("10.0.255.1:65535"), address);
    EXPECT_EQ(MessageMgr::StringToAddress("10.0.255.1"), NetworkAddress{address.address});
    for (const char* bad : {"", "localhost", "1.2.3", "1.2.3.256", "1.2.3.4:", "1.2.3.4:65536", "1.2.3.4:5x"}) {
        EXPECT_EQ(MessageMgr::StringToAddress(bad), NetworkAddress()) << bad;
    }
}

} // namespace

} // namespace C4::test
