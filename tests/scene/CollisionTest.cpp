#include "platform/engine/scene/controller/ProjectileController.h"
#include "platform/engine/scene/geometry/Geometry.h"
#include "platform/engine/scene/node/Model.h"
#include "platform/engine/scene/node/Trigger.h"
#include "tests/scene/SceneTest.h"

#include <random>

namespace C4::test {
namespace {

class CollisionTest : public SceneTest {
protected:
    static std::optional<CollisionData> Sweep(Point3D from, Point3D to, float radius = 0.0f,
                                              CollisionKind kind = CollisionKind::kProjectile) {
        return TheWorldMgr->GetWorld()->DetectCollision(from, to, radius, kind);
    }

    static String NameHit(Point3D from, Point3D to, CollisionKind kind = CollisionKind::kProjectile) {
        const auto hit = Sweep(from, to, 0.0f, kind);
        return hit ? hit->geometry->GetNodeName() : "";
    }
};

TEST_F(CollisionTest, RaysAndSpheresTouchFacesEdgesAndCorners) {
    Load(R"([{"box": [2, 2, 2]}])");
    const float s2 = std::sqrt(0.5f);
    const float s3 = std::sqrt(1.0f / 3.0f);
    const struct {
        const char* what;
        Point3D from, to;
        float radius, param;
        Point3D position;
        Vector3D normal;
    } hits[] = {
        {"ray on the seam of a face", {1, 1, 6}, {1, 1, -2}, 0.0f, 0.5f, {1, 1, 2}, {0, 0, 1}},
        {"ray from the surface", {0, 1, 1}, {1, 1, 1}, 0.0f, 0.0f, {0, 1, 1}, {-1, 0, 0}},
        {"face", {-4, 1, 1}, {0, 1, 1}, 1.0f, 0.75f, {0, 1, 1}, {-1, 0, 0}},
        {"edge", {-2, 1, 4}, {0, 1, 2}, 1.0f, 1.0f - s2 / 2, {0, 1, 2}, {-s2, 0, s2}},
        {"corner", {4, 4, 4}, {2, 2, 2}, 1.0f, 1.0f - s3 / 2, {2, 2, 2}, {s3, s3, s3}},
        {"sunk in, going deeper", {1, 1, 2.5f}, {1, 1, 2}, 1.0f, 0.0f, {1, 1, 2}, {0, 0, 1}},
    };
    for (const auto& expected : hits) {
        SCOPED_TRACE(expected.what);
        const auto hit = Sweep(expected.from, expected.to, expected.radius);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->param, expected.param, 1e-5f);
        EXPECT_THAT(hit->position - expected.position, IsAt(0, 0, 0));
        EXPECT_THAT(hit->normal - expected.normal, IsAt(0, 0, 0));
    }

