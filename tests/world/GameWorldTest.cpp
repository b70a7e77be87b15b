#include "platform/engine/base/Packer.h"
#include "platform/engine/scene/WorldMgr.h"
#include "platform/engine/scene/geometry/Geometry.h"
#include "platform/engine/scene/node/Camera.h"
#include "platform/engine/scene/node/Light.h"
#include "platform/engine/scene/node/Marker.h"
#include "platform/engine/scene/node/Zone.h"
#include "rkCode/entity/rkEntityMgr.h"
#include "rkCode/entity/world/rkGameWorld.h"
#include "rkCode/entity/world/rkProperties.h"
#include "tests/support/ScriptTest.h"
#include "tests/support/TestScene.h"

namespace C4::test {
namespace {

class GameWorldTest : public ScriptTest {
protected:
    GameWorld& Load(std::string_view nodes, std::string_view sceneExtras = "{}") {
        engine.data.Write("WorldFile/Test.gltf", MakeGltf(nodes, sceneExtras));
        StartGame();
        EXPECT_EQ(TheWorldMgr->LoadWorld("WorldFile/Test"), WorldResult::kOkay) << engine.Log();
        return *GameWorld::From(TheWorldMgr->GetWorld());
    }

    template <class T = Node>
    static T* Find(std::string_view name) {
        return static_cast<T*>(TheWorldMgr->GetWorld()->GetRootNode()->FindNode(name));
    }
};

constexpr float kAbyss = -50;

/// The height of the ground on which a capsule lands; kAbyss if it finds none.
float FindGround(GameWorld& world, float x) {
    physics::CapsuleController* capsule = world.CreateCharacterController({.position = {x, 0, 11}, .radius = 0.4f});
    capsule->Move({0, 0, kAbyss - 10});
    const float ground = capsule->GetPosition().z - 1;
    world.ReleaseCharacterController(capsule);
    return ground;
}

TEST_F(GameWorldTest, MakesStillGeometrySolid) {
    GameWorld& world = Load(R"([
        {"at": [-1, -1, 1], "children": [{"at": [0, 0, 1], "box": [2, 2, 3]}]},
        {"at": [10, 0, 2], "triangles": [[-2, -2, 0], [2, -2, 0], [0, 2, 0]]},
        {"at": [99, 0, 7], "triangles": [[18, -2, 3], [22, -2, 3], [20, 2, 3]], "space": "world"},
        {"at": [29, -1, 0], "box": [2, 2, 1], "exclude": ["cameras", "projectiles"], "invisible": true},
        {"at": [39, -1, 0], "box": [2, 2, 1], "exclude": ["all"]},
        {"at": [49, -1, 0], "box": [2, 2, 1], "disabled": true},
        {"at": [59, -1, 0], "box": [2, 2, 1], "controller": {"type": "FLUD"}}])");
    float x = 0;
    for (const float ground : {5.0f, 2.0f, 3.0f, 1.0f, kAbyss, kAbyss, kAbyss}) {
        EXPECT_NEAR(FindGround(world, x), ground, 1e-3f) << x;
        x += 10;
    }
}

TEST_F(GameWorldTest, RunsWithoutPhysics) {
    engine.Set("disablePhysics", "1");
    GameWorld& world = Load(R"([{"box": [1, 1, 1]}])");
    engine.RunFrames(2);
    EXPECT_EQ(world.CreateCharacterController({}), nullptr);
    EXPECT_EQ(CountOf(engine.Log(), "Couldn't init PhysX SDK."), 1);
}

TEST_F(GameWorldTest, LosesItsPhysicsWhenItOutlivesScripting) {
    Load("[]");
    GameWorld survivor("");
    survivor.Preprocess();
    const Link<physics::CapsuleController> capsule = survivor.CreateCharacterController({});
    ASSERT_TRUE(capsule);
    engine.Stop();
    EXPECT_FALSE(capsule);
    EXPECT_EQ(survivor.CreateCharacterController({}), nullptr);
}

TEST_F(GameWorldTest, AViewportWorldLeavesTheRunningGameAlone) {
    engine.data.Write("WorldFile/Menu.gltf", MakeGltf(R"([{"locator": "SPWN"}, {"locator": "SPWN"}])"));
    Load(R"([{"locator": "SPWN"}])");
    Exec(R"(mods <- ModManager(); mods.RegisterSpawnPoint("Spawn");)");
    TheEntityMgr->NextEntityNumber();
    TheWorldMgr->LoadWorld("WorldFile/Test");
    EXPECT_EQ(TheEntityMgr->NextEntityNumber(), 1);

    EXPECT_EQ(GameWorld("WorldFile/Menu", kViewportWorldFlags).Preprocess(), WorldResult::kOkay);
    EXPECT_EQ(TheEntityMgr->NextEntityNumber(), 2);
    EXPECT_EQ(Eval("mods.GetSpawnPointCount(0)"), "1");
    TheWorldMgr->UnloadWorld();
    EXPECT_EQ(Eval("mods.GetSpawnPointCount(0)"), "0");
}

/// Runs with none, each and all of the three quality variables off.
class WorldQualityTest : public GameWorldTest, public testing::WithParamInterface<int> {};

TEST_P(WorldQualityTest, TakesOutWhatIsSwitchedOff) {
    const bool lights = !(GetParam() & 1), shadows = !(GetParam() & 2), water = !(GetParam() & 4);
    engine.Set("DynamicLightning", lights ? "1" : "0");
    engine.Set("RenderShadows", shadows ? "1" : "0");
    engine.Set("WaterReflection", water ? "1" : "0");
    const GameWorld& world = Load(R"([
        {"name": "sky", "children": [
            {"light": "depth", "at": [1, 2, 3], "color": [1, 0.5, 0, 1], "children": [{"name": "flare", "light": "depth"}]}]},
        {"name": "lamp", "light": "point"},
        {"name": "cave", "zone": [1, 1, 1], "ambient": [0.2, 0.2, 0.2, 1], "fixedAmbient": true},
        {"name": "mirror", "portal": "remote"},
        {"name": "Water", "children": [
            {"name": "image", "portal": "remote"}, {"name": "door", "portal": "direct"},
            {"name": "pool", "box": [1, 1, 1], "reflection": true, "refraction": true, "controller": {"type": "FLUD"}},
            {"name": "ice", "box": [1, 1, 1], "reflection": true}]}])",
                                  R"({"ambient": [0.2, 0.2, 0.2, 1]})");

    const auto& sun = *Find("sky")->GetFirstSubnode()->As<Light>();
    EXPECT_EQ(sun.GetSubtype(), shadows ? Light::kDepth : Light::kInfinite);
    EXPECT_EQ(sun.GetWorldPosition(), Point3D(1, 2, 3));
    EXPECT_EQ(sun.GetLightColor(), ColorRGBA(1, 0.5f, 0, 1));
    EXPECT_EQ(sun.IsEnabled(), lights);
    EXPECT_EQ(Find("flare") != nullptr, shadows);
    EXPECT_EQ(Find<Light>("lamp")->GetLightFlags().Has(LightFlag::kShadowInhibit), !shadows);
    EXPECT_EQ(Find("lamp")->IsEnabled(), lights);

    EXPECT_FLOAT_EQ(world.GetRootNode()->GetAmbientColor().r, lights ? 0.2f : 0.3f);
    EXPECT_FLOAT_EQ(Find<Zone>("cave")->GetAmbientColor().r, 0.2f);

    EXPECT_EQ(Find("image")->IsEnabled(), water);
    EXPECT_EQ(Find<Geometry>("pool")->GetMaterials()[0].attributes.size(), water ? 2u : 0u);
    EXPECT_TRUE(Find("mirror")->IsEnabled() && Find("door")->IsEnabled());
    EXPECT_EQ(Find<Geometry>("ice")->GetMaterials()[0].attributes.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(, WorldQualityTest, testing::Values(0, 1, 2, 4, 7));

TEST_F(GameWorldTest, CullsShadowsByHalfTheirDistance) {
    GameWorld& world = Load(R"([
        {"name": "near", "at": [0, 0, -4], "box": [1, 1, 1], "properties": [{"type": "SHCL", "settings": {"DST": 10}}]},
        {"name": "far", "at": [0, 0, -9], "box": [1, 1, 1], "properties": [{"type": "SHCL", "settings": {"DST": 10}}]},
        {"name": "plain", "at": [0, 0, -9], "box": [1, 1, 1]}])");
    const auto casts = [](const char* name) {
        return !Find<Geometry>(name)->GetGeometryFlags().Has(GeometryFlag::kShadowInhibit);
    };
    FrustumCamera camera(1, 1); // It looks up.
    world.SetCamera(&camera);
    engine.RunFrames();
    EXPECT_TRUE(casts("near") && casts("plain"));
    EXPECT_FALSE(casts("far"));
    camera.SetNodePosition({0, 0, -20});
    engine.RunFrames();
    EXPECT_TRUE(casts("far"));
}

