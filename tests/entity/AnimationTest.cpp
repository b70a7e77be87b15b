#include "platform/engine/scene/World.h"
#include "platform/engine/scene/animation/ClothController.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "tests/support/EntityTest.h"
#include "tests/support/TestScene.h"

#include <cmath>

namespace C4::test {
namespace {

using testing::HasSubstr;

/// A file whose animation carries "hips" and "spine" along x within one second.
String MakeSlide(float from, float to) {
    const float data[] = {0.0f, 1.0f, from, 0.0f, 0.0f, to, 0.0f, 0.0f};
    return R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0, 1]}], "nodes": [{"name": "hips"}, {"name": "spine"}],
        "buffers": [{"byteLength": 32, "uri": ")" +
           MakeDataUri({reinterpret_cast<const uint8_t*>(data), sizeof data}) + R"("}],
        "bufferViews": [{"buffer": 0, "byteLength": 32}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 2, "type": "SCALAR"},
                      {"bufferView": 0, "byteOffset": 8, "componentType": 5126, "count": 2, "type": "VEC3"}],
        "animations": [{"samplers": [{"input": 0, "output": 1}],
                        "channels": [{"sampler": 0, "target": {"node": 0, "path": "translation"}},
                                     {"sampler": 0, "target": {"node": 1, "path": "translation"}}]}]})";
}

class Animation : public EntityTest {
protected:
    /// Places a figure with the animator `prototype`, and makes `animator` its clone as the script class `kind`.
    void HostFigure(const String& kind, const String& arguments) {
        engine.data.Write("Figure.gltf", MakeGltf(R"([{"name": "hips", "children": [{"name": "spine", "children": [
            {"name": "chest", "children": [{"name": "hand", "at": [1, 0, 0]}]}]}]}])"));
        engine.data.Write("Slide.gltf", MakeSlide(0, 10));
        engine.data.Write("Left.gltf", MakeSlide(-4, -4));
        engine.data.Write("Right.gltf", MakeSlide(4, 4));
        HostWith(R"(::list <- AnimationList.New("moves");
                    list.ReserveMemory(6);
                    ::kSlide <- list.Add("Slide", true, true, 0.0);
                    ::kBack <- list.Add("Slide", false, false, 0.0);
                    ::kLeft <- list.Add("Left", true, true, 200.0);
                    ::kRight <- list.Add("Right", true, true, 200.0);
                    local boxes = Hitbox.New();
                    boxes.Add("hips", 5, Vector(2, 2, 2), Transform());
                    ::prototype <- )" +
                     kind + ".New(" + arguments + R"(); Define("Figure", [boxes, prototype], {}, "Figure");)",
                 R"({"model": "Figure"})");
        Exec("animator <- " + kind + ".Cast(ActiveEntities.Figure1.FindComponent(kAnimator))");
    }

    /// The node's own x after that many frames of 20 ms.
    float After(int frames, std::string_view node = "hips") {
        engine.RunFrames(frames);
        return std::round(100.0f * Find("Figure1")->FindNode(node)->GetNodePosition().x) / 100.0f;
    }
};

TEST_F(Animation, AListNumbersWhatLoadsAndWarnsBeyondItsReservation) {
    HostFigure("FrameAnimator", "list");
    Exec(R"(small <- AnimationList.New("small"); small.ReserveMemory(2); small.ReserveMemory(-1))");
    EXPECT_EQ(Eval(R"(["Left", "None", "Left", "Right"].map(@(name) ::small.Add(name, true, true, 0.0)))"),
              "[0, -1, 1, 2]");
    EXPECT_THAT(engine.Log(), HasSubstr("[AnimationList small] Couldn't register Animation None, file not found."));
    EXPECT_EQ(CountOf(engine.Log(), "is out of array index"), 1);

    EXPECT_EQ(Eval("[4, 6, -1].map(@(index) ::animator.PlayAnimation(index, false))"), "[false, false, false]");
    EXPECT_THAT(engine.Log(), HasSubstr("Animation with index 4 in AnimationList moves not found, skipping play."));
}

TEST_F(Animation, AFrameAnimatorPlaysEitherWayAndCarriesHitboxesAlong) {
    HostFigure("FrameAnimator", "list");
    EXPECT_TRUE(EvalBool("animator.PlayAnimation(kSlide, false)"));
    EXPECT_EQ(After(25), 5.0f);
    const auto hit = GetWorld().DetectCollision({-9, 0, 0}, {9, 0, 0}, 0.0f, CollisionKind::kProjectile);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(Near(hit->position, {4, 0, 0}));

    EXPECT_TRUE(EvalBool("animator.PlayAnimation(kSlide, false)"));
    EXPECT_EQ(After(30), 1.0f);
    Exec("animator.PlayAnimation(kSlide, true)");
    EXPECT_EQ(After(1), 0.2f);
    Exec("animator.PlayAnimation(kBack, false)");
    EXPECT_EQ(After(10), 8.0f);
    Exec("animator.StopAnimation()");
    EXPECT_EQ(After(1), 0.0f);
}

