#include "platform/engine/network/Transport.h"
#include "platform/engine/scene/WorldMgr.h"
#include "rkCode/core/rkGame.h"
#include "rkCode/core/rkGameSettings.h"
#include "rkCode/net/rkMessages.h"
#include "tests/support/NetTest.h"

namespace C4::test {

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

void SetVariable(std::string_view name, std::string_view value) {
    TheEngine->GetVariable(name)->SetValue(value);
}

String Packet(std::string_view hex) {
    return Hex(Bytes(hex));
}

using Hosting = NetTest;

TEST_F(Hosting, ADedicatedServerFiresOnlyTheModsEvents) {
    Start();
    EXPECT_TRUE(EvalBool("net.StartServer()"));
    EXPECT_FALSE(EvalBool("net.StartServer()"));
    EXPECT_EQ(TakeEvents(), "Net.GetMapInfoEvent(TestLevel, instance) Mod.Initalize() Mod.Start()");
    EXPECT_THAT(engine.Log(), HasSubstr("(dedicated, local)."));
    EXPECT_THAT(engine.Log(), HasSubstr("Level TestLevel loaded, Mod ffa initialized."));
    EXPECT_EQ(Eval("[net.IsServer(), net.ConnectedLan(), net.GetCurrentMap(), mods.GetCurrentMod() == ffa,"
                   " mods.GetCurrentModClient() == ffaClient, mods.GetFirstPlayer()]"),
              "[true, true, TestLevel, true, true, null]");

    Exec("ffa.SendMessageAll(\"a\", \"b\"); ffaClient.SendChat(\"c\")");
    engine.RunFrames(3);
    EXPECT_EQ(Eval("[ticks.mod, ticks.client]"), "[3, 0]");

    Exec("net.StopServer()");
    EXPECT_EQ(TakeEvents(), "Mod.Cleanup()");
    EXPECT_EQ(Eval("[net.IsServer(), net.Connected(), net.GetCurrentMap(), mods.GetCurrentMod(), net.GetPort()]"),
              "[false, false, , null, 0]");
    EXPECT_FALSE(TheWorldMgr->GetWorld());
}

TEST_F(Hosting, AListenServersOwnPlayerPlaysToo) {
    StartClient();
    Exec("net.StartServer()");
    EXPECT_EQ(TakeEvents(), "Net.GetMapInfoEvent(TestLevel, instance) Mod.Initalize() Client.Initalize(null) "
                            "Mod.PlayerInitEvent(#-1) Mod.PlayerConnectEvent(#-1) Client.PlayerInitEvent(#-1) "
                            "Mod.Start()");
    Exec(R"(ffaClient.SpawnRequest(); ffaClient.SendMessage("a", "b"); ffaClient.SendChat("c");
            ffa.SendMessageAll("12345678901234567890", "e"); ffa.SendMessage(mods.GetFirstPlayer(), "f", "g");
            ffa.SendMessage(null, "h", "i"))");
    EXPECT_EQ(TakeEvents(), "Mod.PlayerSpawnEvent(#-1) Mod.MessageEvent(#-1, a, b) Client.ChatEvent(#-1, c) "
                            "Client.MessageEvent(1234567890123456, e) Client.MessageEvent(f, g)");

    RawClient client(engine);
    client.Join();
    client.Close();
    ASSERT_TRUE(RunUntil("mods.GetLocalPlayer().GetNextPlayer() == null"));
    EXPECT_EQ(TakeEvents(), "Mod.PlayerInitEvent(#1) Client.PlayerConnectEvent(#1) Mod.PlayerSyncEvent(#1) "
                            "Mod.PlayerConnectEvent(#1) Mod.PlayerDisconnectEvent(#1, false) "
                            "Client.PlayerDisconnectEvent(#1, false)");

    Exec("net.StopServer()");
    EXPECT_EQ(TakeEvents(), "Mod.PlayerDisconnectEvent(#-1, false) Client.Cleanup() Mod.Cleanup()");
}

TEST_F(Hosting, AnInternetServerIsNoLanGameAndAnUnknownModIsTheFirst) {
    engine.Set("dedicated", "2");
    engine.Set("ServerMod", "ctf");
    Host();
    EXPECT_EQ(Eval("[net.Connected(), net.ConnectedLan()]"), "[true, false]");
    EXPECT_THAT(engine.Log(), HasSubstr("(dedicated, internet)."));
    EXPECT_THAT(engine.Log(), HasSubstr("Couldn't find Mod ctf, using default."));
    EXPECT_THAT(engine.Log(), HasSubstr("Mod ffa initialized."));
}

TEST_F(Hosting, TakesTheNextFreePortAndSaysWhereItIs) {
    constexpr int kAttempts = 100;
    Start();
    const auto expectStartAfter = [&](const String& taken) {
        SetVariable("ServerPort", taken);
        ASSERT_TRUE(EvalBool("net.StartServer()")) << taken;
        const String used = Eval("net.GetPort()");
        EXPECT_EQ(TheEngine->GetVariable("ServerPort")->GetValue(), used);
        EXPECT_THAT(engine.Log(), HasSubstr("on Port (" + taken + "), using Port (" + used + ")"));
        Exec("net.StopServer()");
    };
    const Array<std::unique_ptr<Transport>> taken = TakePorts(kAttempts);
    expectStartAfter(std::to_string(taken.back()->GetPort()));
    // From 65536 on, each port is the system's choice: the first is as good as the one configured.
    SetVariable("ServerPort", "70000");
    ASSERT_TRUE(EvalBool("net.StartServer()"));
    EXPECT_EQ(TheEngine->GetVariable("ServerPort")->GetValue(), "70000");
    EXPECT_THAT(engine.Log(), HasSubstr(':' + Eval("net.GetPort()") + " (dedicated, local)."));
    EXPECT_THAT(engine.Log(), Not(HasSubstr("on Port (70000)")));
    Exec("net.StopServer()");
    if (const auto top = Transport::Open({.port = 65535})) {
        expectStartAfter("65535");
    }

    SetVariable("ServerPort", std::to_string(taken[0]->GetPort()));
    EXPECT_FALSE(EvalBool("net.StartServer()"));
    const String last = std::to_string(taken.back()->GetPort());
    EXPECT_THAT(engine.Log(), HasSubstr("perhaps the Port (" + last + ") is already in use?"));
}

TEST_F(Hosting, ABadMapLeavesItIdleAndReadyForAGoodOne) {
    WriteLevel(engine, "Bare", "{}");
    Host();
    Exec("net.StopServer(); hooks[\"Net.GetMapInfoEvent\"] <- function(map, info) { info.SetValid(false); }");
    const std::pair<const char*, const char*> cases[] = {
        {"Missing", "Could not find Level Missing."},
        {"Bare", "Map Bare doesn't contain spawn points."},
        {"TestLevel", "Invalid Map Data for TestLevel."},
    };
    for (const auto& [map, report] : cases) {
        SetVariable("ServerMapList", map);
        EXPECT_EQ(Eval("[net.StartServer(), net.IsServer(), net.Connected()]"), "[false, false, false]") << map;
        EXPECT_THAT(engine.Log(), HasSubstr(report));
    }
    Exec("hooks.clear()");
    EXPECT_TRUE(EvalBool("net.StartServer()"));
}

TEST_F(Hosting, GreetsAJoinerWithTheMapThenTheMod) {
    Host(R"(function Setup() {
        hooks["Net.GetMapInfoEvent"] <- function(map, info) {
            ::before <- [info.GetMajorVersion(), info.GetMinorVersion(), info.GetUrl()];
            info.SetMajorVersion(2); info.SetMinorVersion(7); info.SetUrl("u");
        }
    })");
    Exec("net.StopServer(); net.StartServer(); TakeEvents()");
    EXPECT_EQ(Eval("before"), "[1, 0, ]");

