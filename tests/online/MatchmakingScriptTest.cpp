#include "platform/engine/base/Text.h"
#include "tests/support/Matchmaking.h"
#include "tests/support/NetTest.h"

#include <csignal>

namespace C4::test {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr std::string_view kScript = R"nut(
class Online extends GameSpyManagerBase {
    function ServerKeyCallback(key, buffer) {
        ::keptBuffer <- buffer;
        if (key == 1) { buffer.AddString("Arena "); buffer.AddInteger(7); }
        if (key == ::portKey) buffer.AddInteger(::net.GetPort());
        if (key == 3) buffer.AddString(::net.GetCurrentMap());
        if ("Key" in ::hooks) ::hooks.Key();
    }
    function PlayerKeyCallback(key, index, buffer) { buffer.AddInteger(10 + index); }
    function TeamKeyCallback(key, index, buffer) { buffer.AddString("red"); }
    function PlayerCountCallback() { SetPlayerCount(2); }
    function TeamCountCallback() { if (::teams) SetTeamCount(::teams); }
    function PlayerConnectEvent() { ::Note("Online.Connect"); }
    function PlayerDisconnectEvent() { ::Note("Online.Disconnect"); }

    function ServerAdded(server) {
        ::found = server;
        ::Note("Added", server.GetServerString("mapname"));
        if ("Added" in ::hooks) ::hooks.Added();
    }
    function ServerUpdated(server, complete) { ::found = server; ::Note("Updated", complete); }
    function ServerRemoved(server) { ::Note("Removed", server.GetServerString("hostname")); }
    function QueryFinishedResult(failed) { ::Note("Finished", failed); }
}

function Setup() {
    ::found <- null;
    ::teams <- 1;
    ::online <- Online("online", "", "game", secret, 0, 0);
    online.ScriptInit();
    foreach (id in [1, 3, 4, 49, 300]) online.AddServerQueryKey(id);
    ::portKey <- online.AddNewServerQueryKey("hostport");
    ::fragsKey <- online.AddNewPlayerQueryKey("frags");
    online.AddTeamQueryKey(20);
}
)nut";

class MatchmakingScriptTest : public NetTest {
protected:
    MatchmakingScriptTest() { engine.Set("QueryBasePort", basePort); }

    /// The events from `statement` to the one that starts with `last`.
    String EventsOf(std::string_view statement, const String& last = "Finished") {
        TakeEvents();
        Exec(statement);
        EXPECT_TRUE(RunUntil("events.len() > 0 && events.top().find(\"" + last + "\") == 0")) << statement;
        return TakeEvents();
    }

    String BrowseLan() { return EventsOf(R"(online.StartServerBrowsing(true, true, ""))"); }

    void Join() {
        EXPECT_THAT(EventsOf("net.ConnectLan(found.GetServerInfo())", "Client.PlayerInitEvent"),
                    HasSubstr("ConnectLanSuccessEvent"));
    }

    const String basePort = std::to_string(ChooseQueryBasePort());
    const String secret = "key" + std::to_string(matchmaking::MakeRandomToken());
    const String script = "secret <- \"" + secret + "\";" + String(kScript);
};

TEST_F(MatchmakingScriptTest, FindsReadsAndJoinsALanServerWithoutAMaster) {
    StartClient(script);
    ServerProcess server(engine, {"QueryBasePort=" + basePort});
    EXPECT_EQ(Eval(R"([online.GetBackendInfo(), online.StartServerBrowsing(false, true, "")])"), "[2, false]");
    EXPECT_EQ(server.Eval("[portKey, fragsKey]"), "[50, 51]");

    ASSERT_EQ(BrowseLan(), "Added(TestLevel) Updated(true) Finished(false)");
    EXPECT_EQ(
        Eval(R"([found.GetPlayerInteger(1, "frags"), found.GetPlayerString(2, "frags"), found.GetTeamString(0, "name"),
                       found.GetTeamInteger(1, "name"), found.GetServerString("mode"), found.GetServerInteger("x")])"),
        "[11, <error>, red, 0, <error>, 0]");
    EXPECT_TRUE(EvalBool(R"(found.GetPing() > 0 && found.GetPing() == found.GetServerInteger("ping"))"));
    Exec("info <- found.GetServerInfo()");
    EXPECT_EQ(Eval("[info.GetServerName(), info.GetAddress(), info.LocalServer(), found.LanServer(), "
                   "online.GetServerCount()]"),
              "[Arena 7, 127.0.0.1, true, true, 1]");

    server.Eval("teams = 0");
    EXPECT_EQ(EventsOf("found.UpdateServer()", "Updated"), "Updated(true)");
    EXPECT_EQ(Eval(R"(found.GetTeamString(0, "name"))"), "<error>") << "a count that is not set is 0";

    Join();
    EXPECT_THAT(server.TakeEvents(), Not(HasSubstr("Online.")));
    Exec("online.StopServerBrowsing()");
    EXPECT_EQ(ErrorOf("found.GetPing()"), kInvalidInstance);
    EXPECT_EQ(EvalInt("info.GetPort()"), server.GetPort());
}

