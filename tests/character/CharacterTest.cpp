#include "platform/engine/Engine.h"
#include "platform/engine/base/Text.h"
#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/network/EngineMessages.h"
#include "platform/engine/scene/WorldMgr.h"
#include "platform/engine/scene/node/Camera.h"
#include "platform/engine/scene/node/Model.h"
#include "platform/engine/scene/node/Zone.h"
#include "platform/engine/sound/SoundMgr.h"
#include "rkCode/entity/character/rkCharacterComponent.h"
#include "rkCode/entity/character/rkCharacterMessages.h"
#include "rkCode/entity/definition/rkEntityDefinition.h"
#include "rkCode/entity/message/rkComponentMessages.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/entity/rkEntitySpawning.h"
#include "rkCode/entity/rkWorldToScreen.h"
#include "rkCode/net/rkGamePlayer.h"
#include "rkCode/net/rkMessages.h"
#include "tests/character/LossyRelay.h"
#include "tests/support/Near.h"
#include "tests/support/NetTest.h"
#include "tests/support/TestCharacter.h"
#include "tests/support/TestScene.h"

#include <thread>

namespace C4::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int kSecond = 1000 / TestEngine::kFrameTime; // In frames.
constexpr size_t kControllerHeaderSize = 4;

class CharacterTest : public NetTest {
protected:
    void SetUp() override { engine.data.Write(kHeroModel, MakeGltf(R"([{"name": "p", "at": [0, 0, 3]}])")); }

    void HostArena(std::string_view moreNodes = "") { Host(kHeroScript, String(kArenaNodes) + String(moreNodes)); }

    /// Spawns a character on this server, and lets it land.
    ComponentEntity* Spawn(PlayerKey player, float x = 0) {
        ComponentEntity* entity = SpawnEntity(Heroes(), {x, 0, 0}, K::x_unit, player);
        engine.RunFrames(kSecond / 2);
        return entity;
    }

    /// Joins a client and gives it a character.
    void Enter(RawClient& client) {
        ASSERT_TRUE(client.Join());
        Spawn(client.GetKey());
        client.Sync();
        client.packets.clear();
        TakeEvents();
    }

    static const EntityDefinition& Heroes() { return *EvalObject("heroes").GetInstance<EntityDefinition>(); }
    static ComponentEntity& Hero() { return *EvalObject("hero").GetInstance<ComponentEntity>(); }
    static PlayerCharacter2DController& Body() {
        return *Hero().FindComponent<PlayerCharacter2DComponent>()->GetCharacter();
    }
    static Point3D Position() { return Hero().GetModel()->GetWorldPosition(); }
    static const FrustumCamera& View() { return *TheWorldMgr->GetWorld()->GetCamera(); }

    static int CountModels() {
        int count = 0;
        for (const Node& node : TheWorldMgr->GetWorld()->GetRootNode()->Subtree()) {
            count += node.Is<Model>();
        }
        return count;
    }

    /// The bodies, in hex, of the character messages of a type that a peer has got.
    static Array<String> Take(RawPeer& peer, ControllerMessageType type) {
        Array<String> bodies;
        for (const String& packet : peer.Take(kMessageController)) {
            if (const ByteArray bytes = Bytes(packet); bytes[1] == type) {
                bodies.push_back(Hex(ByteSpan(bytes).subspan(kControllerHeaderSize)));
            }
        }
        return bodies;
    }
};