    EXPECT_FALSE(Sweep({1, 1, 6}, {1, 1, 2.1f})) << "short";
    EXPECT_FALSE(Sweep({1, 1, 1}, {1, 1, 6})) << "from within";
    EXPECT_FALSE(Sweep({1, 1, 2.5f}, {1, 1, 6}, 1.0f)) << "sunk in, leaving";
    EXPECT_FALSE(Sweep({1.3f, 1, 2.5f}, {0.7f, 1, 2.55f}, 0.6f)) << "sunk in, leaving over the seam of a face";
    EXPECT_FALSE(Sweep({-3, 0.5f, 3}, {5, 0.5f, 3}, 1.0f)) << "rolling over it";
    EXPECT_FALSE(Sweep({-0.8f, -3, 2.8f}, {-0.8f, 5, 2.8f}, 1.0f)) << "past an edge";
    EXPECT_FALSE(Sweep({1, 1, 6}, {1, 1, NAN}));
    EXPECT_FALSE(Sweep({1, 1, 2}, {1, 1, 2}, 1.0f)) << "at rest";
}

TEST_F(CollisionTest, ASphereSunkIntoAFlatMeshLeavesItOverItsSeamsButMeetsItsEdges) {
    // A square of two triangles; a square of four around its middle; a roof whose ridge runs along y at x = 9; the
    // first square with a twin of each triangle turned back to back.
    Load(R"([{"triangles": [[0, 0, 0], [2, 0, 0], [2, 2, 0], [0, 0, 0], [2, 2, 0], [0, 2, 0]]},
             {"at": [12, 0, 0], "triangles": [[0, 0, 0], [2, 0, 0], [2, 2, 0], [0, 0, 0], [2, 2, 0], [0, 2, 0],
                                              [0, 0, 0], [2, 2, 0], [2, 0, 0], [0, 0, 0], [0, 2, 0], [2, 2, 0]]},
             {"at": [4, 0, 0], "triangles": [[0, 0, 0], [2, 0, 0], [1, 1, 0], [2, 0, 0], [2, 2, 0], [1, 1, 0],
                                             [2, 2, 0], [0, 2, 0], [1, 1, 0], [0, 2, 0], [0, 0, 0], [1, 1, 0]]},
             {"at": [8, 0, 0], "triangles": [[0, 0, 0], [1, 0, 1], [1, 2, 1], [0, 0, 0], [1, 2, 1], [0, 2, 0],
                                             [1, 0, 1], [2, 0, 0], [2, 2, 0], [1, 0, 1], [2, 2, 0], [1, 2, 1]]}])");
    const struct {
        const char* what;
        Point3D from, to;
    } leaving[] = {
        {"over a seam", {1.3f, 1, 0.5f}, {0.7f, 1, 0.55f}},
        {"over a seam, from behind", {1.3f, 1, -0.5f}, {0.7f, 1, -0.55f}},
        {"over a corner inside the face", {5.3f, 1, 0.5f}, {4.7f, 1, 0.55f}},
        {"over a seam of a two-sided face", {13.3f, 1, 0.5f}, {12.7f, 1, 0.55f}},
        {"over a seam of a two-sided face, from behind", {13.3f, 1, -0.5f}, {12.7f, 1, -0.55f}},
    };
    for (const auto& [what, from, to] : leaving) {
        EXPECT_FALSE(Sweep(from, to, 0.6f)) << what;
    }

    const auto ridge = Sweep({9, 1, 3}, {9, 1, 0}, 0.5f);
    ASSERT_TRUE(ridge);
    EXPECT_THAT(ridge->position, IsAt(9, 1, 1));
    EXPECT_THAT(ridge->normal, IsAt(0, 0, 1));
}

TEST_F(CollisionTest, MasksAndDisablingDecideWhatIsNearest) {
    Load(R"([{"name": "wall", "at": [9, 0, 0], "box": [1, 2, 2]},
             {"name": "net", "at": [6, 0, 0], "box": [1, 2, 2], "exclude": ["projectiles"]},
             {"name": "smoke", "at": [3, 0, 0], "box": [1, 2, 2], "exclude": "all"}])");
    const Point3D from(0, 1, 1), to(20, 1, 1);
    EXPECT_EQ(NameHit(from, to), "wall");
    EXPECT_EQ(NameHit(from, to, CollisionKind::kCamera), "net");

    Find("smoke").As<Geometry>()->SetCollisionExclusionMask(ExcludeAllBut(CollisionKind::kProjectile));
    EXPECT_EQ(NameHit(from, to), "smoke");
    Find("smoke").Disable();
    EXPECT_EQ(NameHit(from, to), "wall");
    const std::unique_ptr<Node> wall = Find("wall").Detach();
    Find("net").Destroy();
    EXPECT_EQ(NameHit(from, to, CollisionKind::kCamera), "");
}

TEST_F(CollisionTest, GeometryFollowsItsNodesUnlessItIsInWorldSpace) {
    Load(R"([{"name": "arm", "children": [{"name": "hitbox", "box": [1, 1, 1]},
              {"name": "fixed", "space": "world", "triangles": [[0, 0, -5], [1, 0, -5], [0, 1, -5]]}]}])");
    for (const float x : {10.0f, 20.0f}) {
        Find("arm").SetNodeTransform(Transform4D::Translation({x, 0, 0}) * Transform4D::Scale({-2, 1, 3}));
        EXPECT_THAT(Sweep({x - 1.5f, 0.5f, 9}, {x - 1.5f, 0.5f, 0}).value().position, IsAt(x - 1.5, 0.5, 3));
        EXPECT_EQ(NameHit({0.2f, 0.2f, 9}, {0.2f, 0.2f, -9}), "fixed");
    }
    EXPECT_THAT(Sweep({0.2f, 0.2f, -9}, {0.2f, 0.2f, 0}).value().normal, IsAt(0, 0, -1)) << "a mesh has two sides";

    Find("arm").SetNodePosition({NAN, 0, 0});
    EXPECT_EQ(NameHit({0.2f, 0.2f, 9}, {0.2f, 0.2f, -9}), "fixed");
}

