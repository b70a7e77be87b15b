#include "tests/sample/SampleGame.h"

namespace C4::test {

namespace {

using testing::ContainsRegex;
using testing::HasSubstr;

using SampleServer = SampleGame;

TEST_F(SampleServer, BotsFightWithEveryWeaponRoundAfterRound) {
    engine.Set("fragLimit", "15");
    Start(6);
    ASSERT_TRUE(RunUntil("ffa.IsOver()", 600'000));
    EXPECT_EQ(Eval("Ranked(ffa.members)[0].kills"), "15");
    for (const char* report : {"Flint joined", "(Rifle)", "(Rocket)", "(Grenade)", " won the round"}) {
        EXPECT_THAT(engine.Console(), HasSubstr(report));
    }

    ASSERT_TRUE(RunUntil("!ffa.IsOver()", 10'000));
    EXPECT_EQ(Eval("Ranked(ffa.members)[0].kills"), "0");
    EXPECT_TRUE(RunUntil("Ranked(ffa.members).filter(@(i, member) member.trooper).len() == 6"));
    EXPECT_TRUE(RunUntil("Ranked(ffa.members)[0].kills > 0", 60'000));
}

TEST_F(SampleServer, ObeysItsConsole) {
    complaintsAllowed = true;
    Start(3);
    ASSERT_TRUE(RunUntil("bots.Count() == 3"));
    Exec(R"(foreach (line in ["", "len", "bots", "bots x", "bots 33", "bots -1", " bots  1 "]) RunCommand(line))");
    EXPECT_EQ(CountOf(engine.Console(), "Usage: bots N"), 4);
    EXPECT_EQ(CountOf(engine.Console(), "The commands are"), 1);
    ASSERT_TRUE(RunUntil("bots.Count() == 1"));
    EXPECT_THAT(engine.Console(), HasSubstr("Cinder left"));

    Exec(R"(RunCommand("restart"))");
    ASSERT_TRUE(RunUntil("bots.Count() == 1 && Ranked(ffa.members)[0].trooper"));
    Exec(R"(RunCommand("status"))");
    EXPECT_EQ(CountOf(engine.Console(), "Ash joined"), 2);
    EXPECT_THAT(engine.Console(), ContainsRegex("TestLevel on port [0-9]+: 1 playing, 1 of them bots"));
}

TEST_F(SampleServer, TheLevelsThingsActOnATrooperWhoComesBy) {
    Start(1);
    ASSERT_TRUE(RunUntil("bots.Count() == 1 && bots.brains[0].trooper"));
    Exec("brain <- bots.brains[0]; brain.thinkTime = 1 << 40; trooper <- brain.trooper; pilot <- brain.pilot");
    const auto visit = [&](const String& place) {
        Exec("pilot.SetCourse(trooper, " + place + ")");
        return RunUntil("pilot.Steer(trooper) || pilot.HasArrived()", 15'000);
    };

    ASSERT_TRUE(visit("0, 13"));
    EXPECT_EQ(Eval("trooper.holder.GetAmmo(RocketLauncher.id)"), "6");
    ASSERT_TRUE(visit("-24.2, 12"));
    EXPECT_EQ(Eval("trooper.health"), "60") << "the arc coil";
    Exec("trooper.Heal(100)");
    ASSERT_TRUE(visit("22, 0"));
    Exec("trooper.SetHealth(1)");
    ASSERT_TRUE(visit("26.5, 0"));
    EXPECT_EQ(Eval("trooper.health"), "100") << "the repair bay";
    EXPECT_TRUE(RunUntil("fabs(DroneType.newest.GetPosition().Get()[0]) < 5", 30'000));
    Exec("delete ::brain; delete ::trooper; delete ::pilot");
}

} // namespace

} // namespace C4::test
