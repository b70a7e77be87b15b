#include "platform/engine/base/File.h"
#include "platform/engine/scene/effect/EffectNode.h"
#include "platform/engine/scene/gltf/Loading.h"
#include "tests/editor/Designer.h"
#include "tests/support/EntityTest.h"

namespace C4::test {
namespace {

class EditorToGameTest : public EntityTest {
protected:
    /// Saves an effect node "vent" in the world or model, and returns where it is.
    Transform4D PlaceVent(std::string_view file) {
        engine.data.Write("Spark.json", R"({"loop": true, "emitters": [{"rate": 100}]})");
        engine.MakeClient();
        engine.Start();
        Designer designer(engine, file);
        const Transform4D placed = designer.Place({30, -40}).GetWorldTransform();
        designer.Describe("vent", "Spark");
        designer.Save();
        return placed;
    }

    static const eff::EffectNode& GetVent() {
        return *GetWorld().GetRootNode()->FindNode("vent")->As<eff::EffectNode>();
    }
    static const Array<eff::Particle>& GetParticles() {
        return GetWorld().GetEffectScene().GetLooseParticles().GetAll();
    }
};

TEST_F(EditorToGameTest, ANodeSavedInAWorldPlaysWhereItWasPlacedForAPlayerWhoJoins) {
    WriteNetGame(engine, "", R"({"at": [-10, -2, -1], "box": [20, 4, 1]})");
    const Transform4D placed = PlaceVent("WorldFile/TestLevel");

    StartGame(engine.data.Read("Scripts/GameBase.nut"));
    const ServerProcess server(engine);
    Join(server);
    engine.RunFrames(5);
    EXPECT_EQ(GetVent().GetWorldTransform(), placed);
    EXPECT_TRUE(GetVent().Playing());
    ASSERT_FALSE(GetParticles().empty());
    EXPECT_TRUE(Near(GetParticles().back().position, placed.GetTranslation()));
}

TEST_F(EditorToGameTest, ANodeSavedInASkinnedBinaryModelIsFoundStoppedAndPlayed) {
    engine.data.Write("Hero.glb", AsText(*File::Read(SampleFolder() + "/Model/Trooper.glb")));
    const Transform4D placed = PlaceVent("Hero");

    HostWith(R"(local effects = Effect.New();
                ::vent <- effects.AddEffect("vent");
                Define("Actor", [effects], {}, "Hero");)",
             R"({"model": "Actor"})");
    engine.RunFrames(2);
    const eff::EffectNode& node = GetVent();
    EXPECT_EQ(node.GetWorldTransform(), placed);
    EXPECT_FALSE(node.Playing());
    Exec("Effect.Cast(ActiveEntities.Actor1.FindComponent(kEffect)).GetEffect(vent).Play(0)");
    engine.RunFrames(5);
    EXPECT_TRUE(node.Playing());
    EXPECT_FALSE(GetParticles().empty());

    String error;
    EXPECT_NE(LoadAnimation("Hero", error), nullptr) << error;
}

} // namespace
} // namespace C4::test
