#include "platform/engine/render/GraphicsMgr.h"
#include "platform/engine/scene/WorldMgr.h"
#include "platform/engine/scene/drawing/WorldRenderer.h"
#include "platform/engine/scene/geometry/Geometry.h"
#include "platform/engine/scene/node/Camera.h"
#include "tests/support/TestClient.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestScene.h"

#include <gtest/gtest.h>

namespace C4::test {
namespace {

constexpr int kSize = 64;
constexpr Rect kDisplay{0, 0, kSize, kSize};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kWhite{255, 255, 255, 255};

/// The camera stands 8 before the plane y = 0, and sees it from -8 to 8 in x and z: 4 pixels to a unit.
class Drawing : public testing::Test {
protected:
    Drawing() {
        engine.MakeClient(kSize, kSize);
        engine.Start();
        camera.SetNodePosition({0, -8, 0});
        camera.LookAlong(K::y_unit);
    }

    Node& Load(const String& nodes, const String& ambient = "[1, 1, 1]") {
        engine.data.Write("World.gltf",
                          MakeGltf('[' + nodes + ']', R"({"background": [0, 0, 1], "ambient": )" + ambient + '}'));
        EXPECT_EQ(TheWorldMgr->LoadWorld("World"), WorldResult::kOkay);
        TheWorldMgr->GetWorld()->SetCamera(&camera);
        return *TheWorldMgr->GetWorld()->GetRootNode();
    }

    Pixel See(int x, int z) {
        engine.RunFrames();
        return CaptureFrame().At(kSize / 2 + 4 * x, kSize / 2 - 4 * z);
    }

    const String wall = R"({"name": "wall", "at": [-8, 0, -8], "box": [16, 1, 16]})";
    TestEngine engine;
    FrustumCamera camera{1.0f, 1.0f};
};

#define EXPECT_PIXEL(actual, ...) EXPECT_PRED3(IsNear, actual, (Pixel{__VA_ARGS__, 255}), 6)

TEST_F(Drawing, ShowsWhatIsInViewAndFacesTheCamera) {
    Node& root = Load(R"({"name": "box", "at": [2, 0, 2], "box": [4, 1, 4]}, {"at": [40, 0, 0], "box": [1, 1, 1]},
        {"at": [-6, 0, 2], "box": [4, 1, 4], "invisible": true},
        {"name": "back", "triangles": [[-8, 0, -8], [-8, 0, 0], [0, 0, -8]]})");
    EXPECT_EQ(See(4, 4), kWhite);
    EXPECT_EQ(See(-4, 4), kBlue);
    EXPECT_EQ(See(-6, -6), kBlue);
    EXPECT_EQ(TheWorldRenderer->GetVisibleCount(), 2u);

    root.FindNode("back")->SetNodeTransform(Transform4D::Scale({1, -1, 1}));
    root.FindNode("box")->Disable();
    EXPECT_EQ(See(-6, -6), kWhite) << "a mirror turns it round";
    EXPECT_EQ(See(4, 4), kBlue);
}

TEST_F(Drawing, LightsByZoneSunLampAndSpot) {
    const String dark = "[0, 0, 0]";
    Load(wall + R"(, {"at": [-9, -9, -9], "zone": [18, 18, 18], "ambient": [0.25, 0, 0]})", dark);
    EXPECT_PIXEL(See(0, 0), 128, 0, 0);

    Node& root = Load(wall + R"(, {"name": "sun", "light": "infinite", "color": [0, 0.25, 0]})", dark);
    EXPECT_PIXEL(See(0, 0), 0, 128, 0);
    root.FindNode("sun")->Disable();
    EXPECT_PIXEL(See(0, 0), 0, 0, 0);

    String lamps;
    for (int count = 0; count < 6; ++count) {
        lamps += R"(, {"at": [-4, -1, 0], "light": "point", "range": 2, "color": [0, 0, 0.0001]})";
    }
    Load(wall + lamps + R"(, {"at": [4, -1, 0], "light": "point", "range": 2, "color": [1, 0, 0]})", dark);
    EXPECT_PIXEL(See(4, 0), 186, 0, 0) << "the brightest of many lamps is among those chosen";
    EXPECT_PIXEL(See(1, 0), 0, 0, 0);

    Load(wall + R"(, {"at": [0, -4, 0], "light": "spot", "range": 1000, "spotAngle": 0.6})", dark);
    EXPECT_PIXEL(See(0, 0), 255, 255, 255);
    EXPECT_PIXEL(See(4, 0), 0, 0, 0);
}

TEST_F(Drawing, TexturesBlendsAndMasks) {
    engine.data.Write("Orange.png", MakePng(2, 2, {255, 128, 0, 128}));
    Material& material = Load(wall).FindNode("wall")->As<Geometry>()->GetMaterials().front();
    material.texture = std::make_shared<TextureSource>(TextureSource{"Orange", {}});
    EXPECT_PIXEL(See(0, 0), 255, 128, 0);
    material.alphaMode = AlphaMode::kBlend;
    EXPECT_PIXEL(See(0, 0), 128, 64, 127);
    material.alphaMode = AlphaMode::kMask;
    material.alphaCutoff = 0.6f;
    EXPECT_EQ(See(0, 0), kBlue);

    const String green = MakePng(2, 2, {0, 255, 0, 255});
    material.texture = std::make_shared<TextureSource>(TextureSource{"", {green.begin(), green.end()}});
    EXPECT_PIXEL(See(0, 0), 0, 255, 0);
    TheGraphicsMgr->Recreate();
    EXPECT_PIXEL(See(0, 0), 0, 255, 0);
}

TEST_F(Drawing, ParticlesGlowAndAreHiddenByWalls) {
    engine.data.Write("Red.json", R"({"emitters": [{"burst": 1, "size": 2, "colors": ["#ff0000ff"]}]})");
    Load(
        R"({"at": [-8, -2, -8], "box": [8, 0.1, 16]}, {"at": [4, 0, 0], "effect": "Red"}, {"at": [-4, 0, 0], "effect": "Red"})",
        "[0, 1, 0]");
    EXPECT_PIXEL(See(4, 0), 255, 0, 255);
    EXPECT_PIXEL(See(-4, 0), 0, 255, 0);
}

TEST_F(Drawing, AViewportWorldStaysInItsRectangleAndKeepsTheBackdrop) {
    Load("");
    engine.RunFrames();
    engine.data.Write("Menu.gltf",
                      MakeGltf(R"([{"at": [0, 0, -99], "box": [99, 1, 198]}])", R"({"ambient": [1, 1, 1]})"));
    World menu("Menu", kViewportWorldFlags);
    ASSERT_EQ(menu.Preprocess(), WorldResult::kOkay);
    menu.SetCamera(&camera);
    CameraView outer = TheGraphicsMgr->GetCamera();
    outer.viewport = {8, 4, 40, 20};
    TheGraphicsMgr->SetCamera(outer);
    menu.BeginRendering();
    menu.Render();
    menu.EndRendering();

    const Image frame = CaptureFrame();
    EXPECT_EQ(CountPixels(frame, {24, 4, 40, 20}, kWhite), 16 * 16);
    EXPECT_EQ(CountPixels(frame, kDisplay, kBlue), kSize * kSize - 16 * 16);
    EXPECT_EQ(TheGraphicsMgr->GetCamera().WorldToClip(), outer.WorldToClip());
}

} // namespace
} // namespace C4::test