TEST_F(CharacterTest, RunsJumpsAndFliesThroughTheLevel) {
    HostArena();
    Spawn(kPlayerServer);
    EXPECT_TRUE(Near(Position(), {0, 0, 0}));
    EXPECT_EQ(FindPlayer(kPlayerServer)->GetEntity(), &Hero());

    Exec("body.BeginLocalMovement(body.MOVE_LEFT | body.MOVE_RIGHT); body.EndLocalMovement(body.MOVE_LEFT);");
    engine.RunFrames(kSecond);
    EXPECT_TRUE(Near(Position(), {7.5f, 0, 0}));
    EXPECT_EQ(Eval("[body.GetVelocity().Get()[0], body.GetMoveDirection(), body.OnGround()]"), "[7.5, 8, true]");
    engine.RunFrames(2 * kSecond);
    EXPECT_TRUE(Near(Position(), {19.3f, 0, 0}));

    Exec("body.EndLocalMovement(body.MOVE_RIGHT)");
    engine.RunFrames();
    Exec("body.BeginLocalMovement(body.MOVE_UP)");
    engine.RunFrames(20);
    EXPECT_TRUE(Near(Body().GetVelocity(), {0, 0, 4.25f}));
    EXPECT_EQ(Eval("[body.GetLocalMoveDirection(), body.OnGround()]"), "[0, false]");
    engine.RunFrames(kSecond);
    EXPECT_TRUE(Near(Position(), {19.3f, 0, 0}));

    Exec("body.BeginLocalMovement(body.MOVE_FLY)");
    engine.RunFrames(kSecond);
    Body().Push({0, 5, 0}, 9);
    Body().Push({-3, 5, 0}, 2);
    engine.RunFrames();
    EXPECT_TRUE(Near(Body().GetVelocity(), {-2, 0, 5}));
}

TEST_F(CharacterTest, SetsOffTriggersThatMayEndTheGame) {
    HostArena(
        R"(, {"at": [5, -1, 0], "trigger": "box", "size": [1, 2, 2], "controller": {"type": "trig", "settings": {"FN": "Entered"}}})");
    Exec("function Entered(entity) { Note(\"Entered\", entity == hero); net.StopServer(); }");
    Spawn(kPlayerServer, 5.5f);
    EXPECT_THAT(TakeEvents(), testing::StartsWith("Entered(true)"));
}

TEST_F(CharacterTest, AimsWithTheMouseAndTakesTheCameraAndTheListener) {
    engine.MakeClient(160, 120);
    HostArena();
    Spawn(TheMessageMgr->AddBot("bot"), -80);
    EXPECT_EQ(TheSoundMgr->GetListener(), nullptr);
    Spawn(kPlayerServer, 4);
    engine.RunFrames(2 * kSecond);
    EXPECT_TRUE(Near(View().GetWorldPosition(), {4, -14, 2.5f}));
    EXPECT_TRUE(Near(TheSoundMgr->GetListener()->GetWorldPosition(), {4, 0, 1.5f}));

    const Point3D head = WorldToScreen(View(), {4, 0, 1.6f});
    for (const int side : {-1, 1}) {
        const Point2D mouse(80 + 40 * side, 20);
        Body().SetMousePosition(static_cast<int>(mouse.x), static_cast<int>(mouse.y));
        engine.RunFrames(kSecond);
        EXPECT_EQ(EvalInt("body.GetLookDirection()"), side > 0);
        EXPECT_NEAR(EvalFloat("body.GetLookAltitude()"), std::atan2(head.y - mouse.y, 40), 1e-3f);
        EXPECT_TRUE(Near(Hero().GetModel()->GetWorldTransform().GetColumn(0), {side, 0, 0}));
        EXPECT_TRUE(Near(TheSoundMgr->GetListener()->GetWorldTransform().GetColumn(0), K::x_unit));
        EXPECT_NEAR(EvalInt("body.GetGuiIntersectionX()"), 80 + side * 40 * head.y / (head.y - mouse.y), 1);
        EXPECT_EQ(EvalInt("body.GetGuiIntersectionY()"), 0);
    }
    const int fromHead = Body().GetGuiIntersectionX();
    Exec("body.SetWeaponEntity(hero)");
    engine.RunFrames();
    EXPECT_LT(Body().GetGuiIntersectionX(), fromHead) << "the line starts higher";

    const ComponentEntity* rival = Spawn(TheMessageMgr->AddBot("rival"), -16);
    engine.RunFrames(2 * kSecond);
    EXPECT_NEAR(View().GetWorldPosition().y, -21, 0.01f);

    FindPlayer(kPlayerServer)->GetEntity()->FindComponent<PlayerCharacter2DComponent>()->GetCharacter()->Kill(0);
    EXPECT_TRUE(Near(View().GetWorldPosition(), {4, -28, 0}));
    EXPECT_EQ(rival->GetPlayer()->GetPlayerName(), "rival");
}

