#include "platform/engine/scene/WorldMgr.h"
#include "platform/engine/scene/animation/ClothController.h"
#include "platform/engine/scene/animation/FrameAnimator.h"
#include "platform/engine/scene/animation/SkinController.h"
#include "platform/engine/scene/gltf/Loading.h"
#include "platform/engine/scene/node/Model.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestScene.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace C4::test {
namespace {

using enum InterpolatorMode;

TEST(Interpolator, RunsStopsAndLoops) {
    const struct {
        Flags<InterpolatorMode> mode;
        float elapsed;
        float value;
        int completions;
    } cases[] = {
        {{}, 100, 4, 0},      {kForward, 4, 6, 0},   {kForward, 12, 10, 1},         {kForward, 99, 10, 1},
        {kBackward, 4, 2, 0}, {kBackward, 99, 0, 1}, {{kForward, kLoop}, 54, 1, 0}, {{kBackward, kLoop}, 10, 9, 0}};
    for (const auto& [mode, elapsed, value, completions] : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << mode.GetBits() << " for " << elapsed);
        Interpolator interpolator(4.0f);
        interpolator.SetMaxValue(10.0f);
        interpolator.SetRate(0.5f);
        interpolator.SetMode(mode);
        int calls = 0;
        interpolator.SetCompletionCallback([&calls](Interpolator& self) {
            self.SetCompletionCallback(nullptr);
            ++calls;
        });
        interpolator.Advance(elapsed);
        EXPECT_FLOAT_EQ(interpolator.GetValue(), value);
        EXPECT_EQ(calls, completions);
        EXPECT_EQ(interpolator.GetMode(), completions ? Flags<InterpolatorMode>() : mode);
    }
}

class Animators : public testing::Test {
protected:
    Animators() {
        engine.Start();
        engine.RunFrames();
        hips->SetNodeName("hips");
        spine->SetNodeName("spine");
    }

    /// Slides both nodes from the origin to `target` in 100 ms, which are five frames.
    FrameAnimator* Play(Animator& super, const Point3D& target, const Node* from = nullptr) {
        const AnimationKeys<Point3D> keys{{0.0f, 100.0f}, {Point3D(0.0f), target}};
        auto* animator = super.AppendSubanimator(std::make_unique<FrameAnimator>(model, from));
        animator->SetAnimation(std::make_shared<AnimationClip>(
            AnimationClip{100.0f, {{"hips", keys, {}, {}}, {"spine", keys, {}, {}}, {"tail", keys, {}, {}}}}));
        animator->GetFrameInterpolator().SetMode(kForward);
        return animator;
    }

    template <class T>
    Animator& MakeRoot() {
        model.SetRootAnimator(std::make_unique<T>(model));
        return *model.GetRootAnimator();
    }

    void Animate(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            model.Animate();
        }
    }

    TestEngine engine;
    Model model;
    Node* hips = model.AppendSubnode(std::make_unique<Node>());
    Node* spine = hips->AppendSubnode(std::make_unique<Node>());
    Node* hat = spine->AppendSubnode(std::make_unique<Node>());
};

TEST_F(Animators, ALaterOneWinsWithinItsRangeAndStoppingBringsBackWhatIsBelow) {
    hips->SetNodeTransform(Transform4D::Scale({-1, 2, 3}));
    Animator& merge = MakeRoot<MergeAnimator>();
    FrameAnimator* legs = Play(merge, {10, 0, 0});
    FrameAnimator* body = Play(merge, {0, 0, 10}, spine);
    hat->SetNodePosition({7, 7, 7});
    Animate(2);
    EXPECT_EQ(hips->GetNodePosition(), Point3D(4, 0, 0));
    EXPECT_EQ(spine->GetNodePosition(), Point3D(0, 0, 4));
    EXPECT_LT(glm::distance(spine->GetWorldPosition(), {4, 0, 12}), 1e-4f) << "a mirror and a scale survive";
    EXPECT_EQ(hat->GetNodePosition(), Point3D(7, 7, 7)) << "what is not animated is left alone";

    body->SetAnimation(nullptr);
    Animate(9);
    EXPECT_EQ(spine->GetNodePosition(), Point3D(10, 0, 0));

    spine->Destroy();
    legs->SetAnimation(nullptr);
    Animate(1);
    EXPECT_EQ(hips->GetNodePosition(), Point3D(0, 0, 0));
}

