#include "rkCode/core/rkGame.h"
#include "rkCode/net/rkMessages.h"
#include "tests/support/SampleMessages.h"

namespace C4::test {
namespace {

constexpr uint32_t kSampleProtocol = 1;
constexpr uint16_t kIndexCount = 64; // More than the level's controllers and the players'.

/// What a client may say about an entity or a character, with weapons that exist and that do not.
constexpr std::pair<const char*, const char*> kAroundIndex[] = {
    {"FF 06 02", "00000001 7FFFFFFF"},
    {"FF 06 02", "00000000 00000002"},
    {"FF 06 07", "00000000 00"},
    {"FF 06 05", "00000000 80000000"},
    {"FF 06 06", "00000000 00000000"},
    {"FF 0D 02", ""},
    {"FF 0D 03", ""},
    {"00 FA", ""},
    {"00 02", "00000007"},
    {"00 FB", ""},
};

// A script error would stop every event, and so the game for everybody.
TEST(HostileClient, RaisesNoErrorInTheSamplesScripts) {
    TestEngine engine;
    engine.options.dataFolders.push_back(SampleFolder());
    engine.options.overrides.insert(engine.options.overrides.end(), {{"ServerPort", "0"}, {"QueryLoopbackOnly", "1"}});
    engine.Start();
    TheEngine->StartApplication(ConstructApplication);

    RawClient rogue(engine, kSampleProtocol);
    ASSERT_TRUE(rogue.Join()) << engine.Log();
    rogue.Send(SpawnRequestMessage());
    rogue.Sync();
    ASSERT_TRUE(rogue.RunUntil([] { return EvalBool("ffa.members[1].trooper != null"); }));

    rogue.Send("24 FF 7F7FFFFF FF");
    for (const char* ray : {"09", "0A", "0B"}) {
        rogue.SendToAll(Bytes("FD 07" + String(ray) + TypeOf("Rifle") + "00000063 00000063 FF" + String(48, '7')));
    }
    for (const auto& [before, after] : kAroundIndex) {
        for (uint16_t index = 0; index < kIndexCount; ++index) {
            ByteWriter packet;
            packet.WriteBytes(Bytes(before));
            packet(index);
            packet.WriteBytes(Bytes(after));
            rogue.SendToAll(packet.GetBytes());
        }
        rogue.Sync();
        engine.RunFrames(10);
    }
    rogue.Close();
    engine.RunFrames(10);

    EXPECT_THAT(engine.Log(), testing::HasSubstr("raw died"));
    EXPECT_FALSE(TheSqBase->HasScriptError()) << engine.Log();
}

} // namespace
} // namespace C4::test
