// How the cost of a world grows with its size. Each "ratio" compares a world of 10,000 boxes with one of 100.

#include "platform/engine/scene/World.h"
#include "platform/engine/scene/geometry/Geometry.h"
#include "tests/support/Ratio.h"
#include "tests/support/TestEngine.h"

#include <random>

namespace C4 {
namespace {

constexpr int kSmallSide = 10;
constexpr int kLargeSide = 100;
constexpr float kSpacing = 3.0f; // m
constexpr float kRange = 100.0f; // m
constexpr int kBatch = 1000;

/// A square wall of loose boxes, with shots from anywhere in it in any direction along it.
struct Level {
    explicit Level(int side) {
        for (int i = 0; i < side * side; ++i) {
            Node* box = world.GetRootNode()->AppendSubnode(std::make_unique<BoxGeometry>());
            box->SetNodePosition(Point3D(i % side, 0, i / side) * kSpacing);
        }
        world.Preprocess();

        std::minstd_rand random;
        std::uniform_real_distribution<float> place(0.0f, kSpacing * static_cast<float>(side));
        std::uniform_real_distribution<float> turn(0.0f, K::two_pi);
        for (int i = 0; i < kBatch; ++i) {
            const Point3D from{place(random), 0.5f, place(random)};
            const float angle = turn(random);
            shots.emplace_back(from, from + Vector3D(std::cos(angle), 0.0f, std::sin(angle)) * kRange);
        }
    }

    void Shoot(float radius) {
        for (const auto& [from, to] : shots) {
            benchmark::DoNotOptimize(world.DetectCollision(from, to, radius, CollisionKind::kProjectile));
        }
    }

    /// With a query, which is what makes the world catch up with whatever has moved.
    void RunStillFrames() {
        for (int i = 0; i < kBatch; ++i) {
            world.Move();
            benchmark::DoNotOptimize(world.DetectCollision(-K::y_unit, -K::y_unit, 0.0f, CollisionKind::kCamera));
        }
    }

    World world{""};
    Array<std::pair<Point3D, Point3D>> shots;
};

void Shots(benchmark::State& state, float radius) {
    Level large(kLargeSide);
    Level small(kSmallSide);
    test::MeasureRatio(state, 3.0, [&] { large.Shoot(radius); }, [&] { small.Shoot(radius); });
}
BENCHMARK_CAPTURE(Shots, ray, 0.0f);
BENCHMARK_CAPTURE(Shots, sphere, 0.1f);

void StillFrame(benchmark::State& state) {
    test::TestEngine engine;
    engine.Start();
    Level large(kLargeSide);
    Level small(kSmallSide);
    test::MeasureRatio(state, 1.2, [&] { large.RunStillFrames(); }, [&] { small.RunStillFrames(); });
}
BENCHMARK(StillFrame);

} // namespace
} // namespace C4
