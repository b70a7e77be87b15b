#include "platform/engine/scene/WorldMgr.h"
#include "platform/engine/scene/effect/EffectNode.h"
#include "platform/engine/scene/gltf/Loading.h"
#include "platform/engine/scene/node/Marker.h"
#include "platform/engine/scene/node/Model.h"
#include "rkCode/entity/definition/rkEntityDefinition.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/entity/rkEntitySpawning.h"
#include "tests/support/NetTest.h"
#include "tests/support/TestCharacter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace C4::test {
namespace {

Array<String> NamesIn(const String& folder) {
    Array<String> names;
    for (const auto& file : std::filesystem::directory_iterator(SampleFolder() + '/' + folder)) {
        names.push_back(folder + '/' + file.path().stem().string());
    }
    return names;
}

TEST(SampleContent, EveryModelLoadsAndEveryEffectPlaysWithoutComplaint) {
    TestEngine engine;
    engine.UseSample();
    engine.MakeClient(16, 16);
    engine.Start();
    for (const String& name : NamesIn("Model")) {
        String error;
        const std::unique_ptr<Model> model = LoadModel(name, error);
        ASSERT_TRUE(model) << error;
        if (const Node* muzzle = model->FindNode("muzzle")) {
            EXPECT_EQ(muzzle, model->GetLastSubnode()) << name;
        }
    }
    TheWorldMgr->LoadWorld("");
    for (const String& name : NamesIn("Effect")) {
        TheWorldMgr->GetWorld()->GetRootNode()->AppendSubnode(std::make_unique<eff::EffectNode>(name))->Preprocess();
    }
    engine.RunFrames(3);
    EXPECT_EQ(engine.Log(), "");
    EXPECT_EQ(TheWorldMgr->GetWorld()->GetEffectScene().GetInstances().GetElementCount(),
              std::ssize(NamesIn("Effect")));
}

TEST(SampleContent, EverySpawnPointIsOnTheGroundWithRoomAbove) {
    TestEngine engine;
    engine.UseSample();
    engine.Start();
    ASSERT_EQ(TheWorldMgr->LoadWorld("WorldFile/TestLevel"), WorldResult::kOkay);
    const World& world = *TheWorldMgr->GetWorld();
    int count = 0;
    for (const Node& node : world.GetRootNode()->Subtree()) {
        if (node.Is<LocatorMarker>()) {
            const auto touches = [&](float from, float to) {
                const Point3D feet = node.GetWorldPosition();
                return world
                    .DetectCollision(feet + from * K::z_unit, feet + to * K::z_unit, 0.55f, CollisionKind::kCharacter)
                    .has_value();
            };
            EXPECT_TRUE(touches(1.0f, 0.5f)) << node.GetNodeName();
            EXPECT_FALSE(touches(0.6f, 2.0f)) << node.GetNodeName();
            ++count;
        }
    }
    EXPECT_GE(count, 8);
}

using SampleArena = NetTest;

TEST_F(SampleArena, ATrooperRunsUpTheRampWithItsFeetOnTheGround) {
    engine.UseSample();
    Start(String(kHeroScript) + R"(
        function Setup() {
            ::camera <- CameraManager("camera");
            ::heroes <- HeroDefinition("heroes", "Model/Trooper");
            heroes.AddComponent(PlayerCharacter2D.New(0.6, 1.7));
        })");
    std::filesystem::remove(engine.data.Path("WorldFile/TestLevel.gltf")); // It hides the sample's.
    ASSERT_TRUE(EvalBool("net.StartServer()")) << engine.Log();
    const ComponentEntity* trooper =
        SpawnEntity(*EvalObject("heroes").GetInstance<EntityDefinition>(), {-13, 0, 0}, K::x_unit, kPlayerServer);
    const auto feet = [trooper] { return trooper->GetModel()->GetWorldPosition(); };
    engine.RunFrames(25);
    EXPECT_NEAR(feet().z, 0.0f, 0.02f);

    Eval("body.BeginLocalMovement(body.MOVE_RIGHT)");
    engine.RunFrames(100);
    EXPECT_GT(feet().x, -3.0f);
    EXPECT_NEAR(feet().z, 3.0f, 0.02f);
}

} // namespace
} // namespace C4::test