TEST_F(Animators, ABlendFollowsItsWeights) {
    Animator& blend = MakeRoot<BlendAnimator>();
    Interpolator& first = Play(blend, {8, 0, 0})->GetWeightInterpolator();
    Interpolator& second = Play(blend, {0, 8, 0})->GetWeightInterpolator();
    second.SetValue(0.0f);
    Animate(5);
    EXPECT_EQ(hips->GetNodePosition(), Point3D(8, 0, 0));

    for (auto [weight, mode] : {std::pair{&first, kBackward}, {&second, kForward}}) {
        weight->SetRate(1.0f / 80.0f);
        weight->SetMode(mode);
    }
    Animate(1);
    EXPECT_LT(glm::distance(hips->GetNodePosition(), {6, 2, 0}), 1e-4f);
    Animate(4);
    EXPECT_EQ(hips->GetNodePosition(), Point3D(0, 8, 0));
}

/// A model file as most tools write it: its root and the node below it have no names, and its animation "slide" moves
/// both of them and "arm" 2 m along x in 100 ms.
String MakeSlidingModel() {
    const std::array<float, 8> numbers{0, 0.1f, 0, 0, 0, 2, 0, 0};
    const ByteSpan bytes(reinterpret_cast<const uint8_t*>(numbers.data()), std::span(numbers).size_bytes());
    const auto channel = [](int node) {
        return nlohmann::json{{"sampler", 0}, {"target", {{"node", node}, {"path", "translation"}}}};
    };
    return nlohmann::json{
        {"asset", {{"version", "2.0"}}},
        {"scenes", {{{"nodes", {0, 2}}}}},
        {"nodes", {{{"children", {1}}}, nlohmann::json::object(), {{"name", "arm"}}}},
        {"buffers", {{{"byteLength", bytes.size()}, {"uri", MakeDataUri(bytes)}}}},
        {"bufferViews", {{{"buffer", 0}, {"byteLength", 8}}, {{"buffer", 0}, {"byteOffset", 8}, {"byteLength", 24}}}},
        {"accessors",
         {{{"bufferView", 0}, {"componentType", 5126}, {"count", 2}, {"type", "SCALAR"}},
          {{"bufferView", 1}, {"componentType", 5126}, {"count", 2}, {"type", "VEC3"}}}},
        {"animations",
         {{{"name", "slide"},
           {"channels", {channel(0), channel(1), channel(2)}},
           {"samplers", {{{"input", 0}, {"output", 1}}}}}}}}
        .dump();
}

/// Plays an animation to its end.
void PlayToTheEnd(Model& model, const AnimationResource& animation) {
    auto animator = std::make_unique<FrameAnimator>(model);
    animator->SetAnimation(animation);
    animator->GetFrameInterpolator().SetValue(animator->GetFrameInterpolator().GetMaxValue());
    model.SetRootAnimator(std::move(animator));
    model.Animate();
}

