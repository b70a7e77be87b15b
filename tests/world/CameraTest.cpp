#include "platform/engine/scene/WorldMgr.h"
#include "platform/engine/scene/node/Zone.h"
#include "rkCode/core/camera/rkCameraManager.h"
#include "tests/support/Near.h"
#include "tests/support/ScriptTest.h"
#include "tests/support/TestScene.h"

namespace C4::test {
namespace {

/// A target at the origin; far from it, a room's corner with walls at x = 110 and y = 10 and a ceiling at z = 10.
class CameraTest : public ScriptTest {
protected:
    void SetUp() override {
        engine.data.Write("WorldFile/Test.gltf", MakeGltf(R"([
            {"name": "target"},
            {"at": [110, -40, -40], "box": [1, 51, 51]},
            {"at": [90, 10, -40], "box": [21, 1, 51]},
            {"at": [90, -40, 10], "box": [21, 51, 1]}])"));
        StartGame(R"(camera <- CameraManager("camera");)");
        ASSERT_EQ(TheWorldMgr->LoadWorld("WorldFile/Test"), WorldResult::kOkay);
        target = TheWorldMgr->GetWorld()->GetRootNode()->FindNode("target");
    }

    static const FrustumCamera* View() { return TheWorldMgr->GetWorld()->GetCamera(); }
    static Point3D Position() { return View()->GetWorldPosition(); }
    static Vector3D Forward() { return View()->GetWorldTransform().GetColumn(2); }

    /// Holds the forward key of the 3D spectator.
    void Fly(const Point3D& from, float azimuth, float altitude, int frames) {
        Exec("camera.SetCamera(camera.kCamera3D); camera.SetupCamera3D(0.0);");
        TheCameraManager->ActivateAt(from, azimuth, altitude);
        Exec("camera.BeginMoveSpectator(1)");
        engine.RunFrames(frames);
    }

    Node* target = nullptr;
};

TEST_F(CameraTest, TheSideFollowerDrawsBackFromItsTargetAndOutlivesIt) {
    TheCameraManager->FollowNode(target);
    EXPECT_TRUE(Near(Position(), {0, 0, 1.5f}));
    engine.RunFrames();
    EXPECT_TRUE(Near(Position(), {0, -5.6f, 1.7f}));
    EXPECT_EQ(Forward(), K::y_unit);
    engine.RunFrames(100);
    EXPECT_TRUE(Near(Position(), {0, -14, 2.5f}));

    Exec("camera.SetupCamera2D(8.0, 20.0, 5.0, 5.0)");
    engine.RunFrames(100);
    target->Destroy();
    engine.RunFrames();
    EXPECT_TRUE(Near(Position(), {0, -8, 2.5f}));

    Exec("camera = null");
    engine.RunFrames();
    EXPECT_EQ(View(), nullptr);
}

TEST(FollowCamera2D, ZoomsOutAsAnotherPlayerComesNear) {
    for (const auto& [range, distance] : {std::pair{0.0f, 28.0f}, {15.0f, 28.0f}, {20.0f, 21.0f}, {25.0f, 14.0f}}) {
        EXPECT_EQ(FollowCamera2D::Zoom().DistanceFor(range), distance) << range;
    }
}

TEST_F(CameraTest, TheSideSpectatorSlidesWhileAKeyIsHeld) {
    Exec("camera.SetupCamera2D(10.0, 20.0, 15.0, 25.0); camera.BeginMoveSpectator(4);");
    TheCameraManager->ActivateAt({1, 2, 3}, 0, 0);
    Exec("camera.BeginMoveSpectator(1 | 8 | 32)");
    engine.RunFrames(5);
    Exec("camera.EndMoveSpectator(8)");
    engine.RunFrames(5);
    EXPECT_TRUE(Near(Position(), {2, -18, 1}));

    Exec("camera.SetCamera(2)");
    TheCameraManager->FollowNode(target);
    TheCameraManager->ActivateAt({9, 9, 9}, 0, 0);
    EXPECT_TRUE(Near(Position(), {2, -18, 1})) << "an unknown mode has no camera";
}

TEST_F(CameraTest, TheChaseCameraStopsShortOfWalls) {
    Exec("camera.SetCamera(camera.kCamera3D); camera.MoveCamera3D(1.570796, 0.5); camera.MoveCameraOffset3D(1.570796, "
         "-0.5);");
    TheCameraManager->FollowNode(target);
    EXPECT_TRUE(Near(Position(), {4, 0, 1.8f}));
    EXPECT_TRUE(Near(View()->GetWorldTransform().GetColumn(1), -K::z_unit));
    target->SetWorldPosition({108, 0, 0});
    engine.RunFrames();
    EXPECT_TRUE(Near(Position(), {109.7f, 0, 1.8f}));
}

TEST_F(CameraTest, TheFlyingSpectatorGathersSpeedAndTurns) {
    Fly({0, 0, 0}, 0, 0, 100);
    EXPECT_TRUE(Near(Position(), {20.2f, 0, 0}));
    Exec("camera.EndMoveSpectator(1); camera.BeginMoveSpectator(16);");
    engine.RunFrames(5);
    Exec("camera.BeginMoveSpectator(8)");
    engine.RunFrames();
    EXPECT_TRUE(Near(Position(), {20.2f, -0.4f, 0}));

    Exec("camera.MoveSpectator(1.0, 0.0); camera.MoveSpectator(4.0, 9.0);");
    engine.RunFrames(2);
    EXPECT_TRUE(Near(Forward(), {std::cos(4.0f) * std::cos(1.45f), std::sin(4.0f) * std::cos(1.45f), std::sin(1.45f)}));
}

TEST_F(CameraTest, TheFlyingSpectatorSlidesAlongWallsIntoACorner) {
    Fly({105, 0, 0}, 0, 0, 100);
    EXPECT_TRUE(Near(Position(), {109.5f, 0, 0}, 0.01f));

    Fly({108, 0, 0}, 1, 0.1f, 100);
    EXPECT_TRUE(Near({Position().x, Position().y, 0}, {109.5f, 9.5f, 0}, 0.01f));
    EXPECT_GT(Position().z, 1.5f) << "it climbs along the crease";
    engine.RunFrames(300);
    EXPECT_TRUE(Near(Position(), {109.5f, 9.5f, 9.5f}, 0.05f));

    Exec("camera.EndMoveSpectator(1); camera.BeginMoveSpectator(2);");
    const Point3D corner = Position();
    engine.RunFrames(10);
    EXPECT_TRUE(Near(Position(), corner - Forward() * 4.0f, 0.01f));
}

} // namespace
} // namespace C4::test
