// What a message costs between its sender's object and its receiver's. "allocations" is to stay at or below 1.

#include "rkCode/entity/message/rkComponentMessages.h"
#include "rkCode/net/rkMessages.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/NetTest.h"

#include <benchmark/benchmark.h>

namespace C4::test {

namespace {

void WriteAndRead(benchmark::State& state, const Message& message) {
    TestEngine engine;
    WriteNetGame(engine);
    engine.StartGame();
    Exec("net.StartServer()");

    Compressor buffer;
    if (!DecodeMessage(EncodeMessage(message, buffer))) {
        state.SkipWithError("the message cannot be read back");
    }
    const size_t before = allocationCount;
    for ([[maybe_unused]] auto round : state) {
        benchmark::DoNotOptimize(DecodeMessage(EncodeMessage(message, buffer)));
    }
    const size_t allocations = allocationCount - before;
    state.counters["allocations"] = {static_cast<double>(allocations), benchmark::Counter::kAvgIterations};
}

CreateComponentMessage Creation() {
    SpawnRecord spawn;
    spawn.AddIndex(1);
    spawn.AddIndex(2);
    return CreateComponentMessage(1, spawn);
}

BENCHMARK_CAPTURE(WriteAndRead, input, ClientOrientation2DMessage(1, 0.5f, 2));
BENCHMARK_CAPTURE(WriteAndRead, creation, Creation());
BENCHMARK_CAPTURE(WriteAndRead, longest_text, ModTextMessage(kMessageModServer, String(16, 'n'), String(192, 'd')));

} // namespace

} // namespace C4::test