TEST_F(Animation, ABlendAnimatorFadesOneAtATime) {
    HostFigure("BlendAnimator", "list, kLeft");
    EXPECT_EQ(After(1), -4.0f);
    EXPECT_FALSE(EvalBool("animator.PlayAnimation(-1)"));
    EXPECT_THAT(engine.Log(), HasSubstr("Animation with index -1 in AnimationList moves not found, skipping play."));
    EXPECT_EQ(Eval("[animator.PlayAnimation(kLeft), animator.PlayAnimation(kRight)]"), "[false, true]");
    EXPECT_EQ(After(5), 0.0f);
    EXPECT_EQ(Eval("[animator.PlayAnimation(kSlide), animator.IsPlaying(kLeft), animator.IsPlaying(kRight)]"),
              "[false, true, true]");
    EXPECT_EQ(After(6), 4.0f);
    EXPECT_FALSE(EvalBool("animator.IsPlaying(kLeft)"));

    // Without a blend time there is no fade to wait for.
    EXPECT_EQ(Eval("[animator.PlayAnimation(kSlide), animator.IsPlaying(kRight)]"), "[true, false]");
    EXPECT_EQ(After(1), 0.2f);
    EXPECT_TRUE(EvalBool("animator.PlayAnimation(kRight)"));
    engine.RunFrames(2);

    // Forced into the middle of that fade, an animation takes it over, yet is reported as refused.
    EXPECT_EQ(Eval("[animator.ForceAnimation(true), animator.PlayAnimation(kLeft), animator.IsPlaying(kLeft)]"),
              "[null, false, true]");
    EXPECT_EQ(After(10), -4.0f);
}

TEST_F(Animation, ACharactersBodyAndLegsPlayApartAndItsSpineTwists) {
    HostFigure("CharacterAnimator", R"(list, kLeft, "spine", 1)");
    engine.RunFrames();
    Exec("animator.PlayBodyAnimation(kRight); animator.SetSpineTwist(PI / 2)");
    EXPECT_EQ(After(11, "hips"), -4.0f);
    EXPECT_EQ(After(1, "spine"), 4.0f);
    EXPECT_EQ(Eval("[animator.GetBodyAnimator().IsPlaying(kRight), animator.GetLegAnimator().IsPlaying(kRight)]"),
              "[true, false]");
    EXPECT_TRUE(Near(Find("Figure1")->FindNode("hand")->GetWorldPosition(), {0, 0, 1}));
    EXPECT_EQ(Eval("[animator.GetAnimatorType(), BlendAnimator.Cast(animator)]"), "[1128808786, null]");

    Exec("body <- animator.GetBodyAnimator(); ActiveEntities.Figure1.RemoveComponent(kAnimator)");
    EXPECT_TRUE(EvalBool("Sq.Null(body)"));
}

TEST_F(Animation, PrototypesAndMissingPartsDoNothing) {
    HostFigure("CharacterAnimator", R"(null, 0, "missing", 1)");
    EXPECT_THAT(engine.Log(), HasSubstr("Animation List is a nullptr!"));
    Exec(R"(foreach (a in [animator, prototype]) {
                a.ForceAnimation(true); a.PlayBodyAnimation(0); a.PlayLegAnimation(0); a.SetSpineTwist(1.0);
                a.StopAnimation();
            })");
    engine.RunFrames();
    EXPECT_EQ(Eval(R"([prototype.GetBodyAnimator(), FrameAnimator.New(list).PlayAnimation(0, true),
                       BlendAnimator.New(list, 0).PlayAnimation(0), BlendAnimator.New(list, 0).IsPlaying(-1)])"),
              "[null, false, false, false]");
}

TEST_F(Animation, ADedicatedServerSpawnsAnAnimatedFigureWithoutItsSkin) {
    engine.UseSample();
    HostWith(R"(::list <- AnimationList.New("trooper");
                list.ReserveMemory(1);
                local run = list.Add("Model/Trooper#run", true, true, 100.0);
                Define("Trooper", [CharacterAnimator.New(list, run, "spine", 1)], {}, "Model/Trooper"))",
             R"({"model": "Trooper"})");
    Exec("Entity.Spawn(Trooper, ActiveEntities.Trooper1)");
    EXPECT_TRUE(Find("Trooper1")->FindNode("body")->GetController());
    EXPECT_FALSE(Find("Trooper2")->FindNode("body")->GetController());
    const Node& foot = *Find("Trooper2")->FindNode("footL");
    const Point3D rest = foot.GetWorldPosition();
    engine.RunFrames(7);
    EXPECT_FALSE(Near(foot.GetWorldPosition(), rest));
}

using Wind = EntityTest;

TEST_F(Wind, GustsStayWithinTheirLimitsAndLastHalfASecondOrMore) {
    engine.data.Write("Flag.gltf", MakeGltf(R"([{"name": "cloth", "triangles": [[0, 0, 0], [1, 0, 0], [0, 0, 1]],
                                                 "controller": {"type": "CLTH"}}])"));
    HostWith(R"(Define("Flag", [Wind.New()], {}, "Flag"))", R"({"model": "Flag"})");
    const auto& cloth = *Find("Flag1")->FindNode("cloth")->GetController<ClothController>();
    Vector3D wind = cloth.GetWindVelocity();
    int gusts = 0;
    for (int frame = 0; frame < 500; ++frame) {
        engine.RunFrames();
        gusts += std::exchange(wind, cloth.GetWindVelocity()) != cloth.GetWindVelocity();
        ASSERT_EQ(wind, glm::clamp(wind, Vector3D(0.004f, 0.001f, -0.007f), Vector3D(0.012f, 0.005f, 0.007f)));
    }
    EXPECT_GE(gusts, 7);
    EXPECT_LE(gusts, 20);
}

} // namespace
} // namespace C4::test
