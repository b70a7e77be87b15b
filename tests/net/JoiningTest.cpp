#include "platform/engine/scene/WorldMgr.h"
#include "rkCode/net/clock/rkTimeSync.h"
#include "rkCode/net/rkMessages.h"
#include "rkCode/net/rkNetwork.h"
#include "tests/support/EntityTest.h"

#include <csignal>

namespace C4::test {

namespace {

using testing::HasSubstr;

constexpr std::string_view kIdle = "!net.Connected() && !net.Connecting()";

using Joining = NetTest;

TEST_F(Joining, TwoProcessesPlayTogether) {
    engine.Set("playerName", "raw"); // Taken by the client that comes earlier.
    StartClient();
    ServerProcess server(engine);
    RawClient earlier(engine, kTestProtocol, server.GetPort());
    earlier.Join();
    server.TakeEvents();

    Join(server);
    EXPECT_EQ(TakeEvents(), "Net.ConnectLanSuccessEvent() Net.GetMapInfoEvent(TestLevel, instance) "
                            "Client.Initalize(#2) Client.PlayerInitEvent(#1) Client.PlayerInitEvent(#2)");
    EXPECT_EQ(server.TakeEvents(), "Mod.PlayerInitEvent(#2) Mod.PlayerSyncEvent(#2) Mod.PlayerConnectEvent(#2)");
    constexpr std::string_view kNames =
        "(function() { local names = []; for (local player = mods.GetFirstPlayer(); "
        "player; player = player.GetNextPlayer()) names.append(player.GetPlayerName()); "
        "return names; })()";
    EXPECT_EQ(Eval("[net.ConnectedLan(), net.IsServer(), mods.GetLocalPlayer().GetPlayerName(), ticks.mod]"),
              "[true, false, raw (2), 0]");
    EXPECT_EQ(Eval(kNames), server.Eval(kNames));
    EXPECT_TRUE(test::RunUntil(engine, [] { return TheTimeSync->IsSynchronized(); }));

    server.Eval(R"(hooks["Mod.MessageEvent"] <- @(player, name, data) ffa.SendMessage(player, data, name))");
    Exec(R"(ffaClient.SpawnRequest(); ffaClient.SendMessage("a", "b"); ffaClient.SendChat("hello");
            hooks["Client.RenameEvent"] <- function(player, name) { ::oldName <- player.GetPlayerName(); })");
    TheEngine->GetVariable("playerName")->SetValue("Bea");
    ASSERT_TRUE(RunUntil("events.len() == 3"));
    EXPECT_EQ(TakeEvents(), "Client.MessageEvent(b, a) Client.ChatEvent(#2, hello) Client.RenameEvent(#2, Bea)");
    EXPECT_EQ(Eval("[oldName, mods.GetLocalPlayer().GetPlayerName()]"), "[raw (2), Bea]");
    EXPECT_EQ(server.TakeEvents(), "Mod.PlayerSpawnEvent(#2) Mod.MessageEvent(#2, a, b)");

    RawClient later(engine, kTestProtocol, server.GetPort());
    later.Join();
    earlier.Close();
    ASSERT_TRUE(RunUntil("events.len() == 2"));
    EXPECT_EQ(TakeEvents(), "Client.PlayerConnectEvent(#3) Client.PlayerDisconnectEvent(#1, false)");

    Exec("net.DisconnectLan(); net.DisconnectLan()");
    EXPECT_EQ(TakeEvents(), "Client.Cleanup()");
    EXPECT_FALSE(TheWorldMgr->GetWorld());
    EXPECT_TRUE(
        test::RunUntil(engine, [&] { return server.Eval("events.top()") == "Mod.PlayerDisconnectEvent(#2, false)"; }));
}

TEST_F(Joining, AStateOfManyWindowsArrivesWhole) {
    constexpr std::string_view kScript = R"(
        class Crates extends EntityDefinition { function Init(entity) { ++::crates; } }
        function Setup() { ::crates <- 0; ::crate <- Crates("crate", "Box"); crate.SetReplicate(true); }
        function Fill(count) { while (count--) ffa.SpawnPlayer(mods.GetLocalPlayer(), mods.GetSpawnPoint(0, 0), crate); }
    )";
    WriteBoxModel(engine);
    StartClient(kScript);
    ServerProcess server(engine);
    server.Eval("Fill(4000)");
    Join(server);
    EXPECT_EQ(Eval("crates"), "4000");
}

TEST_F(Joining, AServerThatQuitsHasClosedAndOneThatIsKilledTimesOut) {
    engine.Set("netTimeout", "4500");
    StartClient();
    for (const auto& [signal, timedOut] : {std::pair(SIGTERM, "0"), std::pair(SIGKILL, "1")}) {
        ServerProcess server(engine);
        Join(server);
        TakeEvents();
        server.GetProcess().Signal(signal);
        ASSERT_TRUE(RunUntil(kIdle));
        EXPECT_EQ(TakeEvents(), "Net.ConnectionLanLostEvent(" + String(timedOut) + ", ) Client.Cleanup()");
    }
    EXPECT_THAT(engine.Log(), HasSubstr(") closed connection."));
    EXPECT_THAT(engine.Log(), HasSubstr(") connection timeout."));
}

TEST_F(Joining, AFailedAttemptGivesItsReason) {
    StartClient();
    const auto other = Transport::Open({.server = true, .protocol = kTestProtocol + 1});
    ConnectTo(other->GetPort());
    EXPECT_EQ(Eval("[net.Connecting(), net.GetConnectedServer().GetAddress(),"
                   " net.GetConnectedServer().GetNumericAddress()]"),
              "[true, 127.0.0.1, 256]");
    ASSERT_TRUE(test::RunUntil(engine, [&] {
        other->Poll();
        return EvalBool(kIdle);
    }));
    EXPECT_EQ(TakeEvents(), "Net.ConnectLanFailureEvent(1)");
    EXPECT_THAT(engine.Log(), HasSubstr("Connection attempt failure (Wrong Protocol) from server 127.0.0.1:"));

    ConnectTo(other->GetPort());
    Exec("net.ConnectLan(null); net.ConnectLan(net.GetConnectedServer())");
    EXPECT_EQ(TakeEvents(), "Net.ConnectLanFailureEvent(4)");
    EXPECT_EQ(Eval("[net.Connecting(), net.GetConnectedServer()]"), "[false, null]");
}

TEST_F(Joining, LeavesAGameWhoseMapItCannotPlay) {
    WriteLevel(engine, "Bare", "{}");
    StartClient();
    const String cutToParent = String(50, 'a') + "/..b";
    const struct {
        String map;
        const char* majorVersion;
        String events;
    } cases[] = {
        {"TestLevel", "02", "Net.GetMapInfoEvent(TestLevel, instance) Net.MapErrorEvent(TestLevel, 2, 7, u)"},
        {"Missing", "01", "Net.GetMapInfoEvent(Missing, instance) Net.ConnectionLanLostEvent(0, Invalid Map.)"},
        {"Bare", "01", "Net.GetMapInfoEvent(Bare, instance) Net.ConnectionLanLostEvent(0, Map has no spawn points)"},
        {"../WorldFile/TestLevel", "01", "Net.ConnectionLanLostEvent(0, Invalid Map.)"},
        {"a\\..", "01", "Net.ConnectionLanLostEvent(0, Invalid Map.)"},
        {cutToParent, "01", "Net.ConnectionLanLostEvent(0, Invalid Map.)"},
    };
    for (const auto& [map, majorVersion, events] : cases) {
        RawServer server(engine);
        server.Accept();
        TakeEvents();
        server.Send("18 '" + map + "' 00000000 01 'u' 00000007 000000" + majorVersion);
        server.Send(ModMessage(0));
        server.Sync();
        EXPECT_EQ(TakeEvents(), events);
        EXPECT_TRUE(EvalBool(kIdle));
        EXPECT_FALSE(TheWorldMgr->GetWorld());
    }
}

TEST_F(Joining, CanLeaveInsideAnyEvent) {
    StartClient();
    for (const char* event : {"Net.ConnectLanSuccessEvent", "Net.GetMapInfoEvent", "Client.Initalize",
                              "Client.PlayerInitEvent", "Client.PlayerConnectEvent", "Client.MessageEvent",
                              "Client.ChatEvent", "Client.RenameEvent", "Client.PlayerDisconnectEvent"}) {
        Exec("hooks = {[\"" + String(event) + "\"] = function(...) { net.DisconnectLan(); }}");
        RawServer server(engine);
        server.Admit();
        for (const char* packet : {"05 00000005 'a'", "0D 05 1F 'a' 'b' 05 1F 'a' 'b'", "0B 00000005 'b'",
                                   "0C 00000005 'c'", "06 00000005 00"}) {
            server.Send(packet);
        }
        server.Sync();
        EXPECT_TRUE(EvalBool(kIdle)) << event;
        EXPECT_FALSE(TheWorldMgr->GetWorld()) << event;
    }
}

TEST_F(Joining, TakesTheMessagesOfABundleInTurnUpToOneThatDoesNotFit) {
    StartClient();
    RawServer server(engine);
    server.Admit();
    TakeEvents();
    const std::pair<const char*, const char*> cases[] = {
        {"0D 05 1F 'a' 'b' 05 1F 'c' 'd'", "Client.MessageEvent(a, b) Client.MessageEvent(c, d)"},
        {"0D 05 1F 'a' 'b' 09 1F 'c' 'd'", "Client.MessageEvent(a, b)"},
        {"0D 05 1F 'a' 'b' 00 05 1F 'c' 'd'", "Client.MessageEvent(a, b)"},
        {"0D 05 1F 'a' 'b' 08 0D 05 1F 'c' 'd'", "Client.MessageEvent(a, b)"},
    };
    for (const auto& [bundle, events] : cases) {
        server.Send(bundle);
        server.Sync();
        EXPECT_EQ(TakeEvents(), events) << bundle;
    }
}

TEST_F(Joining, AMapInfoIsDeadAfterItsEvent) {
    StartClient(R"(hooks["Net.GetMapInfoEvent"] <- function(map, info) { ::kept <- info; })");
    RawServer(engine).Admit();
    EXPECT_EQ(ErrorOf("kept.SetUrl(\"u\")"), kInvalidInstance);
}

} // namespace

} // namespace C4::test
