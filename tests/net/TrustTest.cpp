#include "platform/engine/scene/WorldMgr.h"
#include "rkCode/entity/character/rkCharacterComponent.h"
#include "rkCode/entity/character/rkCharacterMessages.h"
#include "rkCode/entity/definition/rkEntityDefinition.h"
#include "rkCode/entity/message/rkComponentMessages.h"
#include "rkCode/entity/rkComponentController.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/entity/weapon/rkWeaponComponent.h"
#include "rkCode/entity/weapon/rkWeaponMessages.h"
#include "rkCode/net/rkGamePlayer.h"
#include "rkCode/net/rkMessages.h"
#include "tests/support/EntityTest.h"
#include "tests/support/SampleMessages.h"

namespace C4::test {

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr std::string_view kSetup = R"(
    local events = {
        function Init() { Log("Init", GetEntityPlayerId()); if ("Init" in ::hooks) ::hooks.Init.call(getroottable()); }
        function Tick() { if ("Tick" in ::hooks) ::hooks.Tick.call(getroottable()); }
    };
    Define("hero", [Weapon.New()], events);
    Define("crate", [], events);
    Define("pickup", [Collectable.New()], events);
    hooks["Mod.PlayerSpawnEvent"] <- @(player) ffa.SpawnPlayer(player, mods.GetSpawnPoint(0, 0), hero);
)";

/// Their controllers have the indices 0 and 1.
constexpr std::string_view kNodes = R"({"model": "crate"}, {"at": [9, 0, 1], "model": "pickup"})";

void SendEveryMessageCutShort(RawPeer& peer) {
    for (const ByteArray& message : EveryMessage()) {
        for (size_t size = 0; size < message.size(); ++size) {
            peer.Send(ByteSpan(message).first(size));
        }
    }
    peer.Sync();
}

bool IsCrateEnabled() {
    return TheWorldMgr->GetWorld()->GetController(0)->GetTargetNode()->IsEnabled();
}

class ServerTrust : public EntityTest {
protected:
    void SetUp() override {
        HostWith(kSetup, kNodes);
        rogue.emplace(engine).Join();
        honest.emplace(engine).Join();
        TakeEvents();
        honest->packets.clear();
    }

    /// What the honest client has been sent, apart from the keep-alives.
    Array<String> Overheard() {
        rogue->Sync();
        honest->Take(kMessageServerKeepAlive);
        Array<String> packets;
        std::ranges::transform(std::exchange(honest->packets, {}), std::back_inserter(packets), Hex);
        return packets;
    }

    std::optional<RawClient> rogue, honest;
};

TEST_F(ServerTrust, AShortMessageHasNoEffect) {
    SendEveryMessageCutShort(*rogue);
    rogue->Send("24 01 7FC00000 02");
    EXPECT_THAT(Overheard(), IsEmpty());
    EXPECT_EQ(TakeEvents(), "");
    EXPECT_TRUE(IsCrateEnabled());
    EXPECT_THAT(engine.Log(), Not(HasSubstr("Error")));
}

TEST_F(ServerTrust, OnlyWhatAClientMaySendIsActedOnOrRelayed) {
    for (const ByteArray& message : EveryMessage()) {
        rogue->SendToAll(message);
    }
    EXPECT_THAT(Overheard(), ElementsAre(testing::StartsWith("FE")));
    EXPECT_EQ(TakeEvents(), "Mod.PlayerSpawnEvent(#1) hero3.Init(1) Mod.MessageEvent(#1, a, b)");
    EXPECT_TRUE(IsCrateEnabled()) << "nobody's";
    EXPECT_THAT(rogue->Take(kMessageController), IsEmpty());
    for (const char* report :
         {"kMessageTimerPong received on server.", "kMessageGameInfo received on server.",
          "Refused message 254 from player 1.", "Refused component 13's message 3 to controller 1 from player 1.",
          "Refused component 7's message 9 from player 1.",
          "Refused controller message 250 to controller 0 from player 1."}) {
        EXPECT_THAT(engine.Log(), HasSubstr(report));
    }

    rogue->SendToAll(Bytes("FF 0D 02 0001"));
    EXPECT_THAT(Overheard(), IsEmpty());
    EXPECT_TRUE(Find("pickup2")->GetModel()->IsEnabled()) << "a pick-up is the server's to hide and show";
}

