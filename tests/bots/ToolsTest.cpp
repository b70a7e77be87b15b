#include "platform/engine/interface/InterfaceMgr.h"
#include "platform/engine/scene/node/Camera.h"
#include "platform/os/VirtualKey.h"
#include "rkCode/entity/navigation/rkNavMeshWindow.h"
#include "tests/bots/BotTest.h"
#include "tests/support/TestClient.h"

namespace C4::test {
namespace {

class NavigationTools : public BotTest {
protected:
    static constexpr int kSize = 600;

    NavigationTools() {
        engine.MakeClient(kSize, kSize);
        StartBots();
        camera_.SetNodePosition({20, -25, 20});
        camera_.LookAlong(K::y_unit);
    }

    /// How many pixels of the next frame have the colour.
    int Count(const Pixel& color, int tolerance = 2) {
        GetWorld().SetCamera(&camera_);
        engine.RunFrames();
        return CountPixels(CaptureFrame(), {0, 0, kSize, kSize}, color, tolerance);
    }

private:
    FrustumCamera camera_{1.0f, 1.0f};
};

TEST_F(NavigationTools, DrawWhatTheFlagsAskFor) {
    constexpr Pixel kMesh{0, 49, 64, 255};
    constexpr Pixel kBlack{0, 0, 0, 255};
    constexpr Pixel kMagenta{255, 0, 255, 255};
    Load(kFace, R"("Draw NavMesh": false)");
    Exec("route <- bots.GetNavigation(); route.FindPath(V(5, 5), V(35, 5))");
    EXPECT_EQ(Count(kBlack), kSize * kSize);

    GetNavMesh().GetConfig().flags = NavMeshFlag::kDraw;
    EXPECT_GT(Count(kMesh), kSize * kSize / 2);
    GetNavMesh().GetConfig().flags = NavMeshFlag::kDrawPaths;
    EXPECT_GT(Count({255, 0, 0, 255}, 30), 10);
    EXPECT_GT(Count({0, 0, 255, 255}, 30), 10);
    Exec("bots.ReleaseNavigation(route)");
    EXPECT_EQ(Count(kBlack), kSize * kSize);

    Exec("bots.ShootRay(V(5, 5), V(35, 35), null, true)");
    GetWorld().SetCamera(nullptr);
    engine.RunFrames(2000 / TestEngine::kFrameTime - 1);
    EXPECT_GT(Count(kMagenta), 100);
    EXPECT_EQ(Count(kMagenta), 0);
}

TEST_F(NavigationTools, RebuildTheMeshFromTheWindow) {
    constexpr Point kRadiusBox{290, 226};
    constexpr Point kRebuildButton{190, 512};
    Load(kFace, R"("Radius": 1)");
    const String firstFile = engine.home.Read("Data/W/W.nav");
    EXPECT_TRUE(IsOnMesh({3, 0, 20}));
    GameWorld("", kViewportWorldFlags).Preprocess();

    EXPECT_FALSE(TheNavMeshWindow->IsVisible());
    TapKeys({kVirtualKeyControl, kVirtualKeyShift, 'N'});
    engine.RunFrames();
    ASSERT_EQ(TheInterfaceMgr->GetActiveWindow(), TheNavMeshWindow);
    Click(kRadiusBox);
    TapKey(kVirtualKeyHome);
    TypeText("1x");
    Click(kRebuildButton);
    engine.RunFrames();
    EXPECT_EQ(GetNavMesh().GetConfig().agentRadius, 11.0f);
    EXPECT_EQ(GetNavMesh().GetConfig().cellSize, 0.3f);
    EXPECT_FALSE(IsOnMesh({3, 0, 20}));
    EXPECT_TRUE(IsOnMesh({20, 0, 20}));
    EXPECT_NE(engine.home.Read("Data/W/W.nav"), firstFile);

    TheWorldMgr->UnloadWorld();
    Click(kRebuildButton);
    TapKey(kVirtualKeyEscape);
    engine.RunFrames();
    EXPECT_FALSE(TheNavMeshWindow->GetNavMesh());
    EXPECT_FALSE(TheNavMeshWindow->IsVisible());
}

} // namespace
} // namespace C4::test
