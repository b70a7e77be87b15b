#include "platform/engine/render/GraphicsMgr.h"
#include "platform/engine/scene/WorldMgr.h"
#include "platform/engine/scene/drawing/WorldRenderer.h"
#include "platform/engine/scene/geometry/Geometry.h"
#include "platform/engine/scene/node/Camera.h"
#include "tests/support/TestClient.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestScene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <numbers>

namespace C4::test {
namespace {

constexpr int kSize = 64;
constexpr Rect kDisplay{0, 0, kSize, kSize};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kWhite{255, 255, 255, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kYellow{255, 255, 0, 255};

using Json = nlohmann::ordered_json;

/// A two-sided square over the whole view, whose second set of texture coordinates runs from (0, 0) at its top left
/// to (reach, reach) at its bottom right; the first set is 0 everywhere. The texture is that picture.
String MakeTexturedSquare(const Image& picture, float reach, const Json& textureInfo, const Json& sampler) {
    constexpr float kHalf = 8.0f;
    constexpr int kFloatComponent = 5126;
    Array<float> data;
    for (const auto& [x, y] : {std::pair{-1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, -1}, {1, 1}}) {
        data.insert(data.end(), {kHalf * x, kHalf * y, 0.0f});
    }
    for (size_t i = 0; i < 6; ++i) {
        data.insert(data.end(),
                    {(data[3 * i] + kHalf) / (2 * kHalf) * reach, (kHalf - data[3 * i + 1]) / (2 * kHalf) * reach});
    }
    data.resize(data.size() + 12, 0.0f);
    const ByteSpan bytes(reinterpret_cast<const uint8_t*>(data.data()), std::span(data).size_bytes());
    const String png = EncodePng(picture);
    String image = MakeDataUri(AsBytes(png));
    image.replace(0, image.find(';'), "data:image/png");

    Json file = {{"asset", {{"version", "2.0"}}}, {"scenes", {{{"nodes", {0}}}}}, {"nodes", {{{"mesh", 0}}}}};
    file["buffers"] = {{{"byteLength", bytes.size()}, {"uri", MakeDataUri(bytes)}}};
    for (const auto& [offset, type] : {std::pair{0, "VEC3"}, {18, "VEC2"}, {30, "VEC2"}}) {
        file["bufferViews"].push_back(
            {{"buffer", 0}, {"byteOffset", 4 * offset}, {"byteLength", 4 * (type[3] - '0') * 6}});
        file["accessors"].push_back({{"bufferView", file["accessors"].size()},
                                     {"componentType", kFloatComponent},
                                     {"count", 6},
                                     {"type", type}});
    }
    file["accessors"][0]["min"] = {-kHalf, -kHalf, 0};
    file["accessors"][0]["max"] = {kHalf, kHalf, 0};
    file["meshes"][0]["primitives"][0] = {{"attributes", {{"POSITION", 0}, {"TEXCOORD_1", 1}, {"TEXCOORD_0", 2}}},
                                          {"material", 0}};
    file["materials"][0] = {{"doubleSided", true}, {"pbrMetallicRoughness", {{"baseColorTexture", textureInfo}}}};
    file["textures"][0] = {{"source", 0}, {"sampler", 0}};
    file["samplers"][0] = sampler.is_null() ? Json::object() : sampler;
    file["images"][0]["uri"] = image;
    return file.dump();
}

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
        return LoadFile(MakeGltf('[' + nodes + ']', R"({"background": [0, 0, 1], "ambient": )" + ambient + '}'));
    }