    RawClient client(engine);
    ASSERT_TRUE(client.Connect("Ann"));
    EXPECT_THAT(client.packets, ElementsAre(Encode(PlayerMessage(kMessageWelcome, 1, "Player")),
                                            Bytes("18 'TestLevel' 00000000 01 'u' 00000007 00000002"),
                                            Bytes("1D 00000000"), Encode(PlayerMessage(kMessageGreeted))));
    EXPECT_EQ(TakeEvents(), "Mod.PlayerInitEvent(#1)");

    client.Send(PlayerMessage(kMessageReady));
    client.Send(PlayerMessage(kMessageReady));
    EXPECT_EQ(client.Take(kMessageSynchronized).size(), 1u);
    EXPECT_EQ(TakeEvents(), "Mod.PlayerSyncEvent(#1) Mod.PlayerConnectEvent(#1)");
    EXPECT_EQ(Eval("mods.GetFirstPlayer().GetPlayerName()"), "Ann");

    engine.RunFrames(4100 / TestEngine::kFrameTime);
    EXPECT_THAT(client.Take(kMessageServerKeepAlive), ElementsAre("14", "14"));
}

TEST_F(Hosting, AdmitsAsManyPlayersAsConfiguredAndNeverReusesAKey) {
    engine.Set("ServerMaxPlayers", "1");
    Host();
    RawClient first(engine), second(engine), third(engine);
    EXPECT_TRUE(first.Join());
    EXPECT_FALSE(second.Join());
    EXPECT_EQ(second.failure, ConnectFailure::kServerFull);

    first.Close();
    EXPECT_TRUE(third.Join());
    EXPECT_EQ(third.GetKey(), 2);
}

