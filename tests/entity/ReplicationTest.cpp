#include "platform/engine/scene/World.h"
#include "rkCode/entity/message/rkComponentMessages.h"
#include "rkCode/entity/rkComponentController.h"
#include "rkCode/entity/rkEntityMgr.h"
#include "tests/support/EntityTest.h"

namespace C4::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Replication = EntityTest;

constexpr std::string_view kCrate = R"(Define("Crate", [], {function Init() { Log("Init"); }});)";
constexpr std::string_view kPlacedCrate = R"({"model": "Crate", "at": [2, 0, 0]})";

/// The packet that creates a crate at (2, 0, 0), with the time left at 0.
String CreatePacket(std::string_view indices, std::string_view direction = "00000000 00000000 3F800000") {
    return Hex(
        Bytes("FE 00000000 40000000 00000000 00000000 " + String(direction) + " 00000000 830D181D " + String(indices)));
}

/// The entity and controller messages that have arrived, without the times of the former.
Array<String> TakeEntityPackets(RawPeer& peer) {
    peer.Sync();
    Array<String> taken;
    for (ByteArray& packet : std::exchange(peer.packets, {})) {
        if (packet.front() == kMessageCreateComponent) {
            std::fill_n(packet.begin() + 1, sizeof(uint32_t), 0);
        }
        if (packet.front() >= kMessageComponentDefinition || packet.front() == kMessageController) {
            taken.push_back(Hex(packet));
        }
    }
    return taken;
}

TEST_F(Replication, ClientsAreToldOfSpawnsSwitchesAndRemovals) {
    HostWith(kCrate, kPlacedCrate);
    RawClient client(engine);
    client.Join();
    EXPECT_THAT(TakeEntityPackets(client), IsEmpty());

    Exec("e <- Entity.Spawn(Crate, ActiveEntities.Crate1); e.DisableEntity()");
    EXPECT_FALSE(Find("Crate2")->GetModel()->IsEnabled());
    Exec("e.EnableEntity(); e.RemoveEntity()");
    engine.RunFrames(3);
    EXPECT_THAT(TakeEntityPackets(client), ElementsAre(CreatePacket("01 0001"), Hex(Bytes("00 FA 0001")),
                                                       Hex(Bytes("00 FB 0001")), Hex(Bytes("00 F9 0001"))));
}

TEST_F(Replication, AJoinerIsToldHowTheWorldDiffersFromItsFile) {
    HostWith(String(kCrate) + R"(Crate.SetReplicate(true); Define("Quiet");)",
             String(kPlacedCrate) + R"(, {"model": "Crate"})");
    Exec(R"(Entity.Spawn(Crate, ActiveEntities.Crate1).DisableEntity(); ActiveEntities.Crate2.RemoveEntity();
            ffa.SpawnPlayer(mods.GetLocalPlayer(), mods.GetSpawnPoint(0, 0), Quiet))");
    engine.RunFrames();
    ASSERT_TRUE(Find("Quiet4"));

    RawClient client(engine);
    client.Join();
    EXPECT_THAT(TakeEntityPackets(client),
                ElementsAre(Hex(Bytes("00 F9 0001")), CreatePacket("01 0002", "3F800000 00000000 00000000"),
                            Hex(Bytes("00 FA 0002"))));
}

TEST_F(Replication, AClientMayNotCreateRemoveOrSwitchEntitiesThatAreNotItsOwn) {
    HostWith(kCrate, kPlacedCrate);
    RawClient forger(engine);
    RawClient witness(engine);
    forger.Join();
    witness.Join();
    for (const String& packet : {CreatePacket("01 0009"), String("00 F9 0000"), String("00 FA 0000")}) {
        forger.SendToAll(Bytes(packet));
    }
    forger.Sync();
    EXPECT_EQ(TheEntityMgr->GetEntities().GetElementCount(), 1);
    EXPECT_TRUE(Find("Crate1")->GetModel()->IsEnabled());
    EXPECT_THAT(TakeEntityPackets(witness), IsEmpty());
}

TEST_F(Replication, MessagesThatLeadNowhereAreReported) {
    HostWith(String(kCrate) + "Crate.AddComponent(Collectable.New())",
             R"({"name": "box", "model": "Crate"}, {"controller": {"type": "rotr"}})");
    RawClient client(engine);
    client.Join();
    const std::pair<const char*, const char*> cases[] = {
        {"FD 0D 00 00000001", "kMessageComponentDefinition: entity is a nullptr."},
        {"FD 07 00 830D181D", "kMessageComponentDefinition: component is a nullptr."},
        {"FD 0D 09 830D181D", "kMessageComponentDefinition: message is a nullptr. Entitiy Crate, Message 9."},
        {"FF 0D 02 0007", "kMessageComponent: controller is a nullptr (index 7)."},
        {"FF 0D 02 0001", "kMessageComponent: invalid controller."},
        {"FF 0D 04 0000", "kMessageComponent: invalid message type. Component 13, Message 4, EntityName box"},
        {"FF C8 02 0000", "kMessageComponent: invalid message type. Component 200, Message 2, EntityName box"},
    };
    for (const auto& [packet, report] : cases) {
        client.Send(packet);
        client.Sync();
        EXPECT_EQ(CountOf(engine.Log(), report), 1) << report;
    }
}