    Node& LoadFile(const String& text) {
        engine.data.Write("World.gltf", text);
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
    // A surface shows its colour times the light of its zone, suns and lamps, each given as what it shows on white.
    const String dark = "[0, 0, 0]";
    Load(wall + R"(, {"at": [-9, -9, -9], "zone": [18, 18, 18], "ambient": [0.25, 0, 0]})", dark);
    EXPECT_PIXEL(See(0, 0), 137, 0, 0);

    Node& root = Load(wall + R"(, {"name": "sun", "light": "infinite", "color": [0, 0.25, 0]})", dark);
    EXPECT_PIXEL(See(0, 0), 0, 137, 0);
    root.FindNode("sun")->Disable();
    EXPECT_PIXEL(See(0, 0), 0, 0, 0);

    // The engine's own lamps light a soft pool that fades out at their range.
    String lamps;
    for (int count = 0; count < 6; ++count) {
        lamps += R"(, {"at": [-4, -1, 0], "light": "point", "range": 2, "color": [0, 0, 0.0001]})";
    }
    Load(wall + lamps + R"(, {"at": [4, -1, 0], "light": "point", "range": 2, "color": [1, 0, 0]})", dark);
    EXPECT_PIXEL(See(4, 0), 195, 0, 0) << "the brightest of many lamps is among those chosen";
    EXPECT_PIXEL(See(1, 0), 0, 0, 0);

    Load(wall + R"(, {"at": [0, -4, 0], "light": "spot", "range": 1000, "spotAngle": 0.6})", dark);
    EXPECT_PIXEL(See(0, 0), 255, 255, 255);
    EXPECT_PIXEL(See(4, 0), 0, 0, 0);

    Load(wall + R"(, {"at": [0, -2, 0], "light": "point", "inverseSquare": true, "range": 1000, "color": [0, 0, 1]})",
         dark);
    EXPECT_PIXEL(See(0, 0), 0, 0, 137) << "a quarter of what it shows at 1 m";
}

/// Panels over the whole view that face the camera, of these greys from left to right, lit by nothing but one glTF
/// light at `at` in the file's axes, which shines along the file's -z.
String MakePanels(std::initializer_list<float> greys, const Json& light, const Json& at) {
    const float width = 16.0f / static_cast<float>(greys.size());
    Json nodes = Json::array();
    for (size_t i = 0; i < greys.size(); ++i) {
        const float left = -8.0f + width * static_cast<float>(i);
        const float right = left + width;
        nodes.push_back({{"triangles",
                          {{left, 0, -8}, {right, 0, -8}, {right, 0, 8}, {left, 0, -8}, {right, 0, 8}, {left, 0, 8}}}});
    }
    Json file = Json::parse(MakeGltf(nodes.dump(), R"({"background": [0, 0, 1], "ambient": [0, 0, 0]})"));
    for (const float grey : greys) {
        file["meshes"][file["materials"].size()]["primitives"][0]["material"] = file["materials"].size();
        file["materials"].push_back(
            {{"doubleSided", true}, {"pbrMetallicRoughness", {{"baseColorFactor", {grey, grey, grey, 1}}}}});
    }
    file["extensions"]["KHR_lights_punctual"]["lights"][0] = light;
    file["scenes"][0]["nodes"].push_back(file["nodes"].size());
    file["nodes"].push_back({{"translation", at}, {"extensions", {{"KHR_lights_punctual", {{"light", 0}}}}}});
    return file.dump();
}

// Measured in Blender 3.4 (Cycles, direct light only, the Standard view transform, 8 bits): panels of Principled BSDF
// without specular, seen head on, under a sun of strength 1 and a point lamp of 1000 W without radius. Its exporter
// writes these as 683 lux and 54351 candela.
constexpr uint8_t kBlenderSunOnWhiteHalfAndQuarter[] = {153, 111, 80};
constexpr std::pair<float, uint8_t> kBlenderLampAt2And4And8MetresOnATenth[] = {{2, 205}, {4, 110}, {8, 56}};
constexpr uint8_t kBlenderLampAt8MetresOnWhite = 169;

constexpr Pixel Grey(uint8_t value) {
    return {value, value, value, 255};
}
constexpr double kBlenderLampCandela = 54351.4;

TEST_F(Drawing, ASunAndALampShineAsBrightAsInBlender) {
    LoadFile(MakePanels({1.0f, 0.5f, 0.25f}, {{"type", "directional"}, {"intensity", 683}}, {0, 0, 0}));
    for (int panel = 0; panel < 3; ++panel) {
        EXPECT_PRED3(IsNear, See(5 * panel - 5, 0), Grey(kBlenderSunOnWhiteHalfAndQuarter[panel]), 8) << panel;
    }

    const auto lampAt = [&](float distance, float grey) {
        LoadFile(MakePanels({grey}, {{"type", "point"}, {"intensity", kBlenderLampCandela}}, {0, 0, distance}));
        return See(0, 0);
    };
    for (const auto& [distance, value] : kBlenderLampAt2And4And8MetresOnATenth) {
        EXPECT_PRED3(IsNear, lampAt(distance, 0.1f), Grey(value), 10) << distance;
    }
    EXPECT_PRED3(IsNear, lampAt(8, 1.0f), Grey(kBlenderLampAt8MetresOnWhite), 10);
}

TEST_F(Drawing, TexturesBlendsAndMasks) {
    engine.data.Write("Orange.png", MakePng(2, 2, {255, 128, 0, 128}));
    Material& material = Load(wall).FindNode("wall")->As<Geometry>()->GetMaterials().front();
    material.texture = std::make_shared<TextureSource>(TextureSource{.name = "Orange"});
    EXPECT_PIXEL(See(0, 0), 255, 128, 0);
    material.alphaMode = AlphaMode::kBlend;
    EXPECT_PIXEL(See(0, 0), 188, 93, 188) << "half of each, in linear light";
    material.alphaMode = AlphaMode::kMask;
    material.alphaCutoff = 0.6f;
    EXPECT_EQ(See(0, 0), kBlue);

    const String green = MakePng(2, 2, {0, 255, 0, 255});
    material.texture = std::make_shared<TextureSource>(TextureSource{.embedded = {green.begin(), green.end()}});
    EXPECT_PIXEL(See(0, 0), 0, 255, 0);
    TheGraphicsMgr->Recreate();
    EXPECT_PIXEL(See(0, 0), 0, 255, 0);
}

TEST_F(Drawing, AModelsPictureIsTheFileThatItsUriNamesWhateverItsExtension) {
    Json file = Json::parse(MakeTexturedSquare(Image{1, 1, {kRed}}, 1, {{"index", 0}}, nullptr));
    file["images"][0]["uri"] = "pictures/wall%20paint.jpeg";
    engine.data.Write("Square.gltf", file.dump());
    engine.data.Write("pictures/wall paint.jpeg", EncodePng(Image{1, 1, {kRed}})); // The bytes tell the format.
    Load(R"({"model": "Square"})");
    EXPECT_EQ(See(0, 0), kRed);

    file["images"][0]["uri"] = "pictures/none.jpeg";
    engine.data.Write("Square.gltf", file.dump());
    Load(R"({"model": "Square"})");
    See(0, 0);
    EXPECT_NE(engine.Log().find(R"(Texture "pictures/none.jpeg" is missing.)"), String::npos) << engine.Log();
}

constexpr int kNearest = 9728;
const Image kRedThenGreen{2, 1, {kRed, kGreen}};

TEST_F(Drawing, ASamplerChoosesHardTexelsAndWhatLiesBeyondTheEdge) {
    const Json secondSet = {{"index", 0}, {"texCoord", 1}};
    const auto load = [&](float reach, const Json& sampler) {
        engine.data.Write("Square.gltf", MakeTexturedSquare(kRedThenGreen, reach, secondSet, sampler));
        Load(R"({"model": "Square"})");
    };
    load(1, nullptr);
    const Pixel smooth = See(-1, 0);
    EXPECT_GT(smooth.red, 128) << "mostly red";
    EXPECT_GT(smooth.green, 64) << "and some green";
    load(1, {{"magFilter", kNearest}, {"minFilter", 9984}});
    EXPECT_PIXEL(See(-1, 0), 255, 0, 0);

    // Across the square, the coordinates run from 0 to 2.
    const std::tuple<int, Pixel, Pixel> wraps[] = {
        {10497, kRed, kGreen}, {33071, kGreen, kGreen}, {33648, kGreen, kRed}};
    for (const auto& [wrap, inner, outer] : wraps) {
        load(2, {{"magFilter", kNearest}, {"wrapS", wrap}});
        EXPECT_EQ(See(2, 0), inner) << wrap;
        EXPECT_EQ(See(6, 0), outer) << wrap;
    }
}

TEST_F(Drawing, ATextureTransformMovesTurnsAndScalesThePicture) {
    const Image quarters{2, 2, {kRed, kGreen, kWhite, kYellow}};
    const Json nearest = {{"magFilter", kNearest}};
    const auto load = [&](const Image& picture, const Json& transform) {
        const Json info = {{"index", 0}, {"extensions", {{"KHR_texture_transform", transform}}}};
        engine.data.Write("Square.gltf", MakeTexturedSquare(picture, 1, info, nearest));
        Load(R"({"model": "Square"})");
    };
    load(kRedThenGreen, {{"texCoord", 1}, {"offset", {0.5, 0}}});
    EXPECT_EQ(See(-4, 0), kGreen);
    EXPECT_EQ(See(4, 0), kRed);
    load(kRedThenGreen, {{"texCoord", 1}, {"scale", {2, 1}}});
    EXPECT_EQ(See(-6, 0), kRed);
    EXPECT_EQ(See(-2, 0), kGreen);
    EXPECT_EQ(See(2, 0), kRed);

    // A quarter turn of the coordinates turns the picture clockwise.
    load(quarters, {{"texCoord", 1}, {"rotation", std::numbers::pi / 2}, {"offset", {0, 1}}});
    EXPECT_EQ(See(-4, 4), kWhite);
    EXPECT_EQ(See(4, 4), kRed);
    EXPECT_EQ(See(4, -4), kGreen);
    EXPECT_EQ(See(-4, -4), kYellow);

    load(quarters, {{"offset", {0.75, 0.75}}});
    EXPECT_EQ(See(4, 4), kYellow) << "without texCoord, the first set, which is 0 everywhere";
}

TEST_F(Drawing, AnEmissionMapGlowsTimesItsFactorOnItsOwnCoordinates) {
    // Red on the left and green on the right on the second set of coordinates; the first is 0, red, everywhere.
    Json file = Json::parse(MakeTexturedSquare(kRedThenGreen, 1, nullptr, {{"magFilter", kNearest}}));
    file["materials"][0] = {{"doubleSided", true},
                            {"emissiveTexture", {{"index", 0}, {"texCoord", 1}}},
                            {"emissiveFactor", {1, 0.5, 0}},
                            {"pbrMetallicRoughness", {{"baseColorFactor", {0, 0, 0, 1}}}}};
    engine.data.Write("Square.gltf", file.dump());
    Load(R"({"model": "Square"})", "[0, 0, 0]");
    EXPECT_PIXEL(See(-4, 0), 255, 0, 0);
    EXPECT_PIXEL(See(4, 0), 0, 188, 0) << "half of full green";
}

TEST_F(Drawing, ParticlesGlowAndAreHiddenByWalls) {
    engine.data.Write("Red.json", R"({"emitters": [{"burst": 1, "size": 2, "colors": ["#800000ff"]}]})");
    Load(
        R"({"at": [-8, -2, -8], "box": [8, 0.1, 16]}, {"at": [4, 0, 0], "effect": "Red"}, {"at": [-4, 0, 0], "effect": "Red"})",
        "[0, 1, 0]");
    EXPECT_PIXEL(See(4, 0), 128, 0, 255) << "as the colour is given, like the GUI's";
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
