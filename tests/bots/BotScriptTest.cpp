#include "platform/engine/network/MessageMgr.h"
#include "rkCode/entity/component/rkHitboxComponent.h"
#include "rkCode/entity/navigation/rkBotManager.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "tests/bots/BotTest.h"
#include "tests/support/Near.h"

namespace C4::test {
namespace {

class Bots : public BotTest {
protected:
    /// The path of the script's `route`.
    static Array<Point3D> GetPath() {
        Array<Point3D> path;
        Exec("point <- Vector()");
        for (int i = 0; i < EvalInt("route.GetPathPointCount()"); ++i) {
            Exec("route.GetPathPoint(" + std::to_string(i) + ", point)");
            path.push_back(*EvalObject("point").GetInstance<Vector3D>());
        }
        return path;
    }
};

TEST_F(Bots, JoinAndLeaveLikePlayers) {
    StartBots();
    EXPECT_TRUE(TheBotManager->IsBound());
    EXPECT_EQ(Eval(R"(bots.AddBot("early"))"), "0");
    Exec("net.StartServer()");
    TakeEvents();

    Exec(R"(key <- bots.AddBot("Hal"))");
    const PlayerKey key = EvalInt("key");
    ASSERT_LT(key, -10);
    const String who = "(#" + std::to_string(key);
    EXPECT_THAT(TakeEvents(), ::testing::HasSubstr("Mod.PlayerInitEvent" + who));

    Exec("foreach (other in [-1, 0, -10, key - 1]) bots.RemoveBot(other)");
    EXPECT_EQ(TakeEvents(), "");
    Exec("bots.RemoveBot(key); bots.RemoveBot(key)");
    EXPECT_EQ(CountOf(TakeEvents(), "Mod.PlayerDisconnectEvent" + who), 1);
    EXPECT_FALSE(TheMessageMgr->GetPlayer(key));

    Exec(R"(hooks["Mod.PlayerDisconnectEvent"] <- @(...) net.DisconnectLan(); bots.RemoveBot(bots.AddBot("last")))");
    EXPECT_FALSE(TheMessageMgr->IsServer());
}

TEST_F(Bots, SeePastTheirOwnHitbox) {
    StartBots(R"(local boxes = Hitbox.New();
                 boxes.Add("", 0, Vector(2, 2, 2), Transform());
                 Define("Target", [boxes], {});)");
    EXPECT_EQ(Eval("bots.ShootRay(V(0, 0), V(9, 0), null, false)"), "[0, null, 0.0]");
    WriteLevel(engine, "TestLevel", R"({"at": [3, 0, 0], "model": "Target"}, {"at": [9, -12, 0], "box": [1, 20, 1]},
        {"locator": "SPWN"})");
    Exec("net.StartServer(); target <- ActiveEntities.Target1");

    Exec("sight <- bots.ShootRay(V(0, 0.5), V(20, 0.5), null)");
    EXPECT_EQ(Eval("[sight[0], sight[1] == target]"), "[2, true]");
    auto& hitbox = *Find("Target1")->FindComponent<HitboxComponent>();
    Exec("sight <- bots.ShootRay(V(0, 0), V(20, 1), target, false)");
    EXPECT_EQ(Eval("sight"), "[1, null, 15.0]"); // To the wall's origin.
    EXPECT_TRUE(hitbox.IsEnabled());
    EXPECT_EQ(Eval("bots.ShootRay(V(0, 5), V(20, 5), null, false)"), "[0, null, 20.0]");
    EXPECT_EQ(Eval("bots.ShootRay(null, V(20, 0.5), target, true)"), "[0, null, 0.0]");
}

TEST_F(Bots, GetAPointEveryMetreAndEachTurnTwice) {
    StartBots();
    Load(kFace + R"(, {"at": [20, -2, 0], "box": [1, 4, 30]})");
    Exec("route <- bots.GetNavigation()");
    ASSERT_TRUE(EvalBool("route.FindPath(V(5, 5), V(8.5, 5))"));
    EXPECT_EQ(GetPath(), (Array<Point3D>{{5, 0, 5}, {6, 0, 5}, {7, 0, 5}, {8, 0, 5}, {8.5, 0, 5}}));
    Exec("route.GetPathPoint(-1, point); route.GetPathPoint(5, point); route.GetPathPoint(0, null)");
    EXPECT_TRUE(Near(*EvalObject("point").GetInstance<Vector3D>(), {8.5, 0, 5}));

    ASSERT_TRUE(EvalBool("route.FindPath(Vector(15, -0.25, 5), V(25, 5))"));
    const Array<Point3D> path = GetPath();
    EXPECT_TRUE(Near(path.front(), {15, -0.25, 5}));
    EXPECT_TRUE(Near(path.back(), {25, 0, 5}));
    const auto turn = std::ranges::adjacent_find(path);
    ASSERT_NE(turn, path.end());
    EXPECT_GT(turn->z, 29.0f);
}

TEST_F(Bots, KeepTheirPathWhenThereIsNoNewOne) {
    StartBots();
    Load(kFace + R"(, {"at": [20, -2, 0], "box": [1, 4, 40]})");
    Exec("route <- bots.GetNavigation(); route.FindPath(V(25, 5), V(28.5, 5))");
    for (const String ends : {"V(-5, 5), V(5, 5)", "V(5, 5), Vector(9, -0.6, 9)", "null, V(5, 5)", "V(5, 5), null",
                              "V(5, 5), V(1e30, 5)", "V(0.0 / 0.0, 5), V(5, 5)"}) {
        EXPECT_EQ(Eval("[route.FindPath(" + ends + "), route.GetPathPointCount()]"), "[false, 5]") << ends;
    }
}

TEST_F(Bots, GoAsFarAsTheyCanTowardsAPlaceOutOfReach) {
    StartBots();
    Load(kFace + R"(, {"at": [20, -2, 0], "box": [1, 4, 40]})");
    Exec("route <- bots.GetNavigation(); route.FindPath(V(25, 5), V(28.5, 5))");
    ASSERT_TRUE(EvalBool("route.FindPath(V(5, 5), V(25, 5))"));
    const Array<Point3D> path = GetPath();
    EXPECT_TRUE(Near(path.front(), {5, 0, 5}));
    EXPECT_NEAR(path.back().z, 5, 0.01f);
    EXPECT_GT(path.back().x, 18);
    EXPECT_LT(path.back().x, 20);
}

TEST_F(Bots, CheckPointsBetweenStartAndStop) {
    StartBots();
    Load(kFace);
    Exec("Check <- @() [0.0, -0.4, 0.4, -0.6].map(@(y) ::bots.CheckNavPoint(20.0, y, 20.0))");
    Exec("bots.SetExtend(0.0, 0.0, 0.0)");
    EXPECT_EQ(Eval("Check()"), "[false, false, false, false]");
    Exec("bots.Start()");
    EXPECT_EQ(Eval("Check()"), "[true, true, true, false]");
    for (const String extent : {"-1.0", "1e30", "1.0 / 0.0"}) {
        Exec("local e = " + extent + "; bots.SetExtend(e, e, e)");
        EXPECT_EQ(Eval("Check()"), "[true, true, true, false]") << extent;
    }
    Exec("bots.Stop()");
    EXPECT_EQ(Eval("Check()"), "[false, false, false, false]");
    EXPECT_EQ(ErrorOf("bots.SetExtend(1, 1, 1)"), kIncorrectArgument);
}

TEST_F(Bots, ShareAPoolThatFollowsRebuildsAndEndsQuietly) {
    StartBots();
    Load(kFace, unsaved);
    Exec(R"(route <- bots.GetNavigation(); other <- bots.GetNavigation(); bots.Start();
            Try <- @() [route.FindPath(V(5, 5), V(8.5, 5)), route.GetPathPointCount(), other.GetPathPointCount()];)");
    EXPECT_EQ(Eval("Try()"), "[true, 5, 0]");
    Exec("bots.ReleaseNavigation(route); bots.ReleaseNavigation(route); bots.ReleaseNavigation(null)");
    EXPECT_EQ(Eval("[(other = bots.GetNavigation()).GetPathPointCount(), Try()]"), "[0, [true, 5, 5]]");

    GetNavMesh().GetConfig().cellSize = 0.0f;
    GetNavMesh().Build(GetWorld());
    EXPECT_EQ(Eval("Try()"), "[false, 5, 5]");
    GetNavMesh().GetConfig().cellSize = 0.5f;
    GetNavMesh().Build(GetWorld());
    EXPECT_EQ(Eval("Try()"), "[true, 5, 5]");

    Load(kFace, unsaved);
    EXPECT_EQ(Eval("[Try(), bots.CheckNavPoint(5.0, 0.0, 5.0)]"), "[[false, 0, 0], false]");
    Exec("bots.ReleaseNavigation(route); bots.Stop(); route = bots.GetNavigation()");
    EXPECT_EQ(Eval("Try()"), "[true, 5, 0]");
    EXPECT_EQ(ErrorOf("Navigation().GetPathPointCount()"), kInvalidInstance);
}

} // namespace
} // namespace C4::test
