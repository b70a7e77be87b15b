#include "platform/engine/scene/WorldMgr.h"
#include "rkCode/core/rkGame.h"
#include "rkCode/gui/widget/viewport/rkViewportWidget.h"
#include "tests/support/EntityTest.h"
#include "tests/support/TestScene.h"
#include "tests/widget/WidgetTest.h"

namespace C4::test {
namespace {

/// Has the entity type `Crate`, whose "Tick" calls `hooks.Tick`.
class ViewportTest : public WidgetTest {
protected:
    ViewportTest() {
        engine.options.frameTime = 100;
        WriteBoxModel(engine);
        Start(String(kDefineScript) + R"(
            hooks <- {};
            function Setup() {
                Define("Crate", [], {function Tick() { if ("Tick" in ::hooks) ::hooks.Tick(); }});
                GameBase.InitComponents();
            })");
    }

    /// Makes `view`, 200 x 100 at (100, 100). Its world has moved once by then.
    FrustumCamera& Show(std::string_view nodes, std::string_view sceneExtras = "{}") {
        engine.data.Write("Scene.gltf", MakeGltf(nodes, sceneExtras));
        Exec(R"(view <- Put(ViewportWidget.New("Scene", 200, 100), 100, 100))");
        return EvalObject("view").GetInstance<ViewportWidget>()->GetElement().GetCamera();
    }
};

TEST_F(ViewportTest, DrawsItsWorldOnlyInsideItself) {
    Show(R"([{"name": "from", "at": [0, -5, 0]}, {"name": "to"}, {"at": [-50, 0, -50], "box": [100, 1, 100]}])",
         R"({"ambient": [1, 1, 1]})");
    engine.RunFrames();
    EXPECT_EQ(CountPixels(CaptureFrame(), {100, 100, 300, 200}, kBlack), 0);
    EXPECT_EQ(CountPixels(CaptureFrame(), {0, 0, 800, 600}, kBlack), 800 * 600 - 200 * 100);
    Run("view.SetSize(-5, 0)");
    EXPECT_EQ(CountPixels(CaptureFrame(), {0, 0, 800, 600}, kBlack), 800 * 600);
    Run("view.SetSize(200, 100); view.SetRotation(1e38 * 1e38, 0, 0, 0, 0)");
    EXPECT_EQ(CountPixels(CaptureFrame(), {0, 0, 800, 600}, kBlack), 800 * 600);
}

TEST_F(ViewportTest, TheWorldSetsTheFieldOfView) {
    EXPECT_EQ(Show("[]").GetFocalLength(), 2.0f);
    for (const auto& [degrees, focalLength] : {std::pair("120", 1.0f), {"60.9", 1.732f}, {"30", 2.414f}}) {
        const String extras = R"({"properties": [{"type": "VFOV", "settings": {"FOV": )" + String(degrees) + "}}]}";
        EXPECT_NEAR(Show("[]", extras).GetFocalLength(), focalLength, 0.001f) << degrees;
    }
}

TEST_F(ViewportTest, TheCameraRidesItsPathsWhileItIsDrawn) {
    const Camera& camera = Show(R"([
        {"name": "start", "path": [[0, 0, 0], [10, 0, 0]], "connectors": {"NEXT": "climb"},
         "properties": [{"type": "PSTP", "settings": {"SP1": 3, "SP2": 3}}]},
        {"name": "climb", "path": [[10, 0, 0], [10, 0, 10]], "connectors": {"NEXT": "noPath"},
         "properties": [{"type": "PSTP", "settings": {"SP1": 5, "SP2": 5}}]},
        {"name": "noPath"}])");
    for (const Point3D& position : {Point3D(3, 0, 0), {6, 0, 0}, {9, 0, 0}, {10, 0, 2}, {10, 0, 7}, {2, 0, 0}}) {
        Run("view.Hide()");
        Run("view.Show()");
        EXPECT_TRUE(Near(camera.GetWorldPosition(), position));
        // On the climb it would look straight up, and so keeps its bearing.
        EXPECT_TRUE(Near(camera.GetWorldTransform().GetColumn(2), K::x_unit));
    }
}

TEST_F(ViewportTest, GuidesAndTheDummyTurnTheCamera) {
    const Camera& guided = Show(R"([
        {"name": "start", "path": [[0, 0, 0], [10, 0, 0]], "connectors": {"VIEW": "view", "UP": "up"}},
        {"name": "view", "path": [[0, 0, -5], [10, 0, -5]]}, {"name": "up", "path": [[0, 1, 0], [10, 1, 0]]}])");
    EXPECT_TRUE(Near(guided.GetWorldTransform().GetColumn(2), -K::z_unit));
    EXPECT_TRUE(Near(guided.GetWorldTransform().GetColumn(1), -K::y_unit));

    const Camera& standing = Show(R"([{"name": "cam_dummy", "at": [1, 2, 3], "box": [1, 1, 1]}])");
    engine.RunFrames();
    EXPECT_TRUE(Near(standing.GetWorldPosition(), Point3D(1, 2, 3)));
    EXPECT_TRUE(Near(standing.GetWorldTransform().GetColumn(2), K::y_unit));
}

