// The whole game on the sample: how fast a server starts and runs, how much it takes, how fast a client draws.

#include "platform/engine/base/Text.h"
#include "rkCode/core/rkGame.h"
#include "tests/support/DedicatedServer.h"
#include "tests/support/ScriptTest.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <thread>

namespace C4::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr Milliseconds kFrameTime = 16;
constexpr int kFramesPerMinute = 60'000 / kFrameTime;
constexpr double kKilobyte = 1024.0;
constexpr std::string_view kReadyForPlayers = "Mod ffa initialized.";

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// What this process has allocated, the large blocks that are mapped one by one included.
double GetHeapKilobytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / kKilobyte;
}

void SetUpSample(TestEngine& engine, int bots) {
    engine.UseSample();
    engine.options.frameTime = kFrameTime;
    engine.Set("ServerPort", "0");
    engine.Set("bots", std::to_string(bots));
}

/// What a server takes once it is ready, while nobody plays on it. The targets are those of a peer 2D shooter's idle
/// server on the same machine.
void MeasureIdle(benchmark::State& state, const DedicatedServer& server) {
    const double before = server.GetProcessorSeconds();
    const auto start = Clock::now();
    std::this_thread::sleep_for(5s);
    state.counters["% of a core (max 0.6)"] = 100.0 * (server.GetProcessorSeconds() - before) / SecondsSince(start);
    state.counters["MB (max 20)"] = server.GetPeakMegabytes();
}

void IdleServer(benchmark::State& state) {
    const TempFolder data;
    data.Write("Scripts/GameBase.nut", R"(
        class Game extends GameBase { function Start() { Info("Started"); } function Loop() {} }
        function GameInit() { ::game <- Game("game", ""); game.ScriptInit(); })");
    for ([[maybe_unused]] auto round : state) {
        DedicatedServer server(data.Path(), {});
        state.counters["start ms (max 150)"] = server.WaitFor("Started");
        MeasureIdle(state, server);
    }
}
BENCHMARK(IdleServer)->Iterations(1)->Unit(benchmark::kSecond);

void IdleSampleServer(benchmark::State& state) {
    for ([[maybe_unused]] auto round : state) {
        DedicatedServer server(SampleFolder(), {"--set", "bots=0"});
        server.WaitFor(kReadyForPlayers);
        MeasureIdle(state, server);
    }
}
BENCHMARK(IdleSampleServer)->Iterations(1)->Unit(benchmark::kSecond);

void SampleServerWith32Bots(benchmark::State& state) {
    for ([[maybe_unused]] auto round : state) {
        DedicatedServer server(SampleFolder(), {"--set", "bots=32", "--frame-time", std::to_string(kFrameTime)});
        state.counters["ready ms (max 300)"] = server.WaitFor(kReadyForPlayers);
        server.WaitFor("won the round");
        state.counters["MB (max 60)"] = server.GetPeakMegabytes();
    }
}
BENCHMARK(SampleServerWith32Bots)->Iterations(1)->Unit(benchmark::kSecond);

void MinuteOf32FightingBots(benchmark::State& state) {
    TestEngine engine;
    SetUpSample(engine, 32);
    engine.Set("fragLimit", "0");
    engine.StartGame();
    engine.RunFrames(kFramesPerMinute / 2); // They join one by one.
    for ([[maybe_unused]] auto round : state) {
        const auto start = Clock::now();
        engine.RunFrames(kFramesPerMinute);
        state.counters["x real time (min 30)"] = 60.0 / SecondsSince(start);
    }
    state.counters["kills"] = CountOf(engine.Log(), " killed ");
}
BENCHMARK(MinuteOf32FightingBots)->Iterations(1)->Unit(benchmark::kSecond);

void ClientFrameAt1280x720(benchmark::State& state) {
    constexpr int kFrames = 300;
    TestEngine engine;
    SetUpSample(engine, 7);
    engine.MakeClient(1280, 720);
    engine.Set("host", "1");
    engine.StartGame();
    engine.RunFrames(kFrames);
    for ([[maybe_unused]] auto round : state) {
        const auto start = Clock::now();
        engine.RunFrames(kFrames);
        state.counters["frames a second (min 30)"] = kFrames / SecondsSince(start);
    }
}
BENCHMARK(ClientFrameAt1280x720)->Iterations(1)->Unit(benchmark::kSecond);

/// An hour of game time, with the map restarted every five minutes and the scripts reloaded every twenty. The heap is
/// read right after each, when the game is in the same state each time.
void Soak(benchmark::State& state) {
    TestEngine engine;
    SetUpSample(engine, 32);
    engine.StartGame();
    for ([[maybe_unused]] auto round : state) {
        for (int minute = 5; minute <= 60; minute += 5) {
            engine.RunFrames(5 * kFramesPerMinute);
            if (minute % 20 == 0) {
                TheGame->RequestReload();
            } else {
                Exec(R"(RunCommand("restart"))");
            }
            engine.RunFrames();
            state.counters[(minute < 10 ? "heap KB at 0" : "heap KB at ") + Text::IntegerToString(minute)] =
                GetHeapKilobytes();
        }
    }
    state.counters["kills"] = CountOf(engine.Log(), " killed ");
    state.counters["errors"] = CountOf(engine.Log(), "Error ");
}
BENCHMARK(Soak)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace C4::test
