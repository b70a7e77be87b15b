#include "platform/physics/CapsuleController.h"
#include "platform/physics/PhysicsSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace C4::physics {
namespace {

constexpr Group kScenery = 1;
constexpr float kReach = 0.475f;              // Radius and skin.
constexpr float kRestHeight = 0.45f + kReach; // Of the centre above the ground.
constexpr float kClose = 1e-3f;

struct CountingAllocator : Allocator {
    void* Allocate(std::size_t size) override {
        ++blocks;
        return ::operator new(size);
    }
    void Free(void* block) override {
        --blocks;
        ::operator delete(block);
    }
    int blocks = 0;
};

struct RecordedErrors : ErrorStream {
    void ReportError(std::string_view, std::string_view, int) override { ++errors; }
    AssertResponse ReportAssertViolation(std::string_view, std::string_view, int) override {
        ++violations;
        return AssertResponse::kIgnore;
    }
    void Print(std::string_view) override { ++prints; }
    int errors = 0, violations = 0, prints = 0;
};

Transform4D At(float x, float y, float z) {
    return Transform4D::Translation({x, y, z});
}

enum class Shape { kBox, kMesh };

/// Every test runs twice: on solid boxes, and on the same boxes made of triangles.
class CapsuleTest : public testing::TestWithParam<Shape> {
protected:
    void AddBlock(const Vector3D& size, const Transform4D& pose, Group group = kScenery) {
        if (GetParam() == Shape::kBox) {
            ASSERT_TRUE(scene->AddBox(size, pose, group));
            return;
        }
        Array<Point3D> corners;
        for (int i = 0; i < 8; ++i) {
            corners.push_back(size * Vector3D(i & 1, (i >> 1) & 1, i >> 2));
        }
        const Triangle faces[] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                  {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
        ASSERT_TRUE(scene->AddMesh(corners, faces, pose, group));
    }

    void AddFloor() { AddBlock({200, 4, 1}, At(-100, -2, -1)); }

    /// A slope that rises towards +x from the floor at x = 2.
    void AddSlope(float degrees) {
        AddBlock({40, 4, 1}, At(2, 0, 0) * Transform4D::Rotation(-degrees * K::radians, K::y_unit) * At(0, -2, -1));
    }

    CapsuleController& Spawn(const Point3D& position = {0, 0, kRestHeight}) {
        return *manager.CreateController(*scene, {.position = position,
                                                  .radius = 0.375f,
                                                  .height = 0.9f,
                                                  .skinWidth = 0.1f,
                                                  .stepOffset = 0.33f,
                                                  .slopeLimit = 0.5f,
                                                  .blockedBy = 6});
    }

    /// Runs to the right at 7.5 m/s, pressing down at 0.1 m/s; gives the collisions of the last frame.
    Flags<Collision> Run(CapsuleController& capsule, float seconds, float frame = 0.02f) {
        Flags<Collision> collisions;
        for (long n = std::lround(seconds / frame); n > 0; --n) {
            manager.UpdateControllers();
            collisions = capsule.Move(Vector3D(7.5f, 0, -0.1f) * frame);
        }
        return collisions;
    }

    void Clear() { scene = system->CreateScene(); }

    CountingAllocator allocator;
    RecordedErrors reports;
    std::unique_ptr<System> system = System::Create(allocator, reports);
    std::unique_ptr<Scene> scene = system->CreateScene();
    ControllerManager manager;
};

TEST_P(CapsuleTest, LandsRestsAndTakesOff) {
    AddFloor();
    CapsuleController& capsule = Spawn({0, 0, 1.5f});
    EXPECT_EQ(capsule.Move({0, 0, -0.1f}), Flags<Collision>());
    EXPECT_EQ(capsule.Move({0, 0, -5}), Collision::kBelow);
    for (int frame = 0; frame < 500; ++frame) {
        ASSERT_EQ(capsule.Move({0, 0, -0.1f * 0.001f}), Collision::kBelow) << frame;
    }
    EXPECT_NEAR(capsule.GetPosition().z, kRestHeight, kClose);
    EXPECT_EQ(capsule.Move({0.15f, 0, 0.0001f}), Flags<Collision>());
}

TEST_P(CapsuleTest, DoesNotSnagOnTheSeamsOfFloorsOrWalls) {
    for (int tile = -2; tile < 60; ++tile) {
        const float x = 500 + 0.5f * static_cast<float>(tile);
        AddBlock({0.5f, 4, 1}, At(x, -2, -1));
        AddBlock({0.5f, 1, 4}, At(x, kReach, 0));
    }
    CapsuleController& capsule = Spawn({500, 0, kRestHeight});
    for (int frame = 0; frame < 100; ++frame) {
        ASSERT_EQ(Run(capsule, 0.02f), Collision::kBelow) << frame;
    }
    for (int frame = 0; frame < 80; ++frame) {
        ASSERT_EQ(capsule.Move({0.15f, 0.05f, -0.002f}), Flags<Collision>(Collision::kBelow, Collision::kSides))
            << frame;
    }
    EXPECT_LT(glm::distance(capsule.GetPosition(), Point3D(527, 0, kRestHeight)), 0.01f);
}

TEST_P(CapsuleTest, ClimbsStepsUpToItsOffsetAtAnyFrameRate) {
    for (const float frame : {0.006f, 0.02f, 0.1f}) {
        for (const float height : {0.05f, 0.2f, 0.32f, 0.35f, 0.45f, 0.6f}) {
            SCOPED_TRACE(testing::Message() << "step " << height << ", frame " << frame);
            Clear();
            AddFloor();
            AddBlock({50, 4, height}, At(2, -2, 0));
            CapsuleController& capsule = Spawn();
            const bool climbs = height < 0.33f;
            const Flags<Collision> last = Run(capsule, 0.6f, frame);
            EXPECT_TRUE(last.Has(Collision::kBelow));
            EXPECT_EQ(last.Has(Collision::kSides), !climbs);
            EXPECT_NEAR(capsule.GetPosition().z, kRestHeight + (climbs ? height : 0), kClose);
            EXPECT_NEAR(capsule.GetPosition().x, climbs ? 4.5f : 2 - kReach, climbs ? kClose : 0.02f);
            EXPECT_NEAR(capsule.GetPosition().y, 0, kClose);
        }
    }
}

TEST_P(CapsuleTest, WalksUpSlopesToItsLimitAndSlidesOffSteeperOnes) {
    for (const float degrees : {10.0f, 45.0f, 58.0f, 63.0f, 80.0f}) {
        SCOPED_TRACE(degrees);
        Clear();
        AddFloor();
        AddSlope(degrees);
        CapsuleController& capsule = Spawn();
        const bool walkable = degrees < 60;
        EXPECT_EQ(Run(capsule, 1).Has(Collision::kSides), !walkable);
        if (walkable) {
            EXPECT_NEAR(capsule.GetPosition().x, 7.5f, kClose);
        } else {
            EXPECT_NEAR(capsule.GetPosition().z, kRestHeight, kClose);
        }

        CapsuleController& dropped = Spawn({3, 0, 30});
        EXPECT_EQ(dropped.Move({0, 0, -100}).Has(Collision::kSides), !walkable);
        EXPECT_EQ(dropped.GetPosition().x < 2, !walkable);
    }
}

TEST_P(CapsuleTest, ReportsCeilingsAndIgnoresOtherGroups) {
    AddBlock({4, 4, 1}, At(-2, -2, 3), 0);
    AddBlock({4, 4, 1}, At(-2, -2, 6));
    CapsuleController& capsule = Spawn();
    EXPECT_EQ(capsule.Move({0, 0, 20}), Collision::kAbove);
    EXPECT_NEAR(capsule.GetPosition().z, 6 - kRestHeight, kClose);
}

TEST_P(CapsuleTest, IsPushedOutOfWhatItStartsIn) {
    AddFloor();
    EXPECT_NEAR(Spawn({0, 0, 0.7f}).GetPosition().z, kRestHeight, kClose);
    EXPECT_NEAR(Spawn({0, 0, 0.3f}).GetPosition().z, kRestHeight, kClose);
}

TEST_P(CapsuleTest, NeverLeavesARoomOfThinWallsAtFiftyMetresASecond) {
    const Vector3D room(8, 6, 5);
    for (int axis = 0; axis < 3; ++axis) {
        Vector3D size = room, offset(0);
        size[axis] = 0.01f;
        offset[axis] = room[axis];
        AddBlock(size, At(0, 0, 0));
        AddBlock(size, At(offset.x, offset.y, offset.z));
    }
    AddBlock({6, 6, 0.01f}, At(4, 0, 0) * Transform4D::Rotation(-0.9f, glm::normalize(Vector3D(0.2f, 1, 0))));
    CapsuleController& capsule = Spawn({2, 3, 2});
    std::mt19937 random(1);
    std::uniform_real_distribution<float> component(-1, 1);
    for (int frame = 0; frame < 2000; ++frame) {
        capsule.Move(glm::normalize(Vector3D{component(random), component(random), component(random)}) * 50.0f * 0.1f);
        const Point3D p = capsule.GetPosition();
        ASSERT_TRUE(glm::all(glm::lessThan(glm::abs(p - room / 2.0f), room / 2.0f - 0.45f))) << frame;
    }
}

TEST_P(CapsuleTest, TakesItsMemoryFromTheAllocatorAndEndsInAnyOrder) {
    AddFloor();
    scene->Step(0.02f);
    const Link<CapsuleController> capsule(&Spawn());
    EXPECT_GT(allocator.blocks, 0);
    scene.reset();
    EXPECT_EQ(allocator.blocks, 0);
    EXPECT_EQ(capsule->Move({0, 0, -1}), Flags<Collision>());
    manager.ReleaseController(capsule);
    EXPECT_FALSE(capsule);
}

INSTANTIATE_TEST_SUITE_P(, CapsuleTest, testing::Values(Shape::kBox, Shape::kMesh),
                         [](const auto& info) { return info.param == Shape::kBox ? "Boxes" : "Meshes"; });

using SceneTest = CapsuleTest;

TEST_F(SceneTest, RefusesBadDataWithAReport) {
    const Point3D vertices[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const Triangle outOfRange[] = {{0, 1, 3}}, flat[] = {{0, 1, 1}};
    EXPECT_FALSE(scene->AddMesh(vertices, outOfRange, At(0, 0, 0), kScenery));
    EXPECT_FALSE(scene->AddBox({1, NAN, 1}, At(0, 0, 0), kScenery));
    EXPECT_EQ(manager.CreateController(*scene, {.radius = 0}), nullptr);
    CapsuleController& capsule = Spawn();
    capsule.Move({NAN, 0, 0});
    EXPECT_EQ(capsule.GetPosition().x, 0);
    EXPECT_EQ(reports.errors, 4);

    EXPECT_FALSE(scene->AddMesh(vertices, flat, At(0, 0, 0), kScenery));
    EXPECT_EQ(reports.prints, 1);
    EXPECT_FALSE(scene->AddBox({1, 1, 1}, At(0, 0, 0), 32));
    EXPECT_FALSE(scene->AddBox({1, 1, 1}, At(0, 0, 0), 33));
    EXPECT_EQ(reports.violations, 1) << "the first answer was to ignore them";
    EXPECT_EQ(scene->GetActorCount(), 0);
}

TEST_F(SceneTest, CountsSubSteps) {
    EXPECT_EQ(scene->Step(0), 0);
    EXPECT_EQ(scene->Step(0.02f), 1);
    EXPECT_EQ(scene->Step(0.05f), 2);
    EXPECT_EQ(scene->Step(10), Scene::kMaxSubSteps);
}

} // namespace
} // namespace C4::physics
