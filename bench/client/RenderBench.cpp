// What batching saves, and that an unchanged frame allocates nothing.

#include "platform/engine/interface/ConsoleWindow.h"
#include "platform/engine/interface/InterfaceMgr.h"
#include "platform/engine/render/GraphicsMgr.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestEngine.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace C4 {
namespace {

/// Draws small quads, with a call for each `perList` of them, and returns the seconds that the frame took.
double DrawQuads(Array<Renderable>& quads, int perList) {
    const auto start = std::chrono::steady_clock::now();
    TheGraphicsMgr->BeginFrame();
    RenderList list;
    for (Renderable& quad : quads) {
        list.Append(&quad);
        if (list.GetElementCount() == perList) {
            TheGraphicsMgr->DrawRenderList(list);
            list.RemoveAll();
        }
    }
    TheGraphicsMgr->EndFrame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BatchedAgainstSingleQuads(benchmark::State& state) {
    constexpr int kQuadCount = 2000;
    const Point3D corners[] = {{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}};
    test::TestEngine engine;
    engine.MakeClient();
    engine.Start();
    Renderable quad(RenderType::kQuads);
    quad.positions = corners;
    Array<Renderable> quads(kQuadCount, quad);
    DrawQuads(quads, 1);

    double single = 0.0;
    double batched = 0.0;
    for (auto _ : state) {
        single += DrawQuads(quads, 1);
        batched += DrawQuads(quads, kQuadCount);
    }
    state.counters["speed-up"] = single / batched;
}
BENCHMARK(BatchedAgainstSingleQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

void FrameWithAFullConsole(benchmark::State& state) {
    test::TestEngine engine;
    engine.MakeClient(1280, 720);
    engine.Start();
    TheConsoleWindow->AddText(String(4000, 'w'));
    TheInterfaceMgr->SetActiveWindow(TheConsoleWindow);
    engine.RunFrames(60); // Past the caret's first blink.

    const size_t before = test::allocationCount;
    for (auto _ : state) {
        engine.RunFrames();
    }
    state.counters["allocations"] = static_cast<double>(test::allocationCount - before);
}
BENCHMARK(FrameWithAFullConsole)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace C4