TEST_F(MatchmakingScriptTest, BrowsesTheMasterAndJoinsAnInternetServer) {
    ChildProcess master({ProgramPath("rkmaster"), "--address", "127.0.0.1", "--port", "0"});
    ASSERT_TRUE(master.WaitFor(".\n"));
    const String port = std::to_string(Text::StringToInteger(master.Output().substr(master.Output().rfind(' ') + 1)));
    engine.Set("MasterServerAddress", "127.0.0.1:" + port);
    StartClient(script);
    ServerProcess server(engine, {"QueryBasePort=" + basePort, "dedicated=2", "MasterServerAddress=localhost:" + port});
    ASSERT_TRUE(server.GetProcess().WaitFor("Server successfully listed on backend."));
    EXPECT_THAT(server.GetProcess().Output(), HasSubstr("Sending Heartbeat"));

    // The first heartbeat may be older than the map.
    Exec("online.AddQueryField(256 + 3)");
    String events;
    ASSERT_TRUE(test::RunUntil(engine, [&] {
        events = EventsOf(R"(online.StartServerBrowsing(false, true, "mapname = TestLevel"))");
        return events != "Finished(false)";
    }));
    ASSERT_EQ(events, "Added(TestLevel) Updated(true) Finished(false)");
    EXPECT_FALSE(EvalBool("found.LanServer()"));
    Join();
    Exec("net.DisconnectLan()");
    events.clear();
    EXPECT_TRUE(
        test::RunUntil(engine, [&] { return (events += server.TakeEvents()).ends_with("Online.Disconnect()"); }));
    EXPECT_THAT(events, HasSubstr("Mod.PlayerConnectEvent(#1)"));
    EXPECT_THAT(events, HasSubstr("Online.Connect()"));

    EXPECT_FALSE(EvalBool(R"(online.StartServerBrowsing(false, true, "mapname ="))"));
    EXPECT_THAT(engine.Log(), HasSubstr("Query Error: The filter is malformed"));
    master.Signal(SIGTERM);
    EXPECT_EQ(master.Wait(), 0);
    EXPECT_EQ(EventsOf(R"(online.StartServerBrowsing(false, true, ""))"), "Finished(true)");
    EXPECT_THAT(engine.Log() + server.GetProcess().Output(), Not(HasSubstr(secret)));
}

// Its operator reads why at every command and, last of all, when it quits; a browser still finds it.
TEST_F(MatchmakingScriptTest, ADedicatedServerWhoseScriptsStoppedSaysWhyAndIsStillFound) {
    StartClient(script);
    ServerProcess server(engine, {"QueryBasePort=" + basePort, "ServerName=Stalled"});
    ChildProcess& process = server.GetProcess();
    server.Eval(R"(hooks["Mod.Tick"] <- function() { throw "broken"; })");
    ASSERT_TRUE(process.WaitFor("AN ERROR HAS OCCURED"));
    constexpr std::string_view kStopped = "The scripts have stopped after the error [broken] in [unknown()] ";
    for (const char* command : {"status", "", "bots 2", "set ServerName Other"}) {
        process.Type(command);
    }
    for (int wait = 0; wait < 100 && CountOf(process.Output(), kStopped) < 3; ++wait) {
        process.Wait(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(CountOf(process.Output(), kStopped), 3) << "but for the empty line";

    ASSERT_EQ(BrowseLan(), "Added(<error>) Updated(true) Finished(false)");
    EXPECT_EQ(Eval(R"([found.GetServerString("hostname"), found.GetServerInteger("hostport")])"),
              "[Other, " + std::to_string(server.GetPort()) + "]");

    process.Type("quit");
    EXPECT_EQ(process.Wait(), 0);
    const String& output = process.Output();
    EXPECT_THAT(output.substr(output.rfind('\n', output.size() - 2)), HasSubstr(kStopped)) << output;
}

TEST_F(MatchmakingScriptTest, AListenServerReportsWhileItHostsAndEventsMayEndAnything) {
    StartClient(script);
    Exec("net.StartServer()");
    ASSERT_EQ(BrowseLan(), "Added(TestLevel) Updated(true) Finished(false)");
    EXPECT_EQ(ErrorOf("keptBuffer.AddInteger(1)"), kInvalidInstance);

    Exec("queryPort <- found.GetServerInfo().GetQueryPort(); hooks.Added <- @() ::online.StopServerBrowsing()");
    EXPECT_EQ(EventsOf(R"(online.StartServerBrowsing(true, true, ""))", "Added"), "Added(TestLevel)");
    EXPECT_EQ(Eval(R"([online.GetServerCount(), online.QueryServer("localhost", queryPort)])"), "[0, false]");

    Exec(R"(delete hooks.Added; hooks.Key <- @() ::net.StopServer(); online.StartServerBrowsing(true, false, ""))");
    EventsOf(R"(online.QueryServer("localhost", queryPort))", "Updated(true)");
    EXPECT_EQ(EventsOf("found.UpdateServer()", "Updated"), "Updated(false)");
    EXPECT_EQ(EventsOf("found.UpdateServer()", "Removed"), "Updated(false) Removed(Arena 7)");
    EXPECT_EQ(Eval(R"([found.GetServerString("hostname"), found.GetPing(), found.UpdateServer()])"),
              "[<error>, 0, false]");
}

TEST_F(MatchmakingScriptTest, WorksAloneWithASilentMasterAndNoQueryPort) {
    matchmaking::Socket silent;
    silent.Bind({NetworkAddress::kLoopback});
    engine.Set("MasterServerAddress", "localhost:" + std::to_string(silent.GetAddress().port));
    engine.Set("QueryBasePort", "65536");
    StartGame();
    EXPECT_EQ(ErrorOf(R"(GameSpyManagerBase("online", "", "game", "key", 0))"), kInvalidConstructor);
    Exec(R"(online <- GameSpyManagerBase("online", "", "game", "hush-hush", 0, 0); online.SendHeartbeat())");
    EXPECT_EQ(Eval("online.GetBackendInfo()"), "2");
    EXPECT_THAT(engine.Log(), HasSubstr("No available Port found"));
    EXPECT_THAT(engine.Log(), Not(HasSubstr("Sending Heartbeat")));
    EXPECT_THAT(String(AsText(silent.Receive().at(0).bytes)), Not(HasSubstr("hush")));
    engine.RunFrames();
}

} // namespace
} // namespace C4::test
