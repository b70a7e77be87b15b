#include "platform/engine/scene/node/Camera.h"
#include "platform/engine/scene/node/Marker.h"
#include "platform/engine/scene/node/Model.h"
#include "tests/scene/SceneTest.h"

namespace C4::test {
namespace {

using NodeTest = SceneTest;
using CameraTest = SceneTest;

TEST_F(NodeTest, WorldTransformsFollowEveryChangeAbove) {
    Load(R"([{"name": "a", "at": [1, 0, 0], "children": [{"name": "b", "children": [{"name": "c", "at": [2, 0, 0]}]}]},
             {"name": "other", "at": [0, 0, 10]}])");
    EXPECT_THAT(Find("c").GetWorldPosition(), IsAt(3, 0, 0));

    Find("a").SetNodeMatrix3D(Transform4D::Rotation(K::pi_over_2, K::z_unit).GetMatrix3D());
    EXPECT_THAT(Find("b").GetWorldPosition(), IsAt(1, 0, 0)); // Leaves only "c" out of date.
    Find("a").SetNodePosition({5, 0, 0});
    EXPECT_THAT(Find("c").GetWorldPosition(), IsAt(5, 2, 0));

    Find("c").SetWorldPosition({5, 0, 1});
    EXPECT_THAT(Find("c").GetNodePosition(), IsAt(0, 0, 1));
    Find("b").Reparent(Find("other"));
    EXPECT_THAT(Find("c").GetWorldPosition(), IsAt(0, 0, 11));

    Find("other").Reparent(Find("c"));
    EXPECT_TRUE(Find("other").Contains(&Find("c"))) << "a cycle is refused";
}

TEST_F(NodeTest, DisablingIsInheritedAndEnablingSparesWhatWasDisabledOnItsOwn) {
    Load(R"([{"name": "top", "children": [{"name": "plain"}, {"name": "effect"},
              {"name": "off", "disabled": true, "children": [{"name": "below"}]}]}])");
    EXPECT_FALSE(Find("below").IsEnabled());

    Find("top").Disable();
    Node* late = Find("top").AppendSubnode(std::make_unique<Node>());
    Find("effect").Enable();
    EXPECT_FALSE(Find("plain").IsEnabled());
    EXPECT_FALSE(late->IsEnabled());
    EXPECT_TRUE(Find("effect").IsEnabled());

    Find("top").Enable();
    EXPECT_TRUE(Find("plain").IsEnabled());
    EXPECT_TRUE(late->IsEnabled());
    EXPECT_FALSE(Find("below").IsEnabled());
}

TEST_F(NodeTest, ACloneHasItsOwnPartsAndLinksInward) {
    Load(R"([{"name": "outside"},
             {"name": "top", "connectors": {"IN": "mark", "OUT": "outside"}, "controller": {"type": "prob"}, "children": [
               {"name": "runtime"},
               {"name": "mark", "locator": "SPWN", "properties": [{"type": "TUNE", "settings": {"DST": 20}}]}]}])");
    Find("runtime").SetNodeFlags(kRuntimeNodeFlags);

    const std::unique_ptr<Node> copy = Find("top").Clone();
    Node* mark = copy->FindNode("mark");
    ASSERT_TRUE(mark);
    EXPECT_FALSE(copy->FindNode("runtime"));
    EXPECT_EQ(copy->GetConnectedNode(FourCC("IN")), mark);
    EXPECT_EQ(copy->GetConnectedNode(FourCC("OUT")), &Find("outside"));
    EXPECT_EQ(mark->As<LocatorMarker>()->GetLocatorType(), FourCC("SPWN"));
    EXPECT_EQ(mark->GetProperty<Tuning>()->distance, 20.0f);
    EXPECT_EQ(copy->GetController()->GetTargetNode(), copy.get());
    EXPECT_FALSE(copy->GetWorld());

    Find("outside").Destroy();
    EXPECT_FALSE(copy->GetConnectedNode(FourCC("OUT")));
}

TEST_F(NodeTest, ABorrowedCameraAndItsCarrierDieInEitherOrder) {
    World& world = Load(R"([{"name": "dummy", "at": [1, 2, 3]}, {"name": "second"}])");
    {
        FrustumCamera camera(1.0f, 1.0f);
        world.SetCamera(&camera);
        Find("dummy").AppendBorrowedSubnode(camera);
        EXPECT_THAT(camera.GetWorldPosition(), IsAt(1, 2, 3));
        Find("dummy").Destroy();
        EXPECT_THAT(camera.GetWorldPosition(), IsAt(0, 0, 0));
        Find("second").AppendBorrowedSubnode(camera);
    }
    EXPECT_FALSE(Find("second").GetFirstSubnode());
    EXPECT_FALSE(world.GetCamera());
    engine.RunFrames();
}

