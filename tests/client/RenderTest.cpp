#include "platform/engine/render/DisplayMgr.h"
#include "platform/engine/render/GraphicsMgr.h"
#include "tests/support/TestClient.h"
#include "tests/support/TestEngine.h"

#include <gmock/gmock.h>

#include <array>

namespace C4::test {
namespace {

using testing::HasSubstr;

constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kWhite{255, 255, 255, 255};
constexpr Rect kEverywhere{0, 0, 1000, 1000};

struct Quad : Renderable {
    Quad(Point2D min, Point2D max, ColorRGBA color = ColorRGBA(1.0f), float z = 0.0f)
        : Renderable(RenderType::kQuads), corners{{{min, z}, {min.x, max.y, z}, {max, z}, {max.x, min.y, z}}} {
        positions = corners;
        texcoords = mapping;
        material.diffuse = color;
    }

    std::array<Point3D, 4> corners;
    std::array<Vector2D, 4> mapping{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
};

class RenderTest : public testing::Test {
protected:
    RenderTest() {
        engine.data.Write("Four.png", EncodePng({2, 2, {kRed, kGreen, kBlue, kWhite}}));
        engine.MakeClient(128, 96);
        engine.Start();
    }

    static void Draw(std::initializer_list<Renderable*> renderables) {
        RenderList list;
        for (Renderable* renderable : renderables) {
            list.Append(renderable);
        }
        TheGraphicsMgr->DrawRenderList(list);
    }

    static Image DrawFrame(std::initializer_list<Renderable*> renderables) {
        TheGraphicsMgr->BeginFrame();
        Draw(renderables);
        return CaptureFrame();
    }