TEST_F(ViewportTest, TheCameraSetsOffTriggersOnItsWay) {
    Exec(R"(function Passed(entity) { Note("Passed"); })");
    const Camera& camera = Show(R"([{"name": "start", "path": [[0, 0, 0], [10, 0, 0]]},
        {"at": [5.5, -1, -1], "trigger": "box", "size": [2, 2, 2],
         "controller": {"type": "trig", "settings": {"FN": "Passed"}}}])");
    engine.RunFrames(4);
    ASSERT_NEAR(camera.GetWorldPosition().x, 4.0f, 0.01f);
    EXPECT_EQ(TakeNotes(), "[]");
    engine.RunFrames(4);
    EXPECT_EQ(TakeNotes(), "[Passed]");
}

TEST_F(ViewportTest, AMissingWorldNodeOrArgumentGivesNoEntity) {
    Show(R"([{"name": "stage"}])");
    Run(R"(lost <- Put(ViewportWidget.New("Nothing", 10, 10), 0, 0))");
    EXPECT_EQ(Eval(R"([view.Valid(), lost.Valid(), lost.AddEntity("stage", Crate, Transform()),
                       view.AddEntity("wings", Crate, Transform()), view.AddEntity("stage", null, Transform()),
                       view.AddEntity("stage", Crate, null)])"),
              "[true, false, null, null, null, null]");
}

TEST_F(ViewportTest, EachEntityGoesOnceAndTheGamesOwnStay) {
    engine.data.Write("Level.gltf", MakeGltf(R"([{"model": "Crate"}, {"locator": "SPWN"}])"));
    Exec(R"(mods <- ModManager(); spawns <- mods.RegisterSpawnPoint("Spawn"))");
    TheWorldMgr->LoadWorld("Level");
    Show(R"([{"name": "stage"}, {"locator": "SPWN"}, {"locator": "SPWN"}])");
    Run(R"(local crate = view.AddEntity("stage", Crate, Transform()); view.AddEntity("stage", Crate, Transform());
           view.RemoveEntity(crate); view.RemoveEntity(crate); view.RemoveEntity(null);)");
    EXPECT_EQ(TakeNotes(), "[RemoveEntity Crate2]");

    // The entity deletes the viewport that is drawing it.
    Run(R"(item <- Put(ListBoxItemWidget2.New(1, null), 0, 0); item.Add(view);
           view.AddEntity("stage", Crate, Transform());
           ticks <- 0; hooks.Tick <- function() { if (++::ticks == 2) ::ListBoxItemWidget2.Remove(::item); })");
    EXPECT_TRUE(EvalBool("Sq.Null(view)"));
    engine.RunFrames();
    EXPECT_EQ(TakeNotes(), "[RemoveEntity Crate3, RemoveEntity Crate4]");
    EXPECT_EQ(Eval(R"([ActiveEntities.len(), "Crate1" in ActiveEntities])"), "[1, true]");
    EXPECT_EQ(Eval("mods.GetSpawnPointCount(spawns)"), "1");
}

TEST_F(ViewportTest, SurvivesItsWindowsCollectionAndAReload) {
    const std::string_view scene = R"([{"name": "cam_dummy", "box": [1, 1, 1]}, {"model": "Crate"}])";
    Show(scene);
    Exec(R"(local cycle = {window = Window("unbound")}; cycle.self <- cycle; cycle.window.Add(view);)");
    engine.RunFrames(2);
    EXPECT_EQ(TakeNotes(), "[RemoveEntity Crate1]");

    Show(scene);
    Run(R"(ViewportWidget.New("Scene", 10, 10))");
    TheGame->RequestReload();
    engine.RunFrames(2);
    Show(scene);
    engine.RunFrames();
}

TEST_F(ViewportTest, TheManagerProjectsAndPicksInTheGamesWorld) {
    engine.data.Write("Level.gltf", MakeGltf(R"([{"model": "Crate"}])"));
    TheWorldMgr->LoadWorld("Level");
    FrustumCamera camera(1.0f, 0.75f);
    camera.SetNodePosition({0.0f, -4.0f, 0.0f});
    camera.LookAlong(K::y_unit);
    TheWorldMgr->GetWorld()->SetCamera(&camera);
    Run("crate <- ActiveEntities.Crate1");
    EXPECT_NEAR(EvalInt(R"(GuiMgr.GetScreenPosX(crate, "hand"))"), 600, 1);
    EXPECT_NEAR(EvalInt(R"(GuiMgr.GetScreenPosY(crate, "hand"))"), 100, 1);
    EXPECT_NEAR(EvalInt(R"(GuiMgr.GetScreenPosX(crate, "nothing"))"), 400, 1);
    EXPECT_EQ(Eval("[GuiMgr.GetEntityAtPosition(605, 95) == crate, GuiMgr.GetEntityAtPosition(100, 95)]"),
              "[true, null]");
}

using HostedViewportTest = EntityTest;

TEST_F(HostedViewportTest, ItsEntitiesAreNoPlayersOnAHost) {
    engine.MakeClient(160, 120);
    HostWith(R"(Define("Crate");)");
    engine.data.Write("Scene.gltf", MakeGltf(R"([{"name": "stage"}])"));
    Exec(R"(crate <- ViewportWidget.New("Scene", 10, 10).AddEntity("stage", Crate, Transform()))");
    EXPECT_EQ(Eval("[crate.GetEntityPlayerId(), crate.Local(), crate.GetEntityPlayer()]"), "[0, false, null]");
}

} // namespace
} // namespace C4::test
