#include "platform/engine/base/File.h"
#include "platform/engine/scene/effect/EffectNode.h"
#include "platform/engine/scene/gltf/Loading.h"
#include "tests/editor/Designer.h"
#include "tests/support/EntityTest.h"

namespace C4::test {
namespace {

using EditorToGameTest = EntityTest;

TEST_F(EditorToGameTest, ANodeSavedInASkinnedBinaryModelIsFoundStoppedAndPlayed) {
    engine.data.Write("Hero.glb", AsText(*File::Read(SampleFolder() + "/Model/Trooper.glb")));
    engine.data.Write("Spark.json", R"({"loop": true, "emitters": [{"rate": 100}]})");
    engine.MakeClient();
    engine.Start();
    Transform4D placed;
    {
        Designer designer(engine, "Hero");
        placed = designer.Place({30, -40}).GetWorldTransform();
        designer.Describe("vent", "Spark");
        designer.Save();
    }

    HostWith(R"(local effects = Effect.New();
                ::vent <- effects.AddEffect("vent");
                Define("Actor", [effects], {}, "Hero");)",
             R"({"model": "Actor"})");
    engine.RunFrames(2);
    const auto& node = *GetWorld().GetRootNode()->FindNode("vent")->As<eff::EffectNode>();
    EXPECT_EQ(node.GetWorldTransform(), placed);
    EXPECT_FALSE(node.Playing());
    Exec("Effect.Cast(ActiveEntities.Actor1.FindComponent(kEffect)).GetEffect(vent).Play(0)");
    engine.RunFrames(5);
    EXPECT_TRUE(node.Playing());
    EXPECT_FALSE(GetWorld().GetEffectScene().GetLooseParticles().GetAll().empty());

    String error;
    EXPECT_NE(LoadAnimation("Hero", error), nullptr) << error;
}

} // namespace
} // namespace C4::test
