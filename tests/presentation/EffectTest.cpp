#include "platform/engine/scene/WorldMgr.h"
#include "platform/engine/scene/effect/EffectMgr.h"
#include "platform/engine/scene/effect/EffectNode.h"
#include "platform/engine/sound/SoundMgr.h"
#include "tests/support/TestClient.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestScene.h"

#include <gmock/gmock.h>

namespace C4::test {
namespace {

using namespace eff;
using testing::HasSubstr;

TEST(EffectFile, IsRefusedWithTheReason) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"emitters": [)", "parse error"},
        {R"([])", "an object is expected"},
        {R"({"emitters": {}})", R"("emitters" has the wrong form)"},
        {R"({"emitters": [{"sped": 1}]})", R"("sped" is not known)"},
        {R"({"emitters": [{"life": [0, 5]}]})", R"("life" is below)"},
        {R"({"emitters": [{"burst": 1e30}]})", R"("burst" has the wrong form)"},
        {R"({"emitters": [{"rate": -1}]})", "negative"},
        {R"({"emitters": [{"colors": []}]})", "empty"},
        {R"({"emitters": [{"colors": ["#ff00zzff"]}]})", R"("colors" has the wrong form)"},
        {R"({"duration": 0})", R"("duration" is below)"},
    };
    for (const auto& [text, reason] : cases) {
        String error;
        EXPECT_FALSE(EffectDefinition::Parse(text, error)) << text;
        EXPECT_THAT(error, HasSubstr(reason));
    }
}

class Effects : public testing::Test {
protected:
    Effects() {
        engine.data.Write("Puff.json", R"({"duration": 100, "emitters": [{"burst": 9, "life": 1000}]})");
        engine.data.Write("Trail.json", R"({"loop": true, "sound": {"name": "Hum"}, "emitters": [{"rate": 200}]})");
        engine.data.Write("Flood.json", R"({"emitters": [{"burst": 1e6, "rate": 1e6}]})");
        engine.data.Write("Hum.wav", MakeWav(100));
        engine.MakeClient(16, 16);
    }

    void Load(std::string_view nodes = "[]") {
        engine.data.Write("World.gltf", MakeGltf(nodes));
        engine.Start();
        ASSERT_EQ(TheWorldMgr->LoadWorld("World"), WorldResult::kOkay);
    }

    static Node& Root() { return *TheWorldMgr->GetWorld()->GetRootNode(); }
    static const Array<Particle>& Loose() { return Root().GetWorld()->GetEffectScene().GetLooseParticles().GetAll(); }

    static Link<EffectSystemNode> Spawn(std::string_view name) {
        EffectSystemNode* instance =
            Root().AppendSubnode(TheEffectMgr->GetEffect(*TheEffectMgr->CacheEffect(name), true));
        instance->Preprocess();
        return instance;
    }

    TestEngine engine;
};

TEST_F(Effects, APlacedNodePlaysItsLoopsAndSurvivesSaving) {
    Load(R"([{"name": "puff", "effect": "Puff"}, {"name": "lost", "effect": "Nothing"}])");
    ASSERT_TRUE(TheWorldMgr->GetWorld()->Save(engine.data.Path("World.gltf")));
    ASSERT_EQ(TheWorldMgr->LoadWorld("World"), WorldResult::kOkay);
    EXPECT_FALSE(Root().FindNode("lost")->As<EffectNode>()->GetEffectSystemNode());
    EXPECT_THAT(engine.Log(), HasSubstr("Nothing.json"));

    auto* puff = Root().FindNode("puff")->As<EffectNode>();
    puff->Stop(false);
    engine.RunFrames(3);
    EXPECT_EQ(Loose().size(), 0u);

    puff->LoopCount(2);
    puff->Start(true);
    engine.RunFrames(9);
    EXPECT_TRUE(puff->Playing());
    engine.RunFrames(1);
    EXPECT_FALSE(puff->Playing());
    EXPECT_EQ(Loose().size(), 18u);
}

TEST_F(Effects, QualityThinsThemAndTheirNumberIsBounded) {
    Load();
    EXPECT_EQ(TheEffectMgr->CacheEffect("Puff"), TheEffectMgr->CacheEffect("Puff"));
    EXPECT_FALSE(TheEffectMgr->GetEffect(1, true));
    TheEffectMgr->SetQuality(-5);
    Spawn("Puff");
    engine.RunFrames();
    EXPECT_EQ(Loose().size(), 3u);
    Spawn("Flood");
    engine.RunFrames(2);
    EXPECT_EQ(Loose().size(), Particles::kCapacity);
}

TEST_F(Effects, ATrailHasNoGapsAndOutlastsItsNodeButItsSoundDoesNot) {
    Load();
    const Link<EffectSystemNode> trail = Spawn("Trail");
    engine.RunFrames();
    trail->SetNodePosition({4, 0, 0});
    engine.RunFrames();
    Array<float> places;
    for (const Particle& particle : Loose()) {
        places.push_back(particle.position.x);
    }
    EXPECT_THAT(places, testing::IsSupersetOf({0.0f, 1.0f, 2.0f, 3.0f, 4.0f}));

    engine.RunFrames(20);
    EXPECT_EQ(TheSoundMgr->GetPlayingSoundCount(), 1);
    trail->Destroy();
    engine.RunFrames();
    EXPECT_EQ(TheSoundMgr->GetPlayingSoundCount(), 0);
    EXPECT_FALSE(Loose().empty());
    engine.RunFrames(25);
    EXPECT_TRUE(Loose().empty());
}

TEST_F(Effects, AServerKeepsTheirTimeAndRemovesThemButMakesNoParticles) {
    engine.Set("dedicated", "1");
    Load();
    const Link<EffectSystemNode> puff = Spawn("Puff");
    engine.RunFrames(4);
    EXPECT_TRUE(puff && puff->Playing());
    EXPECT_TRUE(Loose().empty());
    engine.RunFrames(2);
    EXPECT_FALSE(puff);
}

TEST_F(Effects, ASoundSourceIsHeardFromItsSideWhileEnabledAndInRange) {
    engine.Set("soundDevice", "loopback");
    Load(R"([{"name": "hum", "at": [3, 0, 0], "sound": "Hum", "range": 20}])");
    const auto hear = [&] {
        engine.RunFrames();
        Listen(100); // The mixer takes a moment to follow.
        return Listen(100);
    };
    const Loudness near = hear();
    EXPECT_GT(near.right, near.left + 0.05f);

    Node& hum = *Root().FindNode("hum");
    hum.Disable();
    EXPECT_LT(hear().right, 0.001f);
    hum.Enable();
    EXPECT_GT(hear().right, 0.05f);
    hum.SetNodePosition({30, 0, 0});
    EXPECT_LT(hear().right, 0.001f);
}

} // namespace
} // namespace C4::test