TEST_F(CharacterTest, TheServerFollowsAClientUntilItFallsSilent) {
    HostArena();
    RawClient client(engine);
    Enter(client);

    client.Send("24 00 3F000000 04");
    const Array<String> moves = Take(client, kCharacterMessageMove);
    ASSERT_THAT(moves, ElementsAre(EndsWith("04")));
    EXPECT_THAT(Bytes(moves[0]), SizeIs(21));

    engine.RunFrames(33);
    const Array<String> states = Take(client, kCharacterMessageState);
    ASSERT_GE(states.size(), 10u);
    EXPECT_THAT(Bytes(states.back()), SizeIs(30));
    EXPECT_THAT(states.back(), EndsWith(Hex(Bytes("C0F00000 BDCCCCCD 3F000000 00 04 00000004"))));

    client.Send("24 01 7FC00000 08"); // Not a number.
    engine.RunFrames(kSecond);
    EXPECT_THAT(Take(client, kCharacterMessageMove), ElementsAre(EndsWith("00")));
    EXPECT_EQ(Eval("[body.GetLookDirection(), body.GetLookAltitude(), body.GetVelocity().Get()[0]]"), "[0, 0.5, 0.0]");
    EXPECT_NEAR(Position().x, -7.5f * 1.5f, 0.2f);

    Exec("body.DisableCharacter()");
    client.Send("24 01 3F800000 08");
    EXPECT_THAT(Take(client, kCharacterMessageMove), IsEmpty());
    EXPECT_EQ(Eval("[body.GetLookDirection(), body.GetMoveDirection()]"), "[0, 0]");
}

TEST_F(CharacterTest, TheStatesOfAFrameReachAClientInOnePacketAndEachCharacterKeepsItsRate) {
    constexpr size_t kStateSize = 34; // Its type, its controller header and its body.
    HostArena();
    RawClient client(engine);
    Enter(client);
    Spawn(kPlayerServer, 2); // Half a second later.
    client.Sync();
    client.packets.clear();
    engine.RunFrames(kSecond);
    client.Sync();

    int ticks = 0;
    for (const ByteArray& packet : client.packets) {
        ASSERT_FALSE(packet[0] == kMessageController && packet[1] == kCharacterMessageState) << "a state alone";
        if (packet[0] != kMessageBundle) {
            continue;
        }
        ++ticks;
        ByteReader bundle(ByteSpan(packet).subspan(1));
        Array<uint16_t> indices;
        while (bundle.GetRemainingSize() > 0) {
            const ByteSpan state = bundle.ReadBytes(bundle.Get<uint8_t>());
            ASSERT_EQ(state.size(), kStateSize);
            EXPECT_EQ(state[1], kCharacterMessageState);
            indices.push_back(static_cast<uint16_t>(state[2] << 8 | state[3]));
        }
        EXPECT_THAT(indices, testing::UnorderedElementsAre(Body().GetControllerIndex(), testing::_));
        EXPECT_NE(indices[0], indices[1]);
    }
    // A state every 66 ms.
    EXPECT_GE(ticks, 15);
    EXPECT_LE(ticks, 16);
}

TEST_F(CharacterTest, WhatTheServerSendsBetweenTheStatesSharesTheirDatagrams) {
    constexpr int kMostOthers = 2; // ENet's ping of a quiet peer, and a keep-alive.
    HostArena();
    RawClient client(engine);
    Enter(client);
    Exec(R"(hooks["Mod.Tick"] <- @(...) ffa.SendMessageAll("tick", ""))");
    const uint64_t before = client.GetReceived().datagrams;
    for (int frame = 0; frame < kSecond; ++frame) {
        engine.RunFrames();
        client.Poll();
    }
    const uint64_t datagrams = client.GetReceived().datagrams - before;
    const Array<String> ticks = client.Take(kMessageModServer);
    Exec(R"(hooks.rawdelete("Mod.Tick"))");

    EXPECT_GE(ticks.size(), size_t{kSecond}) << "one every frame";
    EXPECT_LE(datagrams, uint64_t{16 + kMostOthers}) << "one every 66 ms";
}

