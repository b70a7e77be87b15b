#include "platform/engine/base/Packer.h"
#include "platform/engine/scene/World.h"
#include "rkCode/entity/controller/rkRotationController.h"
#include "rkCode/entity/controller/rkTriggerController.h"
#include "tests/support/EntityTest.h"

namespace C4::test {
namespace {

using testing::ElementsAre;

/// A blade at (3, 0, 0) that turns about (2, 0, 0), both under a shifted node.
String Fan(std::string_view settings, std::string_view connectors = R"("CENT": "hub")") {
    return R"({"at": [2, 0, 0], "children": [{"name": "hub"}, {"name": "tip", "at": [0, -5, 0]},
               {"name": "blade", "at": [1, 0, 0], "connectors": {)" +
           String(connectors) + R"(}, "controller": {"type": "rotr", "settings": {)" + String(settings) + "}}}]}";
}

String Repack(Controller&& controller, std::string_view hex) {
    const ByteArray bytes = Bytes(hex);
    Unpacker unpacker(bytes);
    controller.Unpack(unpacker);
    Packer packer;
    controller.Pack(packer);
    return unpacker.Ok() ? Hex(packer.GetBytes()) : "damaged";
}

class Rotation : public EntityTest {
protected:
    static Point3D Blade() { return GetWorld().GetRootNode()->FindNode("blade")->GetWorldPosition(); }
};

TEST_F(Rotation, ARangeStopsExactlyAtItsEndAndAJoinerIsTold) {
    engine.options.frameTime = 16;
    HostWith("", Fan(R"("SPED": "0.5", "RSTC": true)"));
    engine.RunFrames(31);
    EXPECT_FALSE(Near(Blade(), {2, 1, 0}));
    engine.RunFrames(10);
    EXPECT_TRUE(Near(Blade(), {2, 1, 0}));

    RawClient client(engine);
    client.Join();
    EXPECT_THAT(client.Take(kMessageController), ElementsAre(Hex(Bytes("00 01 0000 3E800000 3A03126F 0000000F")),
                                                             Hex(Bytes("00 00 0000 3E800000 3A03126F 00000000"))));
}

TEST_F(Rotation, TheSettingsAndConnectorsDecideWhereItIsAfterHalfASecond) {
    const std::pair<String, Point3D> cases[] = {
        {Fan(R"("SPED": "2.5")"), {2, 1, 0}},
        {Fan(R"("SPED": "0.5")", R"("CENT": "hub", "AXIS": "tip")"), {2, 0, 1}},
        {Fan(R"("SPED": "-0.5")", R"("CENT": "hub", "AXIS": "hub")"), {2, -1, 0}},
        {Fan(R"("SPED": "0.5")", ""), {3, 0, 0}},
        {Fan(R"("SPED": "9", "RSTC": true, "RVRS": true, "ANG1": "-0.25")"), {2, -1, 0}},
        {Fan(R"("SPED": "9", "RSTC": true, "RVRS": true, "DSAB": true, "ANG2": "0.5")"), {1, 0, 0}},
    };
    StartWith("");
    for (const auto& [level, place] : cases) {
        WriteLevel(engine, "TestLevel", R"({"locator": "SPWN"}, )" + level);
        ASSERT_TRUE(EvalBool("net.StartServer()")) << engine.Log();
        engine.RunFrames(25);
        EXPECT_TRUE(Near(Blade(), place)) << level;
        Exec("net.StopServer()");
    }
}

TEST_F(Rotation, AClientShowsAFinishedRange) {
    StartClientWith("", Fan(R"("SPED": "0.5", "RSTC": true)"));
    RawServer server(engine);
    server.Admit();
    server.Send("00 01 0000 3E800000 3A03126F 0000000F");
    server.Sync();
    EXPECT_TRUE(Near(Blade(), {2, 1, 0}));
}

TEST_F(Rotation, ASpeedMessageRampsUpToItsSpeed) {
    StartClientWith("", Fan(""));
    RawServer server(engine);
    server.Admit();
    server.Send("00 00 0000 00000000 3A83126F 40000000"); // To one revolution a second, within two seconds.
    server.Sync();
    const auto speed = [] {
        return std::stof(GetWorld().GetController(0)->GetSetting(0)->As<TextSetting>()->GetText());
    };
    const float before = speed();
    engine.RunFrames(10);
    EXPECT_NEAR(speed(), std::min(before + 0.1f, 1.0f), 1e-4f);
    engine.RunFrames(100);
    EXPECT_FLOAT_EQ(speed(), 1.0f);
}

TEST(PackedControllers, RoundTripSkipWhatIsUnknownAndStopAtTheEnd) {
    const String rotation = "00000000 666C6167 00000004 00000008 73746174 00000010 3F000000 3A03126F 3F800000 40000000"
                            "616E676C 00000008 3E000000 3F400000";
    EXPECT_EQ(Repack(RotationController(), rotation + "41414141 00000002 FFFF 00000000"),
              Hex(Bytes(rotation + "00000000")));
    EXPECT_EQ(Repack(RotationController(), rotation + "41414141 7FFFFFFF"), "damaged");

    const String trigger = "00000000 00000000 00000008 'Open' 000000";
    EXPECT_EQ(Repack(TriggerController(), trigger), Hex(Bytes(trigger)));
    EXPECT_EQ(Repack(TriggerController(), "00000000 00000001 00000008 'Open' 000000"),
              Hex(Bytes("00000000 00000000 00000004 00000000")));
    EXPECT_EQ(Repack(TriggerController(), "00000000 00000000 FFFFFFFF 'Open'"), "damaged");
}

using TriggerControllers = EntityTest;

TEST_F(TriggerControllers, CallARootFunctionWithWhoeverEntered) {
    HostWith(R"(Define("Walker"); ::Opened <- function(entity) { Note("Opened", entity && entity.GetName()); })",
             R"({"model": "Walker"},
                {"trigger": "box", "controller": {"type": "trig", "settings": {"FN": "Opened"}}},
                {"trigger": "box", "at": [5, 0, 0], "controller": {"type": "trig", "settings": {"FN": "X"}}})");
    Touch("Walker1", Point3D(0.5f));
    GetWorld().ActivateTriggers(Point3D(0.5f), {9, 0.5f, 0.5f}, 0.1f, nullptr);
    EXPECT_EQ(TakeEntityEvents(), "Opened(Walker1) Opened(null)");
    EXPECT_EQ(CountOf(engine.Log(), "Trigger callback X not found!"), 1);
}

} // namespace
} // namespace C4::test
