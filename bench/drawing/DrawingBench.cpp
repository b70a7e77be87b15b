// What a frame of the sample's arena costs, and what culling saves.

#include "platform/engine/scene/WorldMgr.h"
#include "platform/engine/scene/drawing/WorldRenderer.h"
#include "platform/engine/scene/node/Camera.h"
#include "tests/support/TestEngine.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace C4 {
namespace {

/// At 1280 x 720 and from the game's farthest distance. "fps" is to stay above 30 on a software renderer.
void ArenaInViewAgainstOutOfView(benchmark::State& state) {
    constexpr float kGameFocalLength = 1.92f;
    test::TestEngine engine;
    engine.UseSample();
    engine.MakeClient(1280, 720);
    engine.Start();
    TheWorldMgr->LoadWorld("WorldFile/TestLevel");
    FrustumCamera camera(kGameFocalLength, 1.0f);
    camera.SetNodePosition({-8.0f, -28.0f, 5.0f});
    TheWorldMgr->GetWorld()->SetCamera(&camera);

    const auto timeFrame = [&](const Vector3D& forward) {
        camera.LookAlong(forward);
        const auto start = std::chrono::steady_clock::now();
        engine.RunFrames();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    timeFrame(K::y_unit); // Builds the shaders.

    double outOfView = 0.0;
    double inView = 0.0;
    for (auto _ : state) {
        outOfView += timeFrame(-K::y_unit);
        inView += timeFrame(K::y_unit);
    }
    state.counters["fps"] = static_cast<double>(state.iterations()) / inView;
    state.counters["geometries"] = static_cast<double>(TheWorldRenderer->GetVisibleCount());
    state.counters["ratio"] = inView / outOfView;
}
BENCHMARK(ArenaInViewAgainstOutOfView)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

} // namespace
} // namespace C4
