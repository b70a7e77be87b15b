#include "platform/engine/scene/effect/EffectNode.h"
#include "rkCode/entity/rkPositionData.h"
#include "tests/support/TestScene.h"
#include "tests/weapon/WeaponTest.h"

namespace C4::test {
namespace {

using testing::HasSubstr;

class Effects : public WeaponTest {
protected:
    Effects() { engine.UseSample(); }

    static const List<eff::EffectSystemNode>& Instances() { return GetWorld().GetEffectScene().GetInstances(); }
};

constexpr std::string_view kManager = R"(::fx <- EffManager("fx"); ::impact <- fx.LoadEffect("Effect/Impact");)";

TEST_F(Effects, AComponentMakesOrFindsItsNodesAndKeepsThemInSight) {
    engine.data.Write("Stove.gltf",
                      MakeGltf(R"([{"name": "pipe", "children": [{"name": "pipe", "effect": "Effect/Steam"}]},
        {"name": "smoke", "effect": "Effect/Steam"}, {"name": "muzzle"}])"));
    HostArmed(R"(::proto <- Effect.New();
                 proto.AddNewEffectAtNode("Effect/Jet", true, "muzzle");
                 proto.AddNewEffectAtNode("Effect/Embers", false, "nowhere");
                 proto.AddEffect("smoke");
                 proto.AddEffect("pipe");
                 Define("Stove", [proto], {}, "Stove");)",
              R"({"model": "Stove"})");
    Exec(R"(stove <- ActiveEntities.Stove1; c <- Effect.Cast(stove.FindComponent(kEffect));
            nodes <- [0, 1, 2, 3].map(@(i) ::c.GetEffect(i)); Playing <- @() nodes.map(@(n) n.Playing()))");
    EXPECT_EQ(Eval("Playing()"), "[true, false, false, false]");
    EXPECT_EQ(Eval(R"([c.GetEffect(-1), c.GetEffect(4), proto.GetEffect(0), c.AddEffect("smoke"), c.INVALID_INDEX])"),
              "[null, null, null, -1, -1]");
    const Node* muzzle = Find("Stove1")->GetModel()->GetLastSubnode();
    EXPECT_EQ(muzzle->GetNodeName(), "muzzle");
    EXPECT_EQ(muzzle->GetFirstSubnode()->As<eff::EffectNode>()->GetEffectName(), "Effect/Jet");
    EXPECT_EQ(muzzle->Previous()->As<eff::EffectNode>()->GetEffectName(), "Effect/Embers");

    Exec("foreach (n in nodes) n.Play(0); nodes[0].Stop(); stove.DisableEntity(); c.Remove()");
    engine.RunFrames(2);
    EXPECT_EQ(Eval("Playing()"), "[false, true, true, false]");
    EXPECT_FALSE(muzzle->IsEnabled());
    EXPECT_TRUE(muzzle->GetFirstSubnode()->IsEnabled());

    Exec("stove.RemoveComponent(kEffect); nodes[0].Play(0)");
    EXPECT_EQ(Eval("Playing()"), "[false, false, false, false]");
}

TEST_F(Effects, AnImpactPointsBackToTheStartAndRemovesItself) {
    HostArmed(kManager);
    const struct {
        Vector3D toStart, x, y, z;
    } cases[] = {
        {{-4, 0, 0}, K::y_unit, -K::z_unit, -K::x_unit},
        {{0, 0, 2}, K::x_unit, K::y_unit, K::z_unit},
        {{0, 0, -2}, K::x_unit, -K::y_unit, -K::z_unit},
        {{0, 0, 0}, K::x_unit, K::y_unit, K::z_unit},
    };
    const Point3D impact(1, 2, 3);
    for (const auto& c : cases) {
        ScriptVM::GetRootTable().SetValue("hit", PositionData{impact, impact + c.toStart});
        EXPECT_EQ(Eval("fx.CreateEffect(impact, hit)"), "null");
        EXPECT_EQ(Instances().Last()->GetWorldTransform(), Transform4D(c.x, c.y, c.z, impact));
        EXPECT_EQ(Instances().Last()->GetDistance(), glm::length(c.toStart));
    }
    Exec("hit.GetImpactPosition().Set(0, 0, 0)");
    EXPECT_EQ(Eval("Place(hit.GetImpactPosition())"), "1/2/3");

    Exec(R"(fx.AddEffect(impact, me); fx.AddEffectAtNode(impact, me, "muzzle"))");
    EXPECT_TRUE(Near(Instances().Last()->GetWorldPosition(), {1, 0.25f, 1}));
    Exec(R"(fx.AddEffect(-1, me); fx.AddEffect(impact, null); fx.AddEffectAtNode(impact, me, "nowhere");
            fx.CreateEffect(99, hit); fx.CreateEffect(impact, null))");
    EXPECT_EQ(Instances().GetElementCount(), 6);
    engine.RunFrames(200);
    EXPECT_EQ(Instances().GetElementCount(), 0);
}

TEST_F(Effects, AWorldEffectLastsAsLongAsItsWorldAndFailuresAreReported) {
    HostArmed(kManager);
    Exec(R"(steam <- fx.AddWorldEffect("Effect/Steam", Transform(1, 2, 3)))");
    EXPECT_EQ(Eval(R"([steam.Playing(), fx.LoadEffect("None"), fx.AddWorldEffect("None", Transform()),
                       fx.AddWorldEffect("Effect/Steam", null)])"),
              "[true, -1, null, null]");
    EXPECT_EQ(Instances().GetElementCount(), 1);
    EXPECT_TRUE(Near(Instances().Last()->GetWorldPosition(), {1, 2, 3}));

    Exec("net.DisconnectLan(); steam.Play(1)");
    EXPECT_EQ(Eval(R"([steam.Playing(), fx.AddWorldEffect("Effect/Steam", Transform())])"), "[false, null]");
    for (const char* report : {"Could not load Effect None.", "Could not add World Effect None.",
                               "Could not add World Effect Effect/Steam."}) {
        EXPECT_THAT(engine.Log(), HasSubstr(report));
    }
}

} // namespace
} // namespace C4::test
