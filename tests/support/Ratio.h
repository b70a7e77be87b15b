#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>

namespace C4::test {

/// Times both pieces of work in turn and reports the "ratio" of their best rounds, which a busy machine disturbs
/// least, beside the "target" that it should stay under.
void MeasureRatio(benchmark::State& state, double target, auto&& work, auto&& baseline) {
    const auto timeBest = [](auto& batch, double& best) {
        const auto start = std::chrono::steady_clock::now();
        batch();
        best =
            std::min(best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    };
    double bestWork = std::numeric_limits<double>::max();
    double bestBaseline = bestWork;
    for ([[maybe_unused]] auto round : state) {
        timeBest(work, bestWork);
        timeBest(baseline, bestBaseline);
    }
    state.counters["us"] = bestWork;
    state.counters["ratio"] = bestWork / bestBaseline;
    state.counters["target"] = target;
}

/// The same for work that cannot be set up side by side, such as two engines. `measure` gives the microseconds that a
/// size takes.
void MeasureGrowth(benchmark::State& state, double target, auto&& measure, int largeSize, int smallSize) {
    for ([[maybe_unused]] auto round : state) {
        const double small = measure(smallSize);
        const double large = measure(largeSize);
        state.counters["us"] = large;
        state.counters["ratio"] = large / small;
        state.counters["target"] = target;
    }
}

} // namespace C4::test