ByteArray Packed(const Property& property) {
    Packer packer;
    property.Pack(packer);
    return packer.GetBytes();
}

TEST(Properties, KeepTheirValuesThroughCopiesAndFiles) {
    PathSpeedModifierProperty speed;
    ShadowCullDistanceProperty cull;
    CameraFovProperty fov;
    const struct {
        Property& property;
        std::unique_ptr<Property> blank;
        ByteArray bytes;
    } cases[] = {
        {speed, speed.Replicate(), {0, 0, 0, 0, 0x40, 0, 0, 0, 0x40, 0x80, 0, 0}},
        {cull, cull.Replicate(), {0x41, 0xA0, 0, 0}},
        {fov, fov.Replicate(), {0, 0, 0, 0, 0x42, 0x70, 0, 0}},
    };
    for (const auto& [property, blank, bytes] : cases) {
        for (const auto& [identifier, value] :
             {std::pair{"SP1", 2.0f}, {"SP2", 4.0f}, {"DST", 20.0f}, {"FOV", 60.0f}}) {
            property.SetSetting(FloatSetting(FourCC(identifier), value, "", 0, 0, 0));
        }
        EXPECT_EQ(Packed(*property.Replicate()), bytes);
        Unpacker unpacker(bytes);
        blank->Unpack(unpacker);
        EXPECT_EQ(Packed(*blank), bytes);
        EXPECT_EQ(property.GetSetting(property.GetSettingCount()), nullptr);
    }
    EXPECT_EQ(speed.GetSetting(1)->As<FloatSetting>()->GetValue(), 4);

    EXPECT_TRUE(speed.ValidNode(PathMarker()) && cull.ValidNode(BoxGeometry()));
    EXPECT_FALSE(speed.ValidNode(LocatorMarker()) || cull.ValidNode(PathMarker()));
}

} // namespace
} // namespace C4::test