TEST_F(Replication, AClientDropsBrokenSpawns) {
    StartClientWith(kCrate, kPlacedCrate);
    RawServer server(engine);
    server.Admit();
    engine.RunFrames();
    TakeEntityEvents();

    const ByteArray whole = Bytes(CreatePacket("02 0005 0006"));
    for (size_t size = 1; size < whole.size(); ++size) {
        server.Send(ByteSpan(whole).first(size));
    }
    for (const char* indices : {"00", "07 0001 0002 0003 0004 0005 0006 0007", "01 0000"}) {
        server.Send(CreatePacket(indices));
    }
    server.Send(CreatePacket("01 0005", "7FC00000 00000000 00000000"));
    server.Sync();
    EXPECT_EQ(TakeEntityEvents(), "");

    server.Send(whole);
    server.Send(whole);
    server.Sync();
    EXPECT_EQ(TakeEntityEvents(), "Crate2.Init()");
    ComponentController& controller = *Find("Crate2")->GetController();
    EXPECT_EQ(controller.GetControllerIndex(), 5);
    EXPECT_EQ(controller.NextControllerIndex(), 6);
    EXPECT_EQ(controller.NextControllerIndex(), Controller::kNoIndex);
}

TEST_F(Replication, ARealClientFollowsARealServer) {
    StartClientWith(R"(local secret = Hitbox.New(), own = Rotator.New();
                       secret.SetServerOnly(true);
                       own.SetLocalOnly(true);
                       Define("Crate", [secret, own]);
                       ::Parts <- @(e) [e.FindComponent(kHitbox) != null, e.FindComponent(kRotator) != null];)",
                    String(kPlacedCrate) + ", " + String(kPlacedCrate));
    ServerProcess server(engine);
    server.Eval("Entity.Spawn(Crate, ActiveEntities.Crate1).DisableEntity()");
    server.Eval("ActiveEntities.Crate2.RemoveEntity()");
    Join(server);
    EXPECT_EQ(TakeEntityEvents(), "RemoveEntity(Crate2)");
    ASSERT_TRUE(Find("Crate3"));
    EXPECT_FALSE(Find("Crate3")->GetModel()->IsEnabled());
    EXPECT_EQ(Eval("[Entity.Spawn(Crate, ActiveEntities.Crate1), Crate.IsServer()]"), "[null, false]");

    server.Eval("ffa.SpawnPlayer(mods.GetLocalPlayer().GetNextPlayer(), mods.GetSpawnPoint(0, 0), Crate)");
    ASSERT_TRUE(RunUntil(R"("Crate4" in ActiveEntities)"));
    EXPECT_EQ(Eval("[Parts(ActiveEntities.Crate3), Parts(ActiveEntities.Crate4)]"), "[[false, false], [false, true]]");
    EXPECT_EQ(server.Eval("Parts(ActiveEntities.Crate4)"), "[true, false]");
    Exec("mine <- ActiveEntities.Crate4; me <- mine.GetEntityPlayer()");
    EXPECT_EQ(Eval("[mine.Local(), mine.GetEntityPlayerId(), me.LocalPlayer(), me.Bot(), me.GetNextPlayer()]"),
              "[true, 1, true, false, null]");

    Exec("mine.RemoveEntity()");
    engine.RunFrames(3);
    EXPECT_TRUE(Find("Crate4"));
    server.Eval("ActiveEntities.Crate4.RemoveEntity()");
    EXPECT_TRUE(RunUntil(R"(!("Crate4" in ActiveEntities))"));
}

TEST_F(Replication, NothingSpawnsWhenEveryIndexIsInUse) {
    HostWith(kCrate, kPlacedCrate);
    for (int index; (index = GetWorld().NewControllerIndex()) != Controller::kNoIndex;) {
        auto controller = std::make_unique<Controller>(FourCC("idle"));
        controller->SetControllerIndex(index);
        Node* node = GetWorld().GetRootNode()->AppendSubnode(std::make_unique<Node>());
        node->SetController(std::move(controller));
        node->Preprocess();
    }
    EXPECT_EQ(Eval("Entity.Spawn(Crate, ActiveEntities.Crate1)"), "null");
    EXPECT_EQ(Eval("ActiveEntities.len()"), "1");
}

} // namespace
} // namespace C4::test