TEST_F(NodeTest, ZonesNestAndTheRootIsTheFallback) {
    World& world = Load(R"([{"name": "hall", "at": [10, 0, 0], "zone": [10, 10, 10], "children": [
        {"children": [{"name": "lamp"}, {"name": "booth", "at": [1, 1, 1], "zone": [2, 2, 2]}]}]}])");
    EXPECT_EQ(world.FindZone({12, 2, 2}), &Find("booth"));
    EXPECT_EQ(world.FindZone({15, 2, 2}), &Find("hall"));
    EXPECT_EQ(world.FindZone({2, 2, 2}), world.GetRootNode());
    EXPECT_EQ(Find("lamp").GetOwningZone(), &Find("hall"));

    const std::unique_ptr<Node> hall = Find("hall").Detach();
    EXPECT_EQ(world.FindZone({12, 2, 2}), world.GetRootNode());
}

TEST_F(NodeTest, EnumerationSkipsOnRequestAndSurvivesDestruction) {
    World& world = Load(R"([{"name": "carrier", "model": 0, "children": [{"name": "rider", "model": 0, "children": [
                              {"name": "gun", "model": 0}]}]},
                            {"name": "far", "model": 0, "at": [9, 0, 0]}, {"name": "group"},
                            {"name": "doomed", "model": 0}, {"name": "last", "model": 0}])");
    Array<String> seen;
    world.EnumerateZoneNodes(Model::kNodeType, {}, 5.0f, [&](Node& node) {
        seen.push_back(node.GetNodeName());
        if (seen.back() == "carrier") {
            Find("doomed").Destroy();
            return EnumerationResult::kVisitSubnodes;
        }
        return EnumerationResult::kSkipSubnodes;
    });
    EXPECT_THAT(seen, testing::ElementsAre("carrier", "rider", "last"));
}

TEST_F(NodeTest, TheBoundingSphereHoldsAllGeometryBelow) {
    World& world = Load(R"([{"at": [-3, 0, 0], "box": [1, 8, 0]}, {"triangles": [[3, 0, 0], [0, 1, 0], [0, 0, 0]]}])");
    const BoundingSphere sphere = world.GetRootNode()->GetBoundingSphere();
    EXPECT_THAT(sphere.center, IsAt(0, 4, 0));
    EXPECT_FLOAT_EQ(sphere.radius, 5.0f);
}

TEST(PathTest, RunsAtEvenSpeedAndSurvivesDegenerateInput) {
    const Path corner({{0, 0, 0}, {0, 0, 0}, {3, 0, 0}, {3, 1, 0}});
    EXPECT_THAT(corner.GetPathState(0.5f).position, IsAt(2, 0, 0));
    EXPECT_THAT(corner.GetPathState(0.0f).tangent, IsAt(1, 0, 0));
    EXPECT_THAT(corner.GetPathState(7.0f).position, IsAt(3, 1, 0));
    EXPECT_THAT(corner.GetPathState(1.0f).tangent, IsAt(0, 1, 0));
    EXPECT_THAT(corner.GetPathState(NAN).position, IsAt(0, 0, 0));
    EXPECT_THAT(Path().GetPathState(0.5f).tangent, IsAt(0, 0, 0));
    EXPECT_THAT(Path({{1, 2, 3}}).GetPathState(0.5f).position, IsAt(1, 2, 3));
}

TEST(PathTest, ASmoothLoopHasNoCorners) {
    const Path loop({{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}}, true);
    for (float t = 0.0f; t <= 1.0f; t += 1.0f / 64.0f) {
        const auto [position, tangent] = loop.GetPathState(t);
        EXPECT_NEAR(glm::length(position), 1.0f, 0.05f) << t;
        EXPECT_GT(glm::dot(tangent, glm::cross(K::z_unit, glm::normalize(position))), 0.98f) << t;
    }
}

TEST_F(CameraTest, SeesWhatLiesBetweenItsEdgeRays) {
    World world("");
    FrustumCamera camera(1.0f, 1.0f);
    world.SetRenderSize(200, 100);
    world.SetCamera(&camera);
    camera.SetNodePosition({0, -10, 0});
    camera.LookAtPoint({0, 0, 0});

    EXPECT_THAT(camera.CastRay(0.0f, 0.0f) * 15.0f, IsAt(-10, 10, 5));
    EXPECT_TRUE(camera.SphereVisible({11, 0, 0}, 0.8f));
    EXPECT_FALSE(camera.SphereVisible({11, 0, 0}, 0.6f));
    EXPECT_TRUE(camera.SphereVisible({0, 0, -4.9f}, 0.0f));
    EXPECT_FALSE(camera.SphereVisible({0, 0, 5.1f}, 0.0f));
    EXPECT_FALSE(camera.SphereVisible({0, -12, 0}, 1.0f));
}

TEST_F(CameraTest, AnOrientedCameraTakesItsAnglesEachFrame) {
    World world("");
    OrientedCamera camera(1.0f, 1.0f);
    camera.SetCameraAzimuth(K::pi_over_2);
    camera.SetCameraAltitude(30.0f * K::radians);
    world.SetCamera(&camera);
    world.Move();
    EXPECT_THAT(camera.GetWorldTransform().GetColumn(0), IsAt(1, 0, 0));
    EXPECT_THAT(camera.GetWorldTransform().GetColumn(1), IsAt(0, 0.5, -0.866));
    EXPECT_THAT(camera.GetWorldTransform().GetColumn(2), IsAt(0, 0.866, 0.5));
}

} // namespace
} // namespace C4::test