TEST_F(Hosting, ANumberOutsideItsRangeIsReportedAlikeAndTheNearestEndIsUsed) {
    struct Case {
        GameVariable variable;
        const char* value;
        int used;
        const char* report; ///< The empty one is none.
    };
    Start();
    for (const auto& [variable, value, used, report] : {
             Case{GameVariable::kServerMaxPlayers, "12", 12, ""},
             Case{GameVariable::kServerMaxPlayers, "0", 0, ""},
             Case{GameVariable::kServerMaxPlayers, "-1", 0,
                  "ServerMaxPlayers cannot be -1: it takes a number of players "
                  "from 0 to 4079. Using 0."},
             Case{GameVariable::kServerMaxPlayers, "99999", Transport::kMaxClientCount, "Using 4079."},
             Case{GameVariable::kServerPort, "-4", 0, "ServerPort cannot be -4: it takes a port from 0 to 65536."},
             Case{GameVariable::kServerPort, "70000", 65536, "ServerPort cannot be 70000"},
         }) {
        TheGameSettings->GetVariable(variable).SetValue(value);
        const size_t seen = engine.Log().size();
        EXPECT_EQ(TheGameSettings->GetInteger(variable), used) << value;
        const String reports = engine.Log().substr(seen);
        EXPECT_EQ(reports.empty(), *report == '\0') << value;
        EXPECT_THAT(reports, HasSubstr(report)) << value;
    }
}

TEST_F(Hosting, ADedicatedServerForNoPlayersAdmitsNobodyAndAHostForNoneStillHosts) {
    engine.Set("ServerMaxPlayers", "0");
    Host();
    RawClient client(engine);
    EXPECT_FALSE(client.Join());
    EXPECT_EQ(client.failure, ConnectFailure::kServerFull);
    Exec("net.StopServer()");

    engine.Stop();
    StartClient();
    for (const char* players : {"0", "-1"}) {
        engine.Set("ServerMaxPlayers", players);
        EXPECT_TRUE(EvalBool("net.StartServer()")) << players;
        Exec("net.StopServer()");
    }
}

TEST_F(Hosting, ASilentClientTimesOutAndTheOthersHearOfIt) {
    engine.Set("netTimeout", "1500");
    Host();
    RawClient silent(engine), other(engine);
    silent.Join();
    other.Join();
    Exec("TakeEvents(); leaver <- mods.GetFirstPlayer()");
    ASSERT_TRUE(other.RunUntil([] { return EvalBool("Sq.Null(leaver)"); }));
    EXPECT_EQ(TakeEvents(), "Mod.PlayerDisconnectEvent(#1, true)");
    EXPECT_THAT(engine.Log(), HasSubstr(") connection timeout."));
    EXPECT_THAT(other.Take(kMessagePlayerTimedOut), ElementsAre(Packet("07 00000001 00")));
}

