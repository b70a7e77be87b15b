#include "platform/engine/base/Text.h"
#include "platform/engine/network/MessageMgr.h"
#include "platform/engine/network/NetworkMgr.h"
#include "tests/support/NetTest.h"
#include "tests/support/Relay.h"

namespace C4::test {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// Longer than the cuts that a connection must outlive.
constexpr Milliseconds kTimeout = 20000;
/// Short, so that a cut outlasts it quickly; long enough that the slowest machine never times out by mistake.
constexpr Milliseconds kShortTimeout = 6000;
/// What a held message may take to arrive once a link has returned.
constexpr auto kCatchUp = 1500ms;
/// A peer is last heard from a little before the cut: ENet pings every half second.
constexpr auto kLastHeardBeforeTheCut = 1s;
/// Datagrams on their way when a cut begins still arrive, and a frame passes before they are counted.
constexpr Milliseconds kHeardAfterTheCut = 250;
/// Far more than a frame, a round trip and an answer take on a busy machine.
constexpr auto kTimeoutMargin = 3s;

// Each "kill" of the server's is a reliable message that the client counts.
constexpr std::string_view kScript = R"(
    kills <- 0;
    hooks["Client.MessageEvent"] <- function(name, data) { if (name == "kill") ++::kills; }
    hooks["Mod.PlayerSpawnEvent"] <- function(player) { ::spawned <- true; }
)";

struct LinkCase {
    const char* name;
    Relay::Impairment impairment;
    Milliseconds cut = 0;
    Milliseconds timeout = kTimeout;
    bool rebound = false; ///< The client's router gives it a new port, instead of a cut.
};

/// Rows of conditions: a slow and lossy link, a lossier one, cuts that the connection outlives, one that it does not,
/// and a client whose address changes, which is a stranger to the server from then on. Each row joins and plays first.
const LinkCase kLinkCases[] = {
    {"Slow", {.delay = 75, .jitter = 10, .loss = 0.03, .duplication = 0.01}},
    {"Lossy", {.delay = 10, .loss = 0.10}},
    {"ShortCut", {.delay = 20}, 5000},
    {"LongCut", {.delay = 20}, 15000},
    {"CutPastTheTimeout", {.delay = 20}, kShortTimeout + 4000, kShortTimeout},
    {"NewAddress", {.delay = 20}, 0, kShortTimeout, true},
};

class Links : public NetTest, public testing::WithParamInterface<LinkCase> {
protected:
    void SetUp() override {
        NetTest::SetUp();
        engine.Set("netTimeout", std::to_string(GetParam().timeout));
        StartClient(kScript);
    }

    /// Joins through the relay, spawns and takes `count` kills.
    void JoinAndPlay(ServerProcess& server, const Relay& relay) {
        ConnectTo(relay.GetPort());
        ASSERT_TRUE(test::RunUntil(engine, [] { return TheMessageMgr->IsSynchronized(); })) << engine.Log();
        Exec("ffaClient.SpawnRequest(); kills = 0");
        ASSERT_TRUE(test::RunUntil(engine, [&] { return server.Eval("\"spawned\" in getroottable()") == "true"; }));
        SendKills(server);
        ASSERT_TRUE(RunUntil("kills == " + std::to_string(kKills)));
        Exec("kills = 0");
    }

    static void SendKills(ServerProcess& server) {
        for (int kill = 0; kill < kKills; ++kill) {
            server.Eval(R"(ffa.SendMessageAll("kill", ""))");
        }
    }

    /// Runs the client's frames for this long.
    void RunFor(Clock::duration span) {
        test::RunUntil(engine, [end = Clock::now() + span] { return Clock::now() > end; });
    }

    static constexpr int kKills = 5;
};

TEST_P(Links, PlaysAndOutlivesOnlyTheCutsThatTheTimeoutAllows) {
    const LinkCase& link = GetParam();
    ServerProcess server(engine, {"netTimeout=" + std::to_string(link.timeout)});
    Relay relay(server.GetPort());
    relay.Impair(link.impairment);
    JoinAndPlay(server, relay);
    if (link.cut == 0 && !link.rebound) {
        return;
    }

    if (link.rebound) {
        relay.Rebind();
    } else {
        relay.Cut();
    }
    const auto cut = Clock::now();
    SendKills(server);
    if (link.cut < link.timeout && !link.rebound) {
        RunFor(std::chrono::milliseconds(link.cut) - (Clock::now() - cut));
        // Each side shows how long it has not heard from the other, not the last round trip.
        const Milliseconds silence = link.cut - kHeardAfterTheCut;
        EXPECT_GT(TheNetworkMgr->GetPing({NetworkAddress::kLoopback, relay.GetPort()}), silence);
        EXPECT_GT(Text::StringToInteger(server.Eval("mods.GetFirstPlayer().GetPlayerPing()")), silence);
        relay.Restore();
        const auto restored = Clock::now();
        ASSERT_TRUE(RunUntil("kills > 0"));
        EXPECT_LT(Clock::now() - restored, kCatchUp);
        EXPECT_TRUE(RunUntil("kills == " + std::to_string(kKills)));
        EXPECT_TRUE(EvalBool("net.Connected()"));
        return;
    }

    // Both ends give up on their own, at the timeout and not before, and then the client can come back.
    ASSERT_TRUE(RunUntil("!net.Connected() && !net.Connecting()"));
    const auto lost = Clock::now() - cut;
    EXPECT_GT(lost, std::chrono::milliseconds(link.timeout) - kLastHeardBeforeTheCut);
    EXPECT_LT(lost, std::chrono::milliseconds(link.timeout) + kTimeoutMargin);
    EXPECT_THAT(TakeEvents(), testing::HasSubstr("Net.ConnectionLanLostEvent(1, )"));
    EXPECT_TRUE(test::RunUntil(engine, [&] {
        return server.Eval(R"(events.filter(@(i, e) e.find("Mod.PlayerDisconnectEvent") == 0).top())")
            .ends_with("true)");
    }));
    EXPECT_EQ(Eval("kills"), "0");
    RunFor(std::chrono::milliseconds(link.cut) - (Clock::now() - cut));
    relay.Restore();
    JoinAndPlay(server, relay);
}

INSTANTIATE_TEST_SUITE_P(Rows, Links, testing::ValuesIn(kLinkCases),
                         [](const testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

} // namespace

} // namespace C4::test