TEST_F(ServerTrust, AMessageIsActedOnAsItWasJudgedOnce) {
    Player& player = *TheMessageMgr->GetPlayer(1);
    const ModTextMessage text(kMessageModClient, "a", "b");
    TheApplication->ReceiveMessage(&player, player.GetNetworkAddress(), text, MessageVerdict::kRefuse);
    EXPECT_EQ(TakeEvents(), "");
    EXPECT_THAT(engine.Log(), HasSubstr("Refused message 30 from player 1."));
    TheApplication->ReceiveMessage(&player, player.GetNetworkAddress(), text, MessageVerdict::kAccept);
    EXPECT_EQ(TakeEvents(), "Mod.MessageEvent(#1, a, b)");
}

TEST_F(ServerTrust, AStrangerIsReportedAndChangesNothing) {
    RawClient stranger(engine);
    for (const ByteArray& message : EveryMessage()) {
        stranger.SendDatagram(message);
        rogue->SendDatagram(message); // A datagram has no sender, whichever address it claims.
    }
    stranger.SendDatagram(Bytes("26"));
    EXPECT_THAT(Overheard(), IsEmpty());
    EXPECT_EQ(TakeEvents(), "");
    EXPECT_TRUE(IsCrateEnabled());
    for (const char* report :
         {"kMessageClientSpawn: player is a nullptr", "kMessageClientBeginAttack2D: player is a nullptr.",
          "kMessageClientEndAttack2D: player is a nullptr.", "kMessageClientCharacter2DUpdate: player is a nullptr.",
          "kMessageCreateComponent: player is a nullptr", "kMessageComponent: player is a nullptr",
          "ConstructMessage: Invalid message id received '38'.(in rkMessages, C4::Game::ConstructMessage::"}) {
        EXPECT_THAT(engine.Log(), HasSubstr(report));
    }
}

TEST_F(ServerTrust, APlayerSpawnsEverywhereAndItsEntityOutlivesIt) {
    rogue->Send(SpawnRequestMessage());
    const Array<String> overheard = Overheard();
    ASSERT_EQ(overheard.size(), 1u);
    EXPECT_EQ(overheard[0], Hex(Bytes(HeroUpToIndices(overheard[0].substr(3, 11), "00000001") + "01 0002")));

    rogue->Close();
    honest->Sync();
    EXPECT_EQ(Eval("[ActiveEntities.hero3.GetEntityPlayerId(), ActiveEntities.hero3.GetEntityPlayer()]"), "[0, null]");

    TakeEvents();
    Exec("net.StopServer()");
    EXPECT_EQ(TakeEvents(), "RemoveEntity(crate1) RemoveEntity(pickup2) RemoveEntity(hero3) Mod.Cleanup()");
}

constexpr std::string_view kFighters = R"(
    Define("trooper", [PlayerCharacter2D.New(0.8, 2.0)], {function KillEvent(value) { Log("KillEvent", value); }});
    local Gun = class extends EntityDefinition {
        function RayHitPlayerEvent(shooter, victim, where, box) { Note("RayHitPlayerEvent", shooter, victim, box); }
    };
    ::gun <- Gun("gun", "Box", "gun");
    gun.AddComponent(Weapon.New());
    hooks["Mod.PlayerSpawnEvent"] <- @(player) ffa.SpawnPlayer(player, mods.GetSpawnPoint(0, 0), trooper);
)";

/// A dedicated server with two clients that have a character each: one that lies, and one that hears what the server
/// makes of it. Each test has the liar act for the other, then for itself, which is when the other hears of it.
class LyingClient : public EntityTest {
protected:
    void SetUp() override {
        HostWith(kFighters);
        for (auto* client : {&rogue, &honest}) {
            client->emplace(engine).Join();
            (*client)->Send(SpawnRequestMessage());
            (*client)->Sync();
        }
        rogue->Sync();
        TakeEvents();
        honest->packets.clear();
    }

    static ComponentEntity& TrooperOf(const RawClient& client) {
        return *GamePlayer::From(TheMessageMgr->GetPlayer(client.GetKey()))->GetEntity();
    }
    static int EntityIndexOf(const RawClient& client) {
        return TrooperOf(client).GetController()->GetControllerIndex();
    }
    static PlayerCharacter2DController& CharacterOf(const RawClient& client) {
        return *TrooperOf(client).FindComponent<PlayerCharacter2DComponent>()->GetCharacter();
    }

    /// What the honest client has been sent but for the keep-alives and the characters' snapshots, which come alone or
    /// together.
    Array<String> Overheard() {
        rogue->Sync();
        honest->Sync();
        Array<String> packets;
        for (const ByteArray& packet : std::exchange(honest->packets, {})) {
            const bool snapshot = packet[0] == kMessageController && packet[1] == kCharacterMessageState;
            if (!snapshot && packet[0] != kMessageServerKeepAlive && packet[0] != kMessageBundle) {
                packets.push_back(Hex(packet));
            }
        }
        return packets;
    }