TEST_F(CollisionTest, ASphereStopsAtItsRadiusFromAScaledTurnedMesh) {
    const Transform4D turn = Transform4D::Rotation(0.7f, glm::normalize(Vector3D(1, 2, 3)));
    const Vector3D size(4.0f, 0.2f, 2.0f);
    Zone& root = *Load().GetRootNode();
    root.AppendSubnode(std::make_unique<Geometry>(std::make_shared<Mesh>(Mesh::MakeBox(Vector3D(1.0f)))))
        ->SetNodeTransform(turn * Transform4D::Scale(size));
    root.Preprocess();
    const auto distance = [&](const Point3D& point) {
        const Point3D local = Inverse(turn).TransformPoint(point);
        return glm::distance(local, glm::clamp(local, Point3D(0.0f), size));
    };

    std::minstd_rand random(1);
    std::uniform_real_distribution<float> coordinate(-4.0f, 6.0f);
    constexpr float kRadius = 0.5f;
    int hits = 0;
    for (int i = 0; i < 500; ++i) {
        const Point3D from{coordinate(random), coordinate(random), 8.0f};
        const Point3D to{coordinate(random), coordinate(random), coordinate(random)};
        const auto hit = Sweep(from, to, kRadius);
        const Point3D end = hit ? glm::mix(from, to, hit->param) : to;
        hits += hit.has_value();
        EXPECT_TRUE(!hit || std::abs(distance(end) - kRadius) < 1e-3f) << i;
        for (float t = 0.0f; t < 1.0f; t += 0.02f) {
            ASSERT_GT(distance(glm::mix(from, end, t)), kRadius - 1e-3f) << i;
        }
    }
    EXPECT_GT(hits, 20);
}

TEST_F(CollisionTest, ShotsPassAModelsLooksButPickingFindsThem) {
    engine.data.Write("Tree.gltf", MakeGltf(R"([{"name": "leaves", "box": [1, 1, 1]},
                                                {"name": "trunk", "at": [0, 0, -1], "box": [1, 1, 1], "exclude": []}])"));
    World& world = Load(R"([{"name": "tree", "model": "Tree"}, {"at": [0, 0, 5], "box": [1, 1, 1], "invisible": true},
                            {"name": "rock", "at": [3, 0, 0], "box": [1, 1, 1]}])");
    EXPECT_EQ(NameHit({0.5f, 0.5f, 3}, {0.5f, 0.5f, -3}), "trunk");
    EXPECT_EQ(world.QueryWorld({0.5f, 0.5f, 9}, {0.5f, 0.5f, -3}, 0.0f).value().model, &Find("tree"));
    EXPECT_FALSE(world.QueryWorld({9, 0.5f, 0.5f}, {-3, 0.5f, 0.5f}, 0.0f).value().model);
}

TEST_F(CollisionTest, ATriggerFiresOncePerEntryOfEachInitiator) {
    World& world = Load(R"([{"name": "gate", "at": [10, 0, 0], "trigger": "box", "size": [1, 2, 2],
                             "controller": {"type": "prob"}}, {"name": "a"}, {"name": "b"}])");
    Node* a = &Find("a");
    Node* b = &Find("b");
    const struct {
        const char* what;
        float from, to;
        Node* initiator;
        bool fires;
    } moves[] = {
        {"short of it", 0, 9.4f, a, false},  {"by its radius", 9.4f, 9.6f, a, true},
        {"inside", 9.6f, 10.5f, a, false},   {"another", 0, 10.5f, b, true},
        {"nobody", 0, 10.5f, nullptr, true}, {"nobody stays", 10.5f, 10.5f, nullptr, false},
        {"leaving", 10.5f, 15, a, false},    {"right through", 15, -50, a, true},
        {"and back", -50, 15, a, true},
    };
    Array<Node*>& fired = ProbeOf("gate").initiators;
    for (const auto& move : moves) {
        fired.clear();
        world.ActivateTriggers({move.from, 1, 1}, {move.to, 1, 1}, 0.5f, move.initiator);
        EXPECT_EQ(fired, move.fires ? Array<Node*>{move.initiator} : Array<Node*>()) << move.what;
    }

    fired.clear();
    world.ActivateTriggers({0, -0.4f, 2.4f}, {20, -0.4f, 2.4f}, 0.5f, a); // Past an edge.
    Find("gate").Disable();
    world.ActivateTriggers({10.5f, 1, 1}, {10.5f, 1, 1}, 0.5f, a);
    Find("gate").Enable();
    world.ActivateTriggers({10.5f, 1, 1}, {10.5f, 1, 1}, 0.5f, b); // It never left.
    EXPECT_THAT(fired, testing::ElementsAre(b));
}