TEST_F(Hosting, ChatAndNamesAreOneBoundedLineFromTheRealSender) {
    Host();
    RawClient liar(engine), other(engine);
    liar.Join();
    other.Join("other");

    liar.Send(PlayerMessage(kMessageChat, other.GetKey(), "a\nb"));
    liar.Send(PlayerMessage(kMessageChat, kPlayerNone, "\r\n"));
    liar.Send(PlayerMessage(kMessageRename, other.GetKey(), String(200, 'x')));
    liar.Send(PlayerMessage(kMessagePlayerLeft, other.GetKey()));
    liar.Sync();
    EXPECT_THAT(other.Take(kMessageChat), ElementsAre(Packet("0B 00000001 'ab'")));
    EXPECT_THAT(other.Take(kMessageRename), ElementsAre(Packet("0C 00000001 '" + String(31, 'x') + "'")));
    EXPECT_EQ(Eval("mods.GetFirstPlayer().GetNextPlayer().GetPlayerName()"), "other");
}

TEST_F(Hosting, ChatAndNamesFromOneAddressGoOnAtThePaceOfAPersonWhoTypesAcrossConnections) {
    constexpr int kLinesEach = 20;
    Host();
    RawClient listener(engine);
    listener.Join("listener");
    const auto start = std::chrono::steady_clock::now();
    int line = 0;
    for (const MessageType type : {kMessageChat, kMessageRename}) {
        RawClient talker(engine);
        talker.Join("talker");
        for (int count = 0; count < kLinesEach; ++count) {
            talker.Send(PlayerMessage(type, kPlayerNone, std::to_string(line++)));
        }
        talker.Sync();
    }
    const size_t heard = listener.Take(kMessageChat).size() + listener.Take(kMessageRename).size();
    const auto rested = (std::chrono::steady_clock::now() - start) / TypingPace::kInterval;
    EXPECT_GE(heard, TypingPace::kBurst);
    EXPECT_LE(heard, TypingPace::kBurst + rested + 1) << "a connection anew is no fresh start";
    EXPECT_THAT(engine.Log(), HasSubstr("Held back chat or a new name of player 3, who sends them faster than anybody "
                                        "types."));
}

TEST_F(Hosting, ANameThatIsTakenGetsAFormOfItsOwnForEverybody) {
    Host();
    const String longName(MessageMgr::kMaxPlayerNameLength, 'x');
    RawClient alice(engine), second(engine), third(engine);
    alice.Join("Alice");
    second.Join("Alice");
    third.Join("Alice");
    EXPECT_THAT(alice.Take(kMessagePlayerJoined),
                ElementsAre(Packet("05 00000002 'Alice (2)'"), Packet("05 00000003 'Alice (3)'")));
    EXPECT_THAT(third.Take(kMessageRename), ElementsAre(Packet("0C 00000003 'Alice (3)'"))) << "it learns its name";

    second.Send(PlayerMessage(kMessageRename, kPlayerNone, longName));
    third.Send(PlayerMessage(kMessageRename, kPlayerNone, longName));
    third.Send(PlayerMessage(kMessageRename, kPlayerNone, "Alice"));
    alice.Send(PlayerMessage(kMessageRename, kPlayerNone, "Alice")); // The fourth at once from this address.
    second.Sync();
    third.Sync();
    EXPECT_THAT(alice.Take(kMessageRename),
                ElementsAre(Packet("0C 00000002 '" + longName + "'"),
                            Packet("0C 00000003 '" + longName.substr(0, longName.size() - 4) + " (2)'"),
                            Packet("0C 00000003 'Alice (2)'")))
        << "a name that a player has already is no change";

    RawClient spaced(engine);
    spaced.Join(" Alice\xA0 ");
    EXPECT_THAT(alice.Take(kMessagePlayerJoined), ElementsAre(Packet("05 00000004 'Alice (3)'")))
        << "spaces at the ends hide no taken name";
}

