#include "platform/engine/render/GraphicsMgr.h"
#include "rkCode/gui/element/control/rkGuiScrollBar.h"
#include "rkCode/gui/element/rkGuiImage.h"
#include "rkCode/gui/element/rkGuiViewport.h"
#include "tests/gui/GuiTest.h"

namespace C4::test {
namespace {

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kDesktop{0x80, 0x40, 0x40, 255};

class GuiPictureTest : public GuiTest {
protected:
    Image Look() {
        engine.RunFrames();
        return CaptureFrame();
    }
};

TEST_F(GuiPictureTest, ImagesAreUprightAndRepeatOrStretch) {
    Image tile{16, 16, Array<Pixel>(256, kBlue)};
    for (int index = 0; index < 64; ++index) {
        tile.pixels[index / 8 * 16 + index % 8] = kRed; // the top-left quarter
    }
    for (const String name : {"Tile", "Texels"}) {
        engine.data.Write(name + ".png", EncodePng(tile));
    }
    engine.data.Write("Texels.texture", "type = RECT\n");
    Add<GuiClickImage>({100, 100}, 1, 1, "Tile", false).SetElementSize(64, 16);
    Add<GuiClickImage>({100, 120}, 1, 1, "Texels", false).SetElementSize(64, 16);
    Add<GuiClickImage>({100, 140}, 1, 1, "Tile", true).SetElementSize(64, 16);

    const Image frame = Look();
    for (const int top : {100, 120}) {
        EXPECT_EQ(CountPixels(frame, {148, top, 156, top + 8}, kRed), 64);
        EXPECT_EQ(CountPixels(frame, {100, top, 164, top + 16}, kRed), 256);
    }
    EXPECT_EQ(frame.At(128, 143), kRed);
    EXPECT_EQ(frame.At(150, 143), kBlue);
}

TEST_F(GuiPictureTest, TheUpArrowPointsUp) {
    Add<GuiListScrollBar>({100, 100}, 100);
    const Image frame = Look();
    const auto brightness = [&](int x, int y) { return frame.At(x, y).green; };
    EXPECT_GT(brightness(107, 107), brightness(104, 107) + 60);
    EXPECT_GT(brightness(104, 110), brightness(107, 110) + 60);
}

TEST_F(GuiPictureTest, TheCursorPointsAtTheMouseWhileVisible) {
    Move({200, 200});
    EXPECT_EQ(CountPixels(Look(), {190, 190, 230, 198}, kDesktop), 40 * 8);
    EXPECT_GT(Look().At(202, 206).green, 200);
    TheGuiInterfaceMgr->SetCursorVisible(false);
    EXPECT_EQ(Look().At(202, 206), kDesktop);
}

TEST_F(GuiPictureTest, AViewportDrawsThroughItsCameraInsideItsRectangle) {
    // A wall ten metres along +y that fills the upper half of the view.
    const Point3D corners[] = {{-99, 10, 0}, {99, 10, 0}, {99, 10, 99}, {-99, 10, 99}};
    Renderable wall(RenderType::kQuads, RenderState::kDepthTest);
    wall.positions = corners;
    wall.material.diffuse = {0, 1, 0, 1};

    Add<GuiQuad>({90, 90}, 120, 100).SetColor({0, 0, 1, 1});
    auto& viewport = Add<GuiFrustumViewport>({100, 100}, 100, 80, 1);
    Add<GuiQuad>({100, 100}, 10, 10).SetColor({1, 0, 0, 1});
    viewport.SetCameraOrientation(K::pi_over_2, 0, {});
    viewport.SetRenderProc([&](RenderList& list) { list.Append(&wall); });
    const Image frame = Look();
    EXPECT_EQ(CountPixels(frame, {0, 0, 800, 600}, kGreen), 100 * 40 - 100);
    EXPECT_EQ(frame.At(105, 105), kRed);
    EXPECT_EQ(frame.At(150, 120), kGreen);
    EXPECT_EQ(frame.At(150, 160), kBlue);

    float wheel = 0;
    viewport.SetMouseProc([&](EventType, Point2D point) { wheel = point.y; });
    Wheel({150, 150}, 2);
    EXPECT_EQ(wheel, 2);

    viewport.SetRenderProc([this](RenderList&) { elements.clear(); });
    engine.RunFrames();
    EXPECT_EQ(Look().At(105, 105), kDesktop);
}

} // namespace
} // namespace C4::test
