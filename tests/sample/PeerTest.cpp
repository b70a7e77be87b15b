#include "platform/engine/network/MessageMgr.h"
#include "rkCode/entity/character/rkCharacterComponent.h"
#include "rkCode/entity/character/rkCharacterMessages.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/net/rkGamePlayer.h"
#include "rkCode/net/rkMessageTypes.h"
#include "tests/sample/SampleGame.h"
#include "tests/support/RawPeer.h"

#include <random>

namespace C4::test {

namespace {

using testing::AllOf;
using testing::HasSubstr;

constexpr std::string_view kSpawnRequest = "1C";

class SamplePeer : public SampleGame {
protected:
    /// What a client hears of a short fight, but for the characters' many snapshots.
    Array<ByteArray> RecordFight() {
        Start(8);
        RawClient client(engine, kProtocol);
        client.Join();
        client.Send(kSpawnRequest);
        client.RunUntil([] { return EvalBool("Ranked(ffa.members)[0].kills >= 3"); });
        std::erase_if(client.packets,
                      [](const ByteArray& packet) { return packet[0] == kMessageController && packet[1] == 1; });
        return client.packets;
    }

    /// Changes one byte of every other packet.
    ByteArray Garble(ByteArray packet) {
        if (random_() % 2 == 0 && packet.size() > 1) {
            packet[1 + random_() % (packet.size() - 1)] = static_cast<uint8_t>(random_() % 2 ? random_() : 1);
        }
        return packet;
    }

private:
    std::mt19937 random_{1};
};

TEST_F(SamplePeer, AClientGetsOneTrooperHoweverItAsksAndTakesItAlong) {
    Start();
    RawClient client(engine, kProtocol);
    client.Connect("%s^");
    client.Send(kSpawnRequest);
    client.Sync();
    EXPECT_EQ(Eval("OrangeTrooper.newest"), "null") << "before it has the map";

    client.Send(PlayerMessage(kMessageReady));
    for (int request = 0; request < 3; ++request) {
        client.Send(kSpawnRequest);
        client.Sync();
    }
    Exec(R"(function CountTroopers() {
        local count = 0;
        foreach (entity in ActiveEntities) if (entity instanceof Trooper) count++;
        return count;
    })");
    EXPECT_EQ(Eval("CountTroopers()"), "1");

    client.Close();
    EXPECT_TRUE(test::RunUntil(engine, [] { return EvalInt("CountTroopers()") == 0; }));
    EXPECT_THAT(engine.Console(), HasSubstr("%s^ left"));
}

TEST_F(SamplePeer, AClientKillsNoTrooperButItsOwn) {
    Start(1);
    RawClient client(engine, kProtocol);
    client.Join();
    client.Send(kSpawnRequest);
    client.Sync();
    const auto killOf = [](PlayerKey key) {
        const ComponentEntity* trooper = GamePlayer::From(TheMessageMgr->GetPlayer(key))->GetEntity();
        const auto* character = trooper ? trooper->FindComponent<PlayerCharacter2DComponent>() : nullptr;
        EXPECT_TRUE(character) << key;
        return Encode(CharacterKillMessage(character ? character->GetCharacter()->GetControllerIndex() : 0));
    };
    client.SendToAll(killOf(kPlayerFirstBot));
    client.SendToAll(killOf(client.GetKey()));
    client.Sync();
    EXPECT_THAT(engine.Console(), HasSubstr("raw died (Accident)"));
    EXPECT_THAT(engine.Console(), testing::Not(HasSubstr("Ash died")));
    EXPECT_EQ(CountOf(engine.Log(), "Error"), 1);
    EXPECT_THAT(engine.Log(), HasSubstr("Refused controller message 2 to controller"));
    complaintsAllowed = true;
}

TEST_F(SamplePeer, NothingThatAClientSendsStopsTheScripts) {
    complaintsAllowed = true;
    const Array<ByteArray> fight = RecordFight();
    Start(8);
    RawClient client(engine, kProtocol);
    client.Join();
    client.Send(kSpawnRequest);
    for (const ByteArray& packet : fight) {
        client.SendToAll(Garble(packet));
        client.Sync();
    }
    EXPECT_TRUE(client.IsConnected());
}

TEST_F(SamplePeer, NothingThatAServerSendsStopsTheScriptsOrBecomesMarkup) {
    complaintsAllowed = true;
    const Array<ByteArray> fight = RecordFight();
    engine.MakeClient(160, 120);
    Start();
    RawServer server(engine, kProtocol);
    server.Admit();
    ASSERT_TRUE(EvalBool("ffaView.playing"));

    server.Send("05 00000002 '[#F00]x'");
    server.Send("1F 'kill' '2|1|[RGHT]'");
    server.Sync();
    EXPECT_THAT(Eval("hud.kills.lines.top().text.GetText()"), AllOf(HasSubstr("(#F00)x"), HasSubstr("(RGHT)")));
    EXPECT_EQ(Eval("hud.headlineText.GetText()"), "(#F00)x got you");

    ByteWriter trooper;
    trooper(EvalInt("OrangeTrooper.GetTypeId()"));
    server.Send("FE" + String(56, '0') + "00000001" + Hex(trooper.GetBytes()) + "01 0400");
    server.Sync();
    EXPECT_EQ(Eval("OrangeTrooper.newest"), "null") << "no index for its character";

    for (const char* name : {"health", "hit", "score", "kill", "round", "len", "Cleanup"}) {
        for (const char* data : {"", "|", "x", "-5", "1e99", "2|2", "9|9", "1|x|y", "1|1|%s", "2|1e99|-1e99|0.5"}) {
            server.Send("1F '" + String(name) + "' '" + data + "'");
        }
        server.Sync();
    }
    for (size_t index = 0; index < fight.size(); ++index) {
        if (fight[index][0] != kMessageGameInfo) {
            server.Send(Garble(fight[index]));
        }
        if (index % 20 == 0) {
            server.Sync();
        }
    }
    server.Close();
    EXPECT_TRUE(test::RunUntil(engine, [] { return EvalBool("mainMenu.Visible() && !ffaView.playing"); }));
}

} // namespace

} // namespace C4::test