    std::optional<RawClient> rogue, honest;
};

TEST_F(LyingClient, KillsOnlyItsOwnCharacter) {
    // Held, since a character that dies leaves its player at once.
    const PlayerCharacter2DController& other = CharacterOf(*honest);
    const CharacterKillMessage lie(other.GetControllerIndex(), 7);
    const CharacterKillMessage truth(CharacterOf(*rogue).GetControllerIndex(), 7);
    const String victim = TrooperOf(*rogue).GetObjectName();
    rogue->SendToAll(Encode(lie));
    rogue->SendToAll(Encode(truth));

    EXPECT_THAT(Overheard(), ElementsAre(Hex(Encode(truth))));
    EXPECT_EQ(TakeEntityEvents(), victim + ".KillEvent(7)");
    EXPECT_FALSE(other.Dead());
    EXPECT_THAT(engine.Log(), HasSubstr("Refused controller message 2 to controller " +
                                        std::to_string(lie.GetControllerIndex()) + " from player 1."));
}

TEST_F(LyingClient, RelaysAMessagesOwnFieldsAndNothingAfterThem) {
    const ControllerMessage hide(kControllerMessageDisableEntity, EntityIndexOf(*rogue));
    ByteArray padded = Encode(hide);
    padded.resize(Transport::kMaxPacketSize - 1, 0x55); // With the relay's type, as long as a packet can be.
    rogue->SendToAll(padded);
    EXPECT_THAT(Overheard(), ElementsAre(Hex(Encode(hide))));
}

TEST_F(LyingClient, HidesAndShowsOnlyItsOwnEntity) {
    const auto round = [&](ControllerMessageType type) {
        const ControllerMessage truth(type, EntityIndexOf(*rogue));
        rogue->SendToAll(Encode(ControllerMessage(type, EntityIndexOf(*honest))));
        rogue->SendToAll(Encode(truth));
        EXPECT_THAT(Overheard(), ElementsAre(Hex(Encode(truth))));
    };
    round(kControllerMessageDisableEntity);
    EXPECT_TRUE(TrooperOf(*honest).GetModel()->IsEnabled());
    EXPECT_FALSE(TrooperOf(*rogue).GetModel()->IsEnabled());

    Exec("ActiveEntities." + TrooperOf(*honest).GetObjectName() + ".DisableEntity()");
    Overheard();
    round(kControllerMessageEnableEntity);
    EXPECT_FALSE(TrooperOf(*honest).GetModel()->IsEnabled());
    EXPECT_TRUE(TrooperOf(*rogue).GetModel()->IsEnabled());
}

TEST_F(LyingClient, AnnouncesHitsOnlyInItsOwnName) {
    const auto hit = [](PlayerKey shooter, PlayerKey victim) {
        WeaponRayMessage message(*EvalObject("gun").GetInstance<EntityDefinition>()->GetComponent<WeaponComponent>(),
                                 WeaponComponent::kWeaponMessageRayHitPlayer, shooter);
        message.victim = victim;
        message.boxValue = 5;
        return Encode(message);
    };
    rogue->SendToAll(hit(honest->GetKey(), rogue->GetKey()));
    rogue->SendToAll(hit(kPlayerServer, honest->GetKey()));
    rogue->SendToAll(hit(rogue->GetKey(), honest->GetKey()));

    EXPECT_THAT(Overheard(), ElementsAre(Hex(hit(rogue->GetKey(), honest->GetKey()))));
    EXPECT_EQ(TakeEvents(), "RayHitPlayerEvent(#1, #2, 5)") << "the victim is still the shooter's word";
    EXPECT_EQ(CountOf(engine.Log(), "Refused component 7's message 11 from player 1."), 1)
        << "the same report from one player is written once in 10 s, and the second counted";
}

using ClientTrust = EntityTest;

