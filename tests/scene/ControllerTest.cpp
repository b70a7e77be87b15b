#include "platform/engine/network/Message.h"
#include "platform/engine/scene/node/Model.h"
#include "tests/scene/SceneTest.h"

#include <set>

namespace C4::test {
namespace {

using ControllerTest = SceneTest;

constexpr std::string_view kThreeProbes = R"([{"name": "a", "controller": {"type": "prob"}},
    {"name": "water", "box": [1, 1, 1], "controller": {"type": "FLUD"}},
    {"name": "b", "controller": {"type": "prob"}}, {"name": "c", "controller": {"type": "prob"}}])";

TEST_F(ControllerTest, OnlySharedControllersOfTheFileOrWithAGivenIndexAreAddressable) {
    World& world = Load(kThreeProbes);
    EXPECT_EQ(world.GetController(0), &ProbeOf("a"));
    EXPECT_EQ(world.GetController(1), &ProbeOf("b"));
    EXPECT_EQ(Find("water").GetController()->GetControllerIndex(), Controller::kNoIndex);

    const std::pair<int, int> givenAndKept[] = {{-1, -1}, {1, -1}, {65536, -1}, {700, 700}};
    for (const auto& [given, kept] : givenAndKept) {
        Probe& probe = AddProbe(*world.GetRootNode());
        probe.SetControllerIndex(given);
        probe.GetTargetNode()->Preprocess();
        EXPECT_EQ(probe.GetControllerIndex(), kept);
    }
    EXPECT_EQ(world.GetIndexedControllers().size(), 4u);

    World menu("WorldFile/Test", kViewportWorldFlags);
    ASSERT_EQ(menu.Preprocess(), WorldResult::kOkay);
    menu.Move();
    EXPECT_TRUE(menu.GetIndexedControllers().empty());
    EXPECT_EQ(menu.GetRootNode()->FindNode("a")->GetController<Probe>()->moves, 1);
    EXPECT_EQ(ProbeOf("a").moves, 0);
}

TEST_F(ControllerTest, AFreedIndexComesBackOnlyAfterAllOthers) {
    World& world = Load(kThreeProbes);
    Find("b").Destroy();
    EXPECT_FALSE(world.GetController(1));

    std::set<int> fresh;
    for (int index = world.NewControllerIndex(); index != 1; index = world.NewControllerIndex()) {
        ASSERT_TRUE(fresh.insert(index).second);
    }
    EXPECT_EQ(fresh.size(), 65536u - 3u);
    EXPECT_FALSE(fresh.contains(0));
}

TEST_F(ControllerTest, AMoveMayDestroyAnyNodeAndAddOthers) {
    World& world = Load(kThreeProbes);
    Probe* added = nullptr;
    ProbeOf("a").onMove = [&] {
        Find("b").Destroy();
        Find("a").Destroy();
        added = &AddProbe(*world.GetRootNode());
        added->GetTargetNode()->Preprocess();
    };
    engine.RunFrames();
    EXPECT_EQ(ProbeOf("c").moves, 1);
    EXPECT_EQ(added->moves, 0);

    const std::unique_ptr<Node> detached = Find("c").Detach();
    engine.RunFrames();
    EXPECT_EQ(added->moves, 1);
    EXPECT_EQ(detached->GetController<Probe>()->moves, 1);
    EXPECT_FALSE(world.GetController(2));
}

TEST_F(ControllerTest, ANodeCanMountACarrierWhileItIsPreprocessed) {
    Zone& root = *Load().GetRootNode();
    Probe& rider = AddProbe(root);
    Probe& inner = AddProbe(*rider.GetTargetNode());
    Probe* carrier = nullptr;
    rider.onPreprocess = [&] {
        carrier = &AddProbe(root);
        carrier->GetTargetNode()->Preprocess();
        rider.GetTargetNode()->Reparent(*carrier->GetTargetNode());
    };
    root.Preprocess();
    root.Preprocess();
    engine.RunFrames();
    for (const Probe* probe : {&rider, &inner, carrier}) {
        EXPECT_EQ(probe->preprocessed, 1);
        EXPECT_EQ(probe->moves, 1);
    }
}

TEST_F(ControllerTest, MessagesSwitchTheNodeWhoseControllerMovesOn) {
    Load(kThreeProbes);
    Probe& probe = ProbeOf("a");
    probe.ReceiveMessage(*probe.ConstructMessage(kControllerMessageDisableEntity));
    engine.RunFrames();
    EXPECT_FALSE(Find("a").IsEnabled());
    EXPECT_EQ(probe.moves, 1);

    probe.ReceiveMessage(*probe.ConstructMessage(kControllerMessageEnableEntity));
    EXPECT_TRUE(Find("a").IsEnabled());
    EXPECT_TRUE(probe.ConstructMessage(kControllerMessageRemoveEntity));
    EXPECT_FALSE(probe.ConstructMessage(0));
}

TEST_F(ControllerTest, AWorldReplacedInItsOwnFrameStopsAtOnceAndDiesAfterIt) {
    const Link<World> old = &Load(kThreeProbes);
    ProbeOf("a").onMove = [&] {
        TheWorldMgr->LoadWorld(old->GetWorldName());
        EXPECT_TRUE(old);
    };
    ProbeOf("b").onMove = [] { ADD_FAILURE() << "an unloaded world moved on"; };
    engine.RunFrames(2);
    EXPECT_FALSE(old);
    EXPECT_EQ(ProbeOf("a").moves, 1);
}

TEST_F(ControllerTest, PlacedModelsGetTheirRegistrationsController) {
    engine.data.Write("model/Box.gltf", MakeGltf(R"([{"name": "lid", "at": [0, 0, 1], "box": [1, 1, 1]}])"));
    const ModelRegistration crate(0x830D181D, "Crate", "model/Box", ModelFlag::kPrecache, Probe::kType);
    const ModelRegistration lost(7, "Lost", "model/Lost", {}, Probe::kType);
    Load(R"([{"name": "byName", "model": "Crate", "at": [4, 0, 0]}, {"name": "byFile", "model": "model/Box"},
             {"name": "byType", "model": -2096293859}, {"name": "lost", "model": "Lost"}])");

    for (const char* name : {"byName", "byFile", "byType"}) {
        EXPECT_EQ(Find(name).As<Model>()->GetModelType(), 0x830D181Du) << name;
        EXPECT_EQ(ProbeOf(name).preprocessed, 1) << name;
    }
    EXPECT_THAT(Find("lid").GetWorldPosition(), IsAt(4, 0, 1));
    EXPECT_EQ(ProbeOf("lost").GetControllerIndex(), 3);

    EXPECT_FALSE(Model::Get(crate.GetModelType())->GetController());
    EXPECT_FALSE(Model::Get(7));
    EXPECT_FALSE(Model::Get(8));
    EXPECT_EQ(CountOf(engine.Log(), "model/Lost"), 1);
}

} // namespace
} // namespace C4::test