TEST_F(CollisionTest, ASphereTriggerReachesItsTargetWhichMayDestroyEverything) {
    World& world = Load(R"([{"name": "item", "at": [5, 0, 0], "controller": {"type": "prob"}}, {"name": "player"}])");
    for (int i = 0; i < 2; ++i) {
        Trigger* trigger = Find("item").AppendSubnode(std::make_unique<SphereTrigger>(Vector3D(0.5f)));
        trigger->SetTargetNode(&Find("item"));
        trigger->Preprocess();
    }
    int count = 0;
    ProbeOf("item").onActivate = [&] {
        ++count;
        TheWorldMgr->UnloadWorld();
    };
    world.ActivateTriggers({0, 0.8f, 0.8f}, {9, 0.8f, 0.8f}, 0.5f, &Find("player"));
    world.ActivateTriggers({5, 0, 0}, {5, 0, 0}, 0.5f, &Find("item"));
    EXPECT_EQ(count, 0);
    world.ActivateTriggers({5, 0, 0.9f}, {5, 0, 0.9f}, 0.5f, &Find("player"));
    EXPECT_EQ(count, 1);
}

/// Bounces without loss when told to, and otherwise waits at what it hit.
struct Ball : ProjectileController {
    Ball(const Point3D& position, const Vector3D& velocity) : ProjectileController(0, 0.1f, position, velocity) {}

    using ProjectileController::GetCollision;

    void Travel() override {
        ProjectileController::Travel();
        if (GetCollision().state == CollisionState::kNone) {
            CompleteStep();
        } else if (bounces) {
            Launch(GetCollision().position, glm::reflect(GetVelocity(), GetCollision().normal));
        }
    }

    bool bounces = false;
};

class ProjectileTest : public SceneTest {
protected:
    Ball& Throw(const Point3D& position, const Vector3D& velocity) {
        Load(R"([{"name": "zone", "at": [100, 0, 0], "zone": [1, 1, 1], "children": [{"name": "ball"}]},
                 {"name": "floor", "triangles": [[-50, -50, 0], [50, -50, 0], [0, 50, 0]]}])");
        Find("ball").SetController(std::make_unique<Ball>(position, velocity));
        Find("ball").Preprocess();
        return static_cast<Ball&>(*Find("ball").GetController());
    }
};

TEST_F(ProjectileTest, FliesAParabolaAndRestsWhenStopped) {
    Ball& ball = Throw({0, 0, 10}, {0.01f, 0, 0});
    ball.SetProjectileFlags(ProjectileFlag::kGravity);
    engine.RunFrames(50);
    EXPECT_THAT(Find("ball").GetWorldPosition(), IsAt(10, 0, 10 - 4.905));
    EXPECT_THAT(ball.GetVelocity() / K::seconds, IsAt(10, 0, -9.81));

    ball.SetProjectileFlags({ProjectileFlag::kGravity, ProjectileFlag::kStopped});
    engine.RunFrames(5);
    EXPECT_THAT(Find("ball").GetWorldPosition(), IsAt(10, 0, 10 - 4.905));
}

TEST_F(ProjectileTest, StaysAtAThinFloorHoweverFastAndCanBounceOffIt) {
    Ball& ball = Throw({0, 0, 10.1f}, {0.1f, 0, -1.0f});
    engine.RunFrames(3);
    EXPECT_EQ(ball.GetCollision().state, CollisionState::kGeometry);
    EXPECT_EQ(ball.GetCollision().node, &Find("floor"));
    EXPECT_THAT(ball.GetCollision().position, IsAt(1, 0, 0.1));

    ball.bounces = true;
    engine.RunFrames(2);
    EXPECT_THAT(Find("ball").GetWorldPosition(), IsAt(3, 0, 20.1));
}

} // namespace
} // namespace C4::test