TEST_F(Hosting, BotsArePlayersWithoutAMachine) {
    Host();
    RawClient client(engine);
    client.Join();
    TakeEvents();

    const PlayerKey bot = TheMessageMgr->AddBot("Hal");
    EXPECT_EQ(TakeEvents(), "Mod.PlayerInitEvent(#-11) Mod.PlayerConnectEvent(#-11)");
    EXPECT_EQ(Eval("mods.GetFirstPlayer().GetPlayerName()"), "Hal");
    EXPECT_THAT(client.Take(kMessagePlayerJoined), ElementsAre(Packet("05 FFFFFFF5 'Hal'")));

    TheMessageMgr->Disconnect(TheMessageMgr->GetPlayer(bot));
    EXPECT_EQ(TakeEvents(), "");
    EXPECT_THAT(client.Take(kMessagePlayerLeft), ElementsAre(Packet("06 FFFFFFF5 00")));
    EXPECT_THAT(engine.Log(), Not(HasSubstr("Error")));
}

TEST_F(Hosting, AServerHasPlayersToServeWhileAPeerIsConnectedOrABotPlays) {
    Host();
    EXPECT_FALSE(TheEngine->HasPlayersToServe());
    const PlayerKey bot = TheMessageMgr->AddBot("Hal");
    EXPECT_TRUE(TheEngine->HasPlayersToServe());
    TheMessageMgr->Disconnect(TheMessageMgr->GetPlayer(bot));
    EXPECT_FALSE(TheEngine->HasPlayersToServe());

    RawClient client(engine);
    client.Join();
    EXPECT_TRUE(TheEngine->HasPlayersToServe());
    client.Close();
    EXPECT_TRUE(test::RunUntil(engine, [] { return !TheEngine->HasPlayersToServe(); }));
}

TEST_F(Hosting, ModTextsAreCutBothWays) {
    Host();
    RawClient client(engine);
    client.Join();
    TakeEvents();

    Exec("ffa.SendMessageAll(\"" + String(20, 'n') + "\", \"" + String(300, 'd') + "\")");
    EXPECT_THAT(client.Take(kMessageModServer),
                ElementsAre(Packet("1F '" + String(16, 'n') + "' '" + String(192, 'd') + "'")));

    // The reader skips the one byte after a name of full length, whatever it is.
    client.Send("1E '1234567890123456-rest'");
    client.Sync();
    EXPECT_EQ(TakeEvents(), "Mod.MessageEvent(#1, 1234567890123456, rest)");
}

TEST_F(Hosting, TheGameCanEndOrRestartInsideAnyEvent) {
    StartClient();
    for (const char* action : {"net.StopServer()", "net.DisconnectLan()", "net.StopServer(); net.StartServer()"}) {
        for (const char* event :
             {"Net.GetMapInfoEvent", "Mod.Initalize", "Mod.Start", "Mod.Tick", "Client.Tick", "Mod.PlayerInitEvent",
              "Client.PlayerConnectEvent", "Mod.PlayerSyncEvent", "Mod.PlayerConnectEvent", "Mod.PlayerSpawnEvent",
              "Mod.MessageEvent", "Client.ChatEvent", "Client.RenameEvent", "Mod.PlayerDisconnectEvent",
              "Client.PlayerDisconnectEvent", "Client.Cleanup", "Mod.Cleanup"}) {
            SCOPED_TRACE(String(action) + " in " + event);
            const String name = '"' + String(event) + '"';
            const String arm = "hooks[" + name + "] <- function(...) { delete hooks[" + name + "]; " + action + "; };";
            const bool duringStart = String("Net.GetMapInfoEvent Mod.Initalize Mod.Start").find(event) != String::npos;
            Exec(duringStart ? arm + "net.StartServer()" : "net.StartServer();" + arm);

            const auto fired = [] { return EvalBool("hooks.len() == 0"); };
            RawClient client(engine);
            client.StartConnecting("raw");
            client.RunUntil([&] { return client.IsConnected() || fired(); });
            for (const char* packet : {"09 00000000 00", "1C", "1E 'a' 'b'", "0B 00000000 'c'", "0C 00000000 'd'"}) {
                client.Send(packet);
            }
            client.Sync();
            client.Close();
            if (!String(event).ends_with("Cleanup")) {
                test::RunUntil(engine, fired);
            }
            Exec("net.StopServer(); net.StopServer()");
            ASSERT_TRUE(fired());
            EXPECT_EQ(Eval("[net.IsServer(), net.Connected(), mods.GetLocalPlayer()]"), "[false, false, null]");
            EXPECT_FALSE(TheWorldMgr->GetWorld());
        }
    }
}