TEST_F(ClientTrust, MalformedAndMisdirectedMessagesHaveNoEffect) {
    StartClientWith(kSetup, kNodes);
    RawServer server(engine);
    server.Admit();
    TakeEvents();

    SendEveryMessageCutShort(server);
    const String hero = HeroUpToIndices("00000000", "00000001");
    for (const char* indices : {"00", "07 0001 0002 0003 0004 0005 0006 0007", "01 0000"}) {
        server.Send(hero + indices);
    }
    // Keys that are taken or that nobody can have; players who cannot leave; a mod that is not here.
    for (const char* packet :
         {"05 00000000 'a'", "05 FFFFFFFE 'a'", "05 00000001 'a'", "06 00000001 00", "06 FFFFFFFF 00", "08 00000000 00",
          "0A 00000000 00", "1D 00000005", "1E 'a' 'b'", "1C"}) {
        server.Send(packet);
    }
    RawClient stranger(engine);
    for (const ByteArray& message : EveryMessage()) {
        stranger.SendDatagram(message);
    }
    Exec("ffa.SpawnPlayer(mods.GetLocalPlayer(), mods.GetSpawnPoint(0, 0), hero)");
    server.Sync();

    EXPECT_EQ(TakeEvents(), "");
    EXPECT_TRUE(IsCrateEnabled());
    for (const char* report :
         {"kMessageMod: Invalid mod id received: 5.", "kMessageGameInfo server is a nullptr.",
          "kMessageTimerPing received on client.", "kMessageTimerPingPong received on client.",
          "kMessageClientSpawn received on client.", "kMessageClientBeginAttack2D: received on client.",
          "kMessageClientEndAttack2D received on client.", "kMessageClientOrientation2D received on client("}) {
        EXPECT_THAT(engine.Log(), HasSubstr(report));
    }
}

TEST_F(ClientTrust, ASecondMapReplacesTheEntitiesOfTheFirst) {
    StartClientWith(kSetup, kNodes);
    RawServer server(engine);
    server.Admit();
    TakeEvents();
    server.Send("18 'TestLevel' 00000000 01 'u' 00000000 00000001");
    server.Sync();
    EXPECT_EQ(TakeEvents(), "Net.GetMapInfoEvent(TestLevel, instance) RemoveEntity(crate1) RemoveEntity(pickup2) "
                            "crate1.Init(0) pickup2.Init(0)");
}

TEST_F(ClientTrust, AModThatHasStartedIsCleanedUpEvenWithoutAMap) {
    StartClient();
    for (const bool admitted : {true, false}) {
        RawServer server(engine);
        admitted ? server.Admit() : server.Accept();
        server.Send("1D 00000000");
        server.Send("18 'Missing' 00000000 01 'u' 00000000 00000001");
        server.Sync();
        EXPECT_THAT(TakeEvents(), testing::EndsWith("Net.ConnectionLanLostEvent(0, Invalid Map.) Client.Cleanup()"));
    }
}

TEST_F(ClientTrust, OnlyTheClocksMessagesPassBeforeTheGame) {
    StartClient();
    RawServer deaf(engine);
    ConnectTo(deaf.GetPort());
    RawClient stranger(engine);
    for (const char* datagram : {"26", "1C", "11 00000000 00000000"}) {
        stranger.SendDatagram(Bytes(datagram));
    }
    ASSERT_TRUE(test::RunUntil(engine, [&] { return CountOf(engine.Log(), "kMessageTimerPing received") == 1; }));
    EXPECT_EQ(CountOf(engine.Log(), "Error"), 1);
}

using Leaving = EntityTest;

TEST_F(Leaving, AnEntitysEventCanEndTheGame) {
    StartClientWith(kSetup, kNodes);
    for (const String event : {"CreateEntity", "Init", "Tick", "RemoveEntity"}) {
        SCOPED_TRACE(event);
        const auto arm = [&](const String& action) {
            Exec("hooks." + event + " <- function(...) { delete hooks." + event + "; " + action + "; }");
        };

        const auto expectEnded = [&] {
            EXPECT_FALSE(EvalBool("net.Connected()"));
            EXPECT_FALSE(TheWorldMgr->GetWorld());
            if (event == "CreateEntity") {
                Exec("ActiveEntities.clear()"); // One that never got into the world is the script's to drop.
            }
            EXPECT_EQ(Eval("ActiveEntities.len()"), "0");
        };

        Exec("net.StartServer()");
        engine.RunFrames();
        arm("net.StopServer()");
        Exec("ffaClient.SpawnRequest(); foreach (entity in ActiveEntities) entity.RemoveEntity()");
        engine.RunFrames(2);
        expectEnded();

        for (const bool whileLoading : {true, false}) {
            RawServer server(engine);
            if (whileLoading) {
                arm("net.DisconnectLan()");
            }
            server.Admit();
            if (!whileLoading) {
                arm("net.DisconnectLan()");
            }
            server.Send(HeroUpToIndices("00000000", "00000001") + "01 0002");
            server.Send("00 F9 0002");
            server.Sync();
            expectEnded();
        }
    }
}

} // namespace

} // namespace C4::test