TEST_F(CharacterTest, AClientMayKillButNotMoveACharacter) {
    HostArena();
    RawClient client(engine), witness(engine), joiner(engine);
    ASSERT_TRUE(witness.Join());
    Enter(client);
    const int index = Body().GetControllerIndex();

    CharacterMoveMessage forged(index);
    forged.movementFlags = 8;
    client.SendToAll(Encode(forged));
    client.SendToAll(Encode(CharacterStateMessage(index)));
    client.Sync();
    EXPECT_EQ(Eval("[body.GetMoveDirection(), body.OnGround()]"), "[0, true]");
    EXPECT_THAT(Take(witness, kCharacterMessageMove), IsEmpty());

    client.SendToAll(Encode(CharacterKillMessage(index, 7)));
    client.Sync();
    EXPECT_EQ(TakeEvents(), "KillEvent(7)");
    EXPECT_THAT(Take(witness, kCharacterMessageKill), ElementsAre(Hex(Bytes("00000007"))));
    client.Send("24 01 00000000 08");

    ASSERT_TRUE(joiner.Join());
    EXPECT_THAT(Take(joiner, kCharacterMessageKill), ElementsAre(Hex(Bytes("00000007"))));
    EXPECT_EQ(Eval("body.GetMoveDirection()"), "0");
}

TEST_F(CharacterTest, DiesOnceFallsAndIsRemovedAfterFiveSeconds) {
    HostArena();
    Spawn(kPlayerServer);
    Exec("body.BeginLocalMovement(body.MOVE_FLY | body.MOVE_LEFT)");
    engine.RunFrames(10);
    Exec("body.Kill(7); body.Kill(8);");
    EXPECT_EQ(Eval("[body.Dead(), hero.GetEntityPlayerId()]"), "[true, 0]");
    EXPECT_EQ(FindPlayer(kPlayerServer)->GetEntity(), nullptr);
    engine.RunFrames(5 * kSecond);
    EXPECT_EQ(TakeEvents(), "KillEvent(7)");
    EXPECT_NEAR(Position().z, 0, 1e-3f);
    EXPECT_EQ(Body().GetVelocity().x, 0);
    engine.RunFrames();
    EXPECT_EQ(TakeEvents(), "RemoveEntity(heroes1)");
    EXPECT_EQ(CountModels(), 0);
}

TEST_F(CharacterTest, AKillSparesTheCharacterThatHasTakenOver) {
    HostArena();
    Spawn(kPlayerServer, 10);
    Exec("hooks.KillEvent <- function() { Spawn(hero.GetEntityPlayer()); }; body.Kill(1);");
    engine.RunFrames(6 * kSecond);
    EXPECT_EQ(FindPlayer(kPlayerServer)->GetEntity(), &Hero());
    EXPECT_NEAR(View().GetWorldPosition().x, 0, 1e-3f);
}

TEST_F(CharacterTest, EndsCleanlyInEveryWay) {
    HostArena();
    const struct {
        const char* script;
        int modelsLeft;
    } endings[] = {
        {"hero.RemoveEntity()", 0},
        {"body.Kill(0); hero.RemoveEntity();", 0},
        {"body.Kill(0); hero.RemoveComponent(kPlayerCharacter2D);", 0},
        {"hero.RemoveComponent(kPlayerCharacter2D)", 2},
        {"body.Remove()", 2},
    };
    for (const auto& [script, modelsLeft] : endings) {
        SCOPED_TRACE(script);
        Spawn(kPlayerServer);
        Exec(script);
        engine.RunFrames(6 * kSecond);
        EXPECT_EQ(CountModels(), modelsLeft);
        EXPECT_EQ(FindPlayer(kPlayerServer)->GetEntity(), nullptr);
        Exec("hero.RemoveEntity()");
        engine.RunFrames();
        EXPECT_EQ(CountModels(), 0);
        EXPECT_EQ(CountOf(TakeEvents(), "RemoveEntity"), 1);
    }
    Spawn(kPlayerServer);
    Exec("hooks.KillEvent <- function() { net.StopServer(); }; body.Kill(0);");
    engine.RunFrames();
    EXPECT_EQ(TheWorldMgr->GetWorld(), nullptr);
}

