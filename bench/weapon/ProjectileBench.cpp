// A server's frame grows no faster than the number of projectiles in flight, and shots leave nothing behind.

#include "platform/engine/scene/WorldMgr.h"
#include "tests/support/Ratio.h"
#include "tests/support/WeaponGame.h"

#include <malloc.h>

namespace C4::test {
namespace {

/// Hosts a game with a soldier `me`, who has a wall 50 to the right, and `Shoot(count, facing)`.
void HostRange(TestEngine& engine) {
    WriteWeaponGame(engine, R"(
        Quiet();
        rocket.Set(projectile.LIFETIME, 1 << 30);
        rocket.Set(projectile.TRANSFORM, 1);
        ::Shoot <- function(count, facing) {
            while (count-- > 0) rifle.ShootProjectile2D(Rocket, me, me, facing, 0.0, {damage = 10});
        })",
                    R"({"at": [50, -2, 0], "box": [1, 4, 4]})");
    engine.StartGame();
    Exec("net.StartServer()");
    SpawnSoldier("me", Point3D(0.0f), kPlayerServer);
}

/// The microseconds per frame of the best round.
double TimeFrame(int projectileCount) {
    constexpr int kRounds = 40;
    constexpr int kFramesPerRound = 20;

    TestEngine engine;
    HostRange(engine);
    Exec("Shoot(" + std::to_string(projectileCount) + ", 0)");
    auto best = std::chrono::steady_clock::duration::max();
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        engine.RunFrames(kFramesPerRound);
        best = std::min(best, std::chrono::steady_clock::now() - start);
    }
    return std::chrono::duration<double, std::micro>(best).count() / kFramesPerRound;
}

void ThousandProjectilesAgainstHundred(benchmark::State& state) {
    MeasureGrowth(state, 12, TimeFrame, 1000, 100);
}
BENCHMARK(ThousandProjectilesAgainstHundred)->Iterations(1)->Unit(benchmark::kMillisecond);

struct Footprint {
    double bytes = static_cast<double>(mallinfo2().uordblks);
    double nodes = 0;
    double indices = static_cast<double>(TheWorldMgr->GetWorld()->GetIndexedControllers().size());
};

/// Fires at the wall in volleys, and measures what is in use when the last has hit.
Footprint FootprintAfter(TestEngine& engine, int shots) {
    constexpr int kVolley = 100;
    constexpr int kFlightFrames = 20;
    for (int shot = 0; shot < shots; shot += kVolley) {
        Exec("Shoot(" + std::to_string(kVolley) + ", 1)");
        engine.RunFrames(kFlightFrames);
    }
    Footprint footprint;
    for ([[maybe_unused]] const Node& node : TheWorldMgr->GetWorld()->GetRootNode()->Subtree()) {
        ++footprint.nodes;
    }
    return footprint;
}

/// Each counter is a growth, and should be 0; but for the few kilobytes that the allocator keeps in its caches.
void HundredThousandShotsAgainstThousand(benchmark::State& state) {
    for ([[maybe_unused]] auto round : state) {
        TestEngine engine;
        HostRange(engine);
        const Footprint before = FootprintAfter(engine, 1'000);
        const Footprint after = FootprintAfter(engine, 99'000);
        state.counters["bytes"] = after.bytes - before.bytes;
        state.counters["nodes"] = after.nodes - before.nodes;
        state.counters["indices"] = after.indices - before.indices;
    }
}
BENCHMARK(HundredThousandShotsAgainstThousand)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace C4::test