TEST_F(Hosting, ReloadingTheScriptsEndsTheGame) {
    Host();
    RawClient client(engine);
    client.Join();
    TheGame->RequestReload();
    EXPECT_TRUE(client.RunUntil([&] { return !client.IsConnected(); }));

    Exec("hooks[\"Net.GetMapInfoEvent\"] <- @(map, info) info.SetValid(false); net.StartServer()");
    TheGame->RequestReload();
    engine.RunFrames();
    EXPECT_FALSE(TheWorldMgr->GetWorld()) << "the world of a failed start";
    EXPECT_TRUE(EvalBool("net.StartServer()"));
}

using Mods = NetTest;

TEST_F(Mods, SpawnPointsAreSortedByKindAndDieWithTheirWorld) {
    Host(R"(function Setup() { ::kinds <- [mods.RegisterSpawnPoint("Red"), mods.RegisterSpawnPoint("Blue")]; })",
         R"({"locator": "SPWP"}, {"locator": "Blue"}, {"locator": "SPWQ"},
            {"locator": "SPWM"})");
    EXPECT_EQ(Eval("kinds"), "[1, 2]");
    EXPECT_EQ(Eval("[-1, 0, 1, 2, 3].map(@(kind) ::mods.GetSpawnPointCount(kind))"), "[0, 1, 0, 2, 0]");
    EXPECT_EQ(Eval("[mods.GetSpawnPoint(2, 1), mods.GetSpawnPoint(2, 2), mods.GetSpawnPoint(2, -1),"
                   " mods.GetRandomSpawnPoint(2), mods.GetRandomSpawnPoint(1), mods.GetRandomSpawnPoint(3)]"),
              "[instance, null, null, instance, null, null]");
    Exec("for (local i = 0; i < 50; ++i) assert(mods.GetRandomizedSpawnPoint() != null)");

    Exec("kept <- mods.GetSpawnPoint(0, 0); net.StopServer()");
    EXPECT_EQ(Eval("[Sq.Null(kept), mods.GetSpawnPointCount(0), mods.GetRandomizedSpawnPoint()]"), "[true, 0, null]");
}

TEST_F(Mods, TheManagerIgnoresItsConstructorArguments) {
    Start();
    for (const char* arguments : {"", "1", R"("a", "b", "c")"}) {
        Exec("mods = ModManager(" + String(arguments) + ")");
        EXPECT_EQ(Eval("[mods.RegisterSpawnPoint(\"Red\"), mods.GetSpawnPointCount(0)]"), "[0, 0]") << arguments;
    }
}

TEST_F(Mods, AModNeedsNoClientAndAServerNeedsNoMod) {
    engine.Set("ServerMod", "bare");
    StartClient(
        R"(function Setup() { ::bare <- Mod("bare", 5); mods.AddMod(bare); mods.AddMod(bare); mods.AddMod(null); })");
    Exec("net.StartServer()");
    RawClient client(engine);
    client.Join();
    EXPECT_THAT(client.Take(kMessageMod), ElementsAre("1D 00 00 00 01"));
    Exec("ffa.SendMessageAll(\"a\", \"b\")");
    EXPECT_THAT(engine.Log(), HasSubstr("kMessageModServer: mod client is a nullptr. 'a', 'b'."));

    Exec("net.StopServer(); mods = ModManager(); mods.RegisterSpawnPoint(\"Spawn\")");
    ASSERT_TRUE(EvalBool("net.StartServer()"));
    RawClient late(engine);
    late.Join();
    late.Send("1C");
    late.Send("1E 'a' 'b'");
    EXPECT_THAT(late.Take(kMessageMod), IsEmpty());
    EXPECT_THAT(engine.Log(), HasSubstr("kMessageClientSpawn: mod is a nullptr"));
    EXPECT_THAT(engine.Log(), HasSubstr("kMessageModClient: mod is a nullptr. 'a', 'b'."));
}

} // namespace

} // namespace C4::test