TEST_F(CharacterTest, DoesNothingWithoutABody) {
    engine.Set("disablePhysics", "1");
    HostArena(R"(, {"model": "Hero"})");
    engine.RunFrames();
    EXPECT_EQ(Eval("body"), "null") << "a placed entity has no index for a character";
    EXPECT_EQ(Eval("[prototype.Kill(1), prototype.Dead(), prototype.GetVelocity().Get()[0]]"), "[null, false, 0.0]");

    Spawn(kPlayerServer, 3);
    Exec("body.BeginLocalMovement(body.MOVE_RIGHT); body.SetWeaponEntity(null); body.SetExternalForce(null, 1.0);");
    engine.RunFrames(kSecond);
    EXPECT_TRUE(Near(Position(), {3, 0, 0}));
}

TEST_F(CharacterTest, AClientSendsItsInputAndShowsSnapshotsOfAnyClock) {
    StartClient(kHeroScript, kArenaNodes);
    RawServer server(engine);
    server.Admit();
    server.Send(CreateComponentMessage(Heroes().GetHash(), {.playerKey = 1, .indexCount = 2, .indices = {40, 41}}));
    server.Sync();
    ASSERT_EQ(Body().GetControllerIndex(), 41);

    // Its time stamp lies long before anything that this machine's clock has shown.
    server.Send("00 01 0029 00000001 40A00000 3F99999A 00000000 00000000 3F000000 01 08 00000004");
    server.Sync();
    EXPECT_TRUE(Near(Position(), {5, 0, 0}));
    EXPECT_EQ(Eval("[body.GetLookDirection(), body.GetMoveDirection(), body.OnGround()]"), "[1, 8, true]");

    server.Take(kMessageClientOrientation2D);
    const int64_t start = TheTimeMgr->GetAbsoluteTime();
    Exec("body.BeginLocalMovement(body.MOVE_FLY); body.EndLocalMovement(body.MOVE_FLY);");
    engine.RunFrames(kSecond);
    const Array<String> inputs = server.Take(kMessageClientOrientation2D);
    EXPECT_NEAR(inputs.size(), 2 + (TheTimeMgr->GetAbsoluteTime() - start) / 50, 3);
    EXPECT_THAT(inputs, testing::Contains(EndsWith("80")).Times(1));
    EXPECT_THAT(Bytes(inputs.back()), SizeIs(1 + 6));
}

TEST_F(CharacterTest, ComesToRestWhereTheServerHasItOverABadLine) {
    engine.options.frameTime.reset();
    StartClient(kHeroScript, kArenaNodes);
    ServerProcess server(engine);
    LossyRelay relay(server.GetPort(), {.delay = 100, .jitter = 40, .loss = 0.05});
    const auto playUntil = [&](const std::function<bool()>& done) {
        return test::RunUntil(engine, [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            relay.Pump();
            return done();
        });
    };

    ConnectTo(relay.GetPort());
    ASSERT_TRUE(playUntil([] { return TheMessageMgr->IsSynchronized(); }));
    Exec("ffaClient.SpawnRequest()");
    ASSERT_TRUE(playUntil([] { return EvalBool("body != null && body.OnGround()"); }));
    Exec("body.BeginLocalMovement(body.MOVE_LEFT)");
    ASSERT_TRUE(playUntil([] { return Position().x < -8; }));
    Exec("body.EndLocalMovement(body.MOVE_LEFT)");
    ASSERT_TRUE(playUntil([&] { return server.Eval("body.GetVelocity().Get()[0] == 0") == "true"; }));

    const int64_t stopped = TheTimeMgr->GetAbsoluteTime();
    playUntil([&] { return TheTimeMgr->GetAbsoluteTime() >= stopped + 1000; });
    EXPECT_TRUE(Near(Position(), {Text::StringToFloat(server.Eval("hero.GetPosition().Get()[0]")), 0, 0}, 0.1f));
}

} // namespace
} // namespace C4::test
