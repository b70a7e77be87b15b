// The protocol and the master's rules, on a clock of the test's own.

#include "platform/matchmaking/Filter.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Matchmaking.h"
#include "tests/support/RawPeer.h"

#include <gmock/gmock.h>

namespace C4::matchmaking {
namespace {

using namespace std::chrono_literals;
using test::AskMaster;

constexpr GameId kGame = 7;
constexpr NetworkAddress kServer{0x0A000001, 14000};
constexpr NetworkAddress kClient{0x0A000002, 5000};

TEST(Filter, ComparesNumbersAndTexts) {
    const Keys keys{{"players", "10"}, {"map", "Test Level"}, {"note", ""}};
    const std::pair<const char*, bool> cases[] = {
        {" ", true},
        {"players>9", true},
        {"players > 10", false},
        {"players >= 10 AND players <= 010 and players != -1", true},
        {"players < 11 and map = other", false},
        {"map == 'Test Level' and note = \"\"", true},
        {"map < U", true},
        {"map = 'a and players = 10'", false},
        {"missing != 1", false},
    };
    for (const auto& [text, passes] : cases) {
        EXPECT_EQ(Filter::Parse(text).value().Passes(keys), passes) << text;
    }
    for (const char* text :
         {"a", "a =", "= 1", "a = 1 and", "a = 1 or b = 2", "a = 1 b = 2", "a = 'x", "(a = 1)", "a <> 1"}) {
        EXPECT_FALSE(Filter::Parse(text)) << text;
    }
    EXPECT_FALSE(Filter::Parse("a = " + String(Filter::kMaxLength, 'x')));
}

TEST(Protocol, ReadsOnlyWholeWellFormedPackets) {
    const ByteArray bytes = Encode({1, Heartbeat{{2, 3}, {4, 5}, {{"a", "b"}}}});
    EXPECT_EQ(bytes,
              test::Bytes("54564D31 05 0000000000000001 0000000000000002 0000000000000003 00000004 0005 01 'a' 'b'"));
    EXPECT_TRUE(Decode(bytes));
    for (size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_FALSE(Decode(ByteSpan(bytes).first(size))) << size;
    }
    const String part = "54564D31 04 0000000000000001 00 00 01 ";
    EXPECT_TRUE(Decode(test::Bytes(part + "01 'a' '" + String(255, 'x') + "'")));
    EXPECT_FALSE(Decode(test::Bytes(part + "01 'a' '" + String(256, 'x') + "'")));
    EXPECT_FALSE(Decode(test::Bytes(part + "00 00")));
    EXPECT_FALSE(Decode(test::Bytes("54564D31 0A 0000000000000001")));
    EXPECT_FALSE(Decode(Encode({1, ReportPart{0, 0, 1, Keys(5, {"a", String(255, 'x')})}})));
}

/// The keys without which no server is listed, and `more`.
Keys Listable(const Keys& more = {}) {
    Keys keys{{"hostname", "A"}, {"hostport", "12345"}};
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

class MasterTest : public testing::Test {
protected:
    bool Beat(const NetworkAddress& from, Keys keys = Listable(), const NetworkAddress& privateAddress = {}) {
        const Heartbeat heartbeat{{kGame}, privateAddress, std::move(keys)};
        return std::get<HeartbeatReply>(AskMaster(master, from, heartbeat, now).value().body).listed;
    }

    Array<ListedServer> List(ListRequest request = {{kGame}}, const NetworkAddress& client = kClient) {
        Array<ListedServer> servers;
        for (bool more = true; more;) {
            const auto page = std::get<ListPage>(AskMaster(master, client, request, now).value().body);
            servers.insert(servers.end(), page.servers.begin(), page.servers.end());
            more = page.more;
            request.after = more ? servers.back().publicAddress : NetworkAddress();
        }
        return servers;
    }

    Master master;
    Time now{1h};
};

TEST_F(MasterTest, GivesAnUnprovenAddressNothingButASmallChallenge) {
    Beat(kServer);
    const Cookie cookie =
        std::get<Challenge>(Decode(*master.Answer(kClient, Encode({1, FindMaster()}), now))->body).cookie;
    const auto expectChallenges = [&](const NetworkAddress& from, Time time) {
        const Request request{kGame, cookie};
        for (const Body& body : {Body(FindMaster{request}), Body(Heartbeat{request}), Body(Goodbye{request}),
                                 Body(ListRequest{request})}) {
            const ByteArray sent = Encode({1, body});
            const ByteArray answer = master.Answer(from, sent, time).value();
            EXPECT_TRUE(Decode(answer)->Is<Challenge>());
            EXPECT_LE(answer.size(), sent.size());
        }
    };
    expectChallenges(kServer, now);
    expectChallenges({kClient.address, 1}, now);
    expectChallenges(kClient, now + 2 * Challenger::kCookiePeriod);
    EXPECT_FALSE(master.Answer(kClient, Encode({1, Challenge()}), now)) << "two masters would never stop talking";
    ASSERT_EQ(List().size(), 1u);
    EXPECT_EQ(List()[0].publicAddress, kServer);
}

TEST_F(MasterTest, ListsWhatWasAskedForUntilItFallsSilent) {
    const NetworkAddress inside{0xC0A80002, 14000};
    const NetworkAddress other{kServer.address, 14001};
    Beat(kServer, Listable({{"map", "m"}, {"players", "3"}}), inside);
    Beat(other, Listable({{"players", "0"}}));

    const Array<ListedServer> servers = List({{kGame}, {}, "players > 0", {"map"}});
    ASSERT_EQ(servers.size(), 1u);
    EXPECT_EQ(servers[0].keys, Listable({{"map", "m"}}));
    EXPECT_EQ(servers[0].privateAddress, NetworkAddress());
    EXPECT_EQ(List({{kGame}}, {kServer.address, 9})[0].privateAddress, inside);
    EXPECT_TRUE(List({{kGame + 1}}).empty());
    EXPECT_TRUE(List({{kGame - 1}}).empty());

    now += Master::kListingLifetime - 2s;
    EXPECT_EQ(List().size(), 2u);
    Beat(other);
    now += 2s;
    EXPECT_EQ(List().size(), 1u);
    AskMaster(master, other, Goodbye{{kGame}}, now);
    EXPECT_TRUE(List().empty());
}

TEST_F(MasterTest, BoundsItsListAndKeepsRoomForMachinesWithFewServers) {
    // Each machine beats for as many servers as it is let list, and more.
    const auto flood = [&](uint32_t firstHost, uint32_t hosts, uint16_t servers) {
        for (uint32_t host = firstHost; host < firstHost + hosts; ++host) {
            for (uint16_t port = 1; port <= servers; ++port) {
                Beat({host, port});
            }
        }
    };
    constexpr uint16_t kMany = 128;
    flood(1, 32, kMany);
    EXPECT_TRUE(Beat(kServer)) << "32 machines cannot keep another off the list";
    EXPECT_EQ(List().size(), 32 * Master::kMaxServersPerHost + 1);

    flood(100, 200, kMany);
    EXPECT_FALSE(Beat({299, kMany + 1})) << "what is left is kept for machines with few servers";
    EXPECT_TRUE(Beat({kServer.address, kServer.port + 1}));

    constexpr uint32_t kFewHosts = 1000;
    flood(kFewHosts, kMaxListedServers, 1);
    EXPECT_EQ(List().size(), kMaxListedServers);
    EXPECT_FALSE(Beat({kFewHosts + kMaxListedServers, 1}));
    EXPECT_TRUE(Beat({1, 1})) << "a listed server beats on";
    now += Master::kListingLifetime;
    EXPECT_TRUE(Beat({1, kMany + 1}));
}

TEST_F(MasterTest, ListsOnlyServersThatAClientCouldUse) {
    const NetworkAddress inside{0xC0A80002, 14000};
    const std::pair<NetworkAddress, Keys> unusable[] = {
        {{}, {{"hostname", "A"}}},
        {{}, {{"hostname", ""}, {"hostport", "12345"}}},
        {{}, {{"hostport", "12345"}}},
        {{}, {{"hostname", "A"}, {"hostport", "99999999999"}}},
        {{}, {{"hostname", "A"}, {"hostport", "-1"}}},
        {{}, {{"hostname", "A"}, {"hostport", "0"}}},
        {{}, {{"hostname", "A"}, {"hostport", "65536"}}},
        {{}, {{"hostname", "A"}, {"hostport", "12345 "}}},
        {{0xFFFFFFFF, 0}, Listable()},
        {{0xFFFFFFFF, 14000}, Listable()},
        {{0xE0000001, 14000}, Listable()},
        {{0x00000001, 14000}, Listable()},
        {{inside.address, 0}, Listable()},
    };
    for (const auto& [privateAddress, keys] : unusable) {
        EXPECT_FALSE(Beat(kServer, keys, privateAddress)) << MessageMgr::AddressToString(privateAddress, true);
    }
    EXPECT_TRUE(List().empty());

    const std::pair<NetworkAddress, String> usable[] = {
        {{}, "1"}, {inside, "65535"}, {{NetworkAddress::kLoopback, 14001}, "12345"}};
    for (uint16_t port = 1; const auto& [privateAddress, hostPort] : usable) {
        EXPECT_TRUE(Beat({kServer.address, port++}, {{"hostname", "A"}, {"hostport", hostPort}}, privateAddress))
            << hostPort;
    }
    EXPECT_EQ(List().size(), std::size(usable));
}

TEST(MasterProgram, SaysWhyItCannotStart) {
    Socket taken;
    ASSERT_TRUE(taken.Bind({NetworkAddress::kLoopback}));
    const std::tuple<String, int, String> cases[] = {
        {"65536", 2, "--port needs a number"},
        {std::to_string(taken.GetAddress().port), 1, "Cannot listen on port"},
    };
    for (const auto& [port, status, text] : cases) {
        test::ChildProcess process({test::ProgramPath("rkmaster"), "--address", "127.0.0.1", "--port", port});
        EXPECT_EQ(process.Wait(), status);
        EXPECT_THAT(process.Output(), testing::HasSubstr(text));
    }
}

} // namespace
} // namespace C4::matchmaking