TEST(FileAnimation, MovesTheUnnamedNodesOfItsOwnFileAndEveryNodeOfANameInAnother) {
    TestEngine engine;
    engine.Start();
    engine.data.Write("Slider.gltf", MakeSlidingModel());
    engine.data.Write("Other.gltf", MakeGltf(R"([{"name": "arm"}, {"children": [{}, {"name": "arm"}]}])"));
    String error;
    const std::unique_ptr<Model> file = LoadModel("Slider", error);
    ASSERT_TRUE(file) << error;
    const std::unique_ptr<Model> own = file->CloneModel();
    const AnimationResource slide = GetAnimationResource("Slider#slide");
    PlayToTheEnd(*own, slide);
    Node& root = *own->GetFirstSubnode();
    for (const Node* node : {&root, root.GetFirstSubnode(), own->FindNode("arm")}) {
        EXPECT_EQ(node->GetNodePosition(), Point3D(2, 0, 0));
    }
    EXPECT_THAT(engine.Log(), testing::Not(testing::HasSubstr("finds no node")));

    const std::unique_ptr<Model> other = LoadModel("Other", error);
    ASSERT_TRUE(other) << error;
    for (int play = 0; play < 2; ++play) {
        PlayToTheEnd(*other, slide);
    }
    for (const Node& node : other->Subtree()) {
        EXPECT_EQ(node.GetNodePosition(), Point3D(node.GetNodeName() == "arm" ? 2 : 0, 0, 0)) << "by name, every one";
    }
    EXPECT_EQ(CountOf(engine.Log(), R"(The animation "Slider#slide" finds no node 0 in the model Other.gltf.)"), 1);
    EXPECT_EQ(CountOf(engine.Log(), "finds no node"), 2) << "nodes 0 and 1, once each";
}

TEST(Skin, FollowsTheJointsOfItsOwnCopyOfTheModel) {
    TestEngine engine;
    engine.MakeClient();
    engine.UseSample();
    engine.Start();
    engine.RunFrames();
    String error;
    const std::unique_ptr<Model> standing = LoadModel("Model/Trooper", error);
    ASSERT_TRUE(standing) << error;
    const std::unique_ptr<Model> fallen = standing->CloneModel();
    auto animator = std::make_unique<FrameAnimator>(*fallen);
    animator->SetAnimation(GetAnimationResource("Model/Trooper#die"));
    animator->GetFrameInterpolator().SetValue(animator->GetFrameInterpolator().GetMaxValue());
    fallen->SetRootAnimator(std::move(animator));
    fallen->Animate();

    for (const auto& [model, height] : {std::pair{standing.get(), 1.9f}, {fallen.get(), 0.7f}}) {
        const auto* skin = model->FindNode("body")->GetController<SkinController>();
        Vertices vertices;
        skin->Deform(vertices);
        const float top = std::ranges::max(vertices.positions, {}, [](const Point3D& point) { return point.z; }).z;
        EXPECT_NEAR(top, height, 0.2f);
        EXPECT_GE(skin->GetWorldBounds().max.z, top - 1e-4f);
    }
    EXPECT_FALSE(GetAnimationResource("Model/Trooper#dance"));
    EXPECT_THAT(engine.Log(), testing::HasSubstr("dance"));
}

TEST(Cloth, StreamsWithTheWindAndHangsWithout) {
    TestEngine engine;
    engine.UseSample();
    engine.MakeClient(16, 16);
    engine.data.Write("World.gltf", MakeGltf(R"([{"model": "Model/Banner"}])"));
    engine.Start();
    ASSERT_EQ(TheWorldMgr->LoadWorld("World"), WorldResult::kOkay);
    auto* cloth = TheWorldMgr->GetWorld()->GetRootNode()->FindNode("flag")->GetController<ClothController>();
    const auto tipAfter = [&](const Vector3D& wind) {
        cloth->SetWindVelocity(wind);
        engine.RunFrames(250);
        Vertices vertices;
        cloth->Deform(vertices);
        EXPECT_EQ(vertices.positions.front(), Point3D(0, 0, -1.1f)) << "the pole holds it";
        return vertices.positions.back();
    };
    EXPECT_GT(tipAfter({0, 0.012f, 0}).y, 1.5f);
    EXPECT_LT(tipAfter({0, 0, 0}).z, -1.2f);
    EXPECT_NEAR(tipAfter({0.012f, 0, 0}).x, 1.8f, 0.4f);
}

} // namespace
} // namespace C4::test
