// A server's frame grows no faster than the number of entities that tick in it.

#include "tests/support/EntityTest.h"
#include "tests/support/Ratio.h"

#include <chrono>

namespace C4::test {
namespace {

/// Hosts a game with that many scripted entities; gives the microseconds of its best frame.
double TimeFrame(int entityCount) {
    constexpr int kFrames = 200;

    TestEngine engine;
    WriteBoxModel(engine);
    WriteNetGame(engine, String(kDefineScript) + R"(
        function Setup() { Define("Crate", [], {age = 0, function Tick() { age += GetDeltaTime(); }}); })",
                 R"({"model": "Crate"})");
    engine.StartGame();
    Exec("net.StartServer(); while (ActiveEntities.len() < " + std::to_string(entityCount) +
         ") Entity.Spawn(Crate, ActiveEntities.Crate1)");

    auto best = std::chrono::steady_clock::duration::max();
    for (int frame = 0; frame < kFrames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        engine.RunFrames();
        best = std::min(best, std::chrono::steady_clock::now() - start);
    }
    return std::chrono::duration<double, std::micro>(best).count();
}

void TenThousandEntitiesAgainstOneThousand(benchmark::State& state) {
    MeasureGrowth(state, 12, TimeFrame, 10000, 1000);
}
BENCHMARK(TenThousandEntitiesAgainstOneThousand)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace C4::test