    TestEngine engine;
};

TEST_F(RenderTest, EachPrimitiveCoversItsPixels) {
    const Array<Point3D> zigzag{{10, 10, 0}, {10, 30, 0}, {30, 10, 0}, {30, 30, 0}};
    const Array<Point3D> path{{10.5f, 10.5f, 0}, {20.5f, 10.5f, 0}, {20.5f, 30.5f, 0}, {50.5f, 30.5f, 0}};
    const uint16_t indices[] = {0, 1, 2, 2, 1, 3, 0, 1, 4 /* out of range */, 0 /* incomplete */};
    const struct {
        RenderType type;
        const Array<Point3D>& positions;
        int pixels;
        int tolerance;
    } cases[] = {
        {RenderType::kTriangleStrip, zigzag, 400, 0}, {RenderType::kIndexedTriangles, zigzag, 400, 0},
        {RenderType::kTriangles, zigzag, 200, 10},    {RenderType::kLines, path, 40, 2},
        {RenderType::kLineStrip, path, 60, 2},
    };
    for (const auto& [type, positions, pixels, tolerance] : cases) {
        Renderable renderable(type);
        renderable.positions = positions;
        renderable.indices = indices;
        EXPECT_NEAR(CountPixels(DrawFrame({&renderable}), kEverywhere, kWhite), pixels, tolerance) << int(type);
    }
}

TEST_F(RenderTest, BlendsInListOrderAndBatchesAcrossTransformsAndColours) {
    Quad red({0, 0}, {20, 20}, {1, 0, 0, 1});
    Quad veil({0, 0}, {20, 20}, {0, 0, 1, 0.5f});
    const Transform4D moved = Transform4D::Translation({10, 0, 0});
    veil.transform = &moved;

    const Image frame = DrawFrame({&red, &veil});
    EXPECT_EQ(CountPixels(frame, kEverywhere, kRed), 200);
    EXPECT_EQ(CountPixels(frame, {10, 0, 20, 20}, {127, 0, 128, 255}), 200);
    EXPECT_EQ(TheGraphicsMgr->GetDrawCallCount(), 1);

    std::array<Pixel, 2> column;
    TheGraphicsMgr->ReadImageBuffer({0, 96 - 21, 1, 96 - 19}, column);
    EXPECT_THAT(column, testing::ElementsAre(kBlack, kRed)) << "the bottom row comes first";
}

TEST_F(RenderTest, TexturesStandUprightRepeatAndCombine) {
    engine.data.Write("Texels.png", engine.data.Read("Four.png"));
    engine.data.Write("Texels.texture", "type = RECT\nhotSpot = 1 2\n");
    engine.data.Write("Glow.png", MakePng(1, 1, {0, 0, 64, 0}));

    for (const auto& [name, extent] : {std::pair{"Four", 2.0f}, {"Texels", 4.0f}}) {
        Quad quad({0, 0}, {4, 4});
        quad.material.texture = Texture::Get(name);
        for (Vector2D& texcoord : quad.mapping) {
            texcoord *= extent;
        }
        const Image frame = DrawFrame({&quad});
        EXPECT_THAT((Array<Pixel>{frame.At(0, 0), frame.At(3, 0), frame.At(2, 3)}),
                    testing::ElementsAre(kRed, kGreen, kBlue));
    }
    EXPECT_EQ(Texture::Get("Texels")->GetHotSpot(), Point(1, 2));

    Quad tinted({0, 0}, {2, 2}, {0.5f, 1, 0, 1});
    const Array<ColorRGBA> colors(4, {1, 0.25f, 1, 1});
    tinted.colors = colors;
    tinted.material.texture = Texture::Get("Four");
    tinted.material.emissionTexture = Texture::Get("Glow");
    EXPECT_TRUE(IsNear(DrawFrame({&tinted}).At(1, 1), {128, 64, 64, 255}));
}

TEST_F(RenderTest, FrustumCameraDrawsIntoItsViewportOnly) {
    CameraView view;
    view.viewport = {64, 8, 128, 40};
    view.focalLength = 2.0f;
    view.aspectRatio = 0.5f;
    view.transform = Transform4D::Translation({0, 0, -8});
    Quad near({0, 0}, {1, 100}, {1, 0, 0, 1});
    Quad behind({-100, -100}, {100, 100}, {1, 1, 1, 1}, -9.0f);
    Quad overlay({0, 0}, {4, 4}, {0, 1, 0, 1});

    TheGraphicsMgr->BeginFrame();
    const CameraView saved = TheGraphicsMgr->GetCamera();
    TheGraphicsMgr->SetCamera(view);
    TheGraphicsMgr->Clear({0, 0, 1, 1});
    TheGraphicsMgr->Clear({1, 1, 1, 0});
    Draw({&near, &behind});
    TheGraphicsMgr->SetCamera(saved);
    Draw({&overlay});

    const Image frame = CaptureFrame();
    EXPECT_EQ(CountPixels(frame, {96, 24, 104, 40}, kRed), 8 * 16) << "right of and below the centre";
    EXPECT_EQ(CountPixels(frame, kEverywhere, kBlue), 64 * 32 - 8 * 16);
    EXPECT_EQ(CountPixels(frame, kEverywhere, kGreen), 16);

    EXPECT_TRUE(view.SphereVisible({5, 0, 0}, 1.0f));
    EXPECT_FALSE(view.SphereVisible({5, 0, 0}, 0.8f));
    EXPECT_FALSE(view.SphereVisible({0, -3, 0}, 0.8f));
    EXPECT_FALSE(view.SphereVisible({0, 0, -10}, 1.0f));
}

TEST_F(RenderTest, ChangingTheModeKeepsTexturesAndTellsTheHandlers) {
    Quad quad({150, 100}, {152, 102});
    quad.material.texture = Texture::Get("Four");
    EXPECT_EQ(CountPixels(DrawFrame({&quad}), kEverywhere, kRed), 0);

    int widthHeard = 0;
    DisplayEventHandler handler([&](const DisplayEvent&) { widthHeard = TheDisplayMgr->GetDisplayWidth(); });
    TheDisplayMgr->InstallDisplayEventHandler(handler);
    TheEngine->ExecuteCommand("set textureDetailLevel 2");
    TheDisplayMgr->SetDisplayMode(200, 120, 4, DisplayFlag::kFullscreen);
    EXPECT_EQ(widthHeard, 200);
    EXPECT_EQ(DrawFrame({&quad}).At(150, 100), kRed) << "the interface ignores the texture detail";

    TheGraphicsMgr->Recreate();
    EXPECT_EQ(DrawFrame({&quad}).At(151, 100), kGreen);
    EXPECT_THAT(TheDisplayMgr->GetDisplayModes(), testing::Contains(DisplayMode{800, 600}));
    engine.Stop(); // The quad's texture outlives the engine.
}

TEST_F(RenderTest, MissingAndCorruptResourcesAreReportedOnceByName) {
    engine.data.Write("Cut.png", engine.data.Read("Four.png").substr(0, 45));
    engine.data.Write("font/Junk.ttf", "not a typeface");
    engine.data.Write("font/Junk.font", "face = Junk.ttf\nsize = 12");
    engine.data.Write("font/Huge.font", "face = DejaVuSans.ttf\nsize = 99999");
    engine.data.Write("font/Escape.font", "face = ../dejavu/DejaVuSans.ttf\nsize = 12");

    EXPECT_EQ(Texture::Get("Absent"), nullptr);
    EXPECT_EQ(engine.Log(), "");
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(Texture::Get("Cut"), nullptr);
        EXPECT_EQ(Texture::GetOrSubstitute("Absent"), Texture::GetOrSubstitute("Cut"));
        for (const char* name : {"font/Absent", "font/Junk", "font/Huge", "font/Escape"}) {
            EXPECT_EQ(Font::Get(name), nullptr);
        }
    }
    EXPECT_THAT(engine.Log(), HasSubstr("Texture \"Cut\" is corrupt"));
    for (const char* name : {"\"Absent\"", "\"Cut\"", "font/Absent", "font/Junk", "font/Huge", "font/Escape"}) {
        EXPECT_EQ(CountOf(engine.Log(), name), 1) << name;
    }
}

TEST(Graphics, ADedicatedServerHasSizesAndSettingsButNoDevice) {
    TestEngine engine;
    engine.data.Write("Wide.png", MakePng(8, 2, kRed));
    engine.Set("displayWidth", "0");
    engine.Set("postBrightness", "1.5");
    engine.Start();
    TheEngine->ExecuteCommand("set postDistortion 1");

    EXPECT_FALSE(TheGraphicsMgr->HasDevice());
    EXPECT_EQ(TheDisplayMgr->GetDisplayWidth(), 1280) << "an unusable size gives way to the default";
    EXPECT_EQ(Texture::Get("Wide")->GetWidth(), 8);
    EXPECT_EQ(TheGraphicsMgr->GetBrightness(), 1.5f);
    EXPECT_EQ(TheGraphicsMgr->GetRenderOptions(), RenderOption::kDistortion);
}

TEST(Font, BreaksLinesBetweenWords) {
    TestEngine engine;
    engine.MakeClient();
    engine.data.Write("font/Mono.font", "face = DejaVuSansMono.ttf\nsize = 20");
    engine.Start();
    for (const char* name : {"font/Gui", "font/Heading", "font/Title", "font/Times20"}) {
        ASSERT_TRUE(Font::Get(name)) << name;
        EXPECT_LT(Font::Get(name)->GetTextWidth("iii"), Font::Get(name)->GetTextWidth("\xC4\xD6\xDC"));
    }

    const std::shared_ptr<Font> font = Font::Get("font/Mono");
    const float cell = font->GetTextWidth("o");
    const struct {
        const char* text;
        bool lineStart;
        int length;
        bool broken;
    } cases[] = {
        {"", true, 0, false},        {"ab de", true, 5, false},     {"ab def", true, 3, true},
        {"ab de fg", true, 6, true}, {"ab de   fg", true, 8, true}, {"abcdef g", true, 0, true},
        {"ab\ncd", true, 3, true},   {"abcde \nf", true, 7, true},  {"\n", true, 1, true},
        {" abcde", true, 0, true},   {" abcde", false, 1, true},
    };
    for (const auto& [text, lineStart, length, broken] : cases) {
        const TextFit fit = font->GetBrokenTextLengthFitWidth(text, 5 * cell, lineStart);
        EXPECT_EQ(std::pair(fit.length, fit.broken), std::pair(length, broken)) << '"' << text << '"';
    }
    EXPECT_EQ(font->GetBrokenTextLengthFitWidth("ab", 5 * cell, true).remainingWidth, 3 * cell);
}

TEST(Font, OfADedicatedServerHasItsSizeButNoFaceOrWidth) {
    TestEngine engine;
    engine.data.Write("font/Faceless.font", "face = Absent.ttf\nsize = 20");
    engine.Start();
    const std::shared_ptr<Font> font = Font::Get("font/Faceless");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->GetHeight(), 20.0f);
    EXPECT_EQ(font->GetTextWidth("ab de"), 0.0f);
    EXPECT_EQ(engine.Log(), "");
}

TEST(Image, RunLengthPacketsReadBackAsTga) {
    Image image{400, 1, Array<Pixel>(400, kRed)};
    for (int x = 200; x < 399; ++x) {
        image.At(x, 0) = {static_cast<uint8_t>(x), 2, 3, 4};
    }
    ByteArray packets(4 * image.pixels.size());
    ByteArray file{0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 400 % 256, 400 / 256, 1, 0, 32, 8};
    const size_t size = Image::CompressImageRLE_RGBA32(image.pixels, 400, packets);
    EXPECT_EQ(size, 2 * 5 + 2 + 200 * 4u);
    file.insert(file.end(), packets.data(), packets.data() + size);
    EXPECT_EQ(Image::Decode(file).value().pixels, image.pixels);

    EXPECT_EQ(Image::CompressImageRLE_RGBA32(std::span(image.pixels).last(200), 200, packets), 0u) << "it would grow";
    EXPECT_EQ(Image::CompressImageRLE_RGBA32(std::span(image.pixels).first(30), 10, packets), 3 * 5u) << "a run a row";
}

} // namespace
} // namespace C4::test
