// What the binding costs beyond Squirrel itself. Each "ratio" compares it with hand-written code that does the same,
// and is to stay at or below 1.05.

#include "platform/engine/resource/EngineModMgr.h"
#include "rkCode/script/binding/rkSQClassDef.h"
#include "tests/support/ScriptTest.h"
#include "tests/support/TestEngine.h"

#include <benchmark/benchmark.h>
// Squirrel's own, for counting what the collector keeps.
#include <sqpcheader.h>
#include <sqstate.h>
#include <sqvm.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <vector>

namespace C4::test {

namespace {

constexpr int kBatch = 1000;

struct Counter : LinkTarget {
    int Add(int amount) { return total += amount; }
    int total = 0;
};

struct Middle : Counter {};
struct Leaf : Middle {};

int Twice(int value) {
    return 2 * value;
}

// The hand-written closures check what the bound ones check, and say it in the same words.

SQInteger TwiceByHand(HSQUIRRELVM vm) {
    SQInteger value = 0;
    if (sq_gettop(vm) < 2 || sq_gettype(vm, 2) != OT_INTEGER) {
        return sq_throwerror(vm, kIncorrectArgument);
    }
    sq_getinteger(vm, 2, &value);
    sq_pushinteger(vm, Twice(static_cast<int>(value)));
    return 1;
}

SQInteger AddByHand(HSQUIRRELVM vm) {
    SQUserPointer self = nullptr;
    SQInteger amount = 0;
    if (SQ_FAILED(sq_getinstanceup(vm, 1, &self, &ClassType<Counter>::Get())) || !self) {
        return sq_throwerror(vm, kInvalidInstance);
    }
    if (sq_gettop(vm) < 2 || sq_gettype(vm, 2) != OT_INTEGER) {
        return sq_throwerror(vm, kIncorrectArgument);
    }
    sq_getinteger(vm, 2, &amount);
    sq_pushinteger(vm, static_cast<Counter*>(self)->Add(static_cast<int>(amount)));
    return 1;
}

/// A host with the globals `counter` and `leaf`, which are bound, and `manual` and `manualLeaf`, which are not.
struct Host {
    Host() {
        const SquirrelObject root = ScriptVM::GetRootTable();
        SQClassDef<Counter>("Counter").Method<&Counter::Add>("Add").Static<&Twice>("Twice");
        // Before the subclasses, which copy their base's members when they are made.
        CreateFunction(root.GetValue("Counter"), "AddByHand", AddByHand, nullptr, {});
        CreateFunction(root.GetValue("Counter"), "TwiceByHand", TwiceByHand, nullptr, {});
        SQClassDef<Middle, Counter>("Middle");
        SQClassDef<Leaf, Middle>("Leaf");
        root.SetValue("counter", static_cast<Counter*>(&object));
        root.SetValue("leaf", &object);
        Attach("manual", "Counter");
        Attach("manualLeaf", "Leaf");
    }

    /// Makes the global `name` an instance of `className` that carries the object itself, as a closure written by
    /// hand expects.
    void Attach(const String& name, const String& className) {
        Exec(name + " <- " + className + "()");
        PushValue(vm, ScriptVM::GetRootTable().GetValue(name));
        sq_setinstanceup(vm, -1, static_cast<Counter*>(&object));
        sq_poptop(vm);
    }

    SqBase host;
    HSQUIRRELVM vm = ScriptVM::GetVM();
    Leaf object;
};

/// The bound and the hand-written form of one call, each as a batch of kBatch calls.
struct Pair {
    std::function<void()> bound;
    std::function<void()> manual;
};

/// The best time per call of either form on one host, and what the calls allocated.
struct Timing {
    double bound = std::numeric_limits<double>::max();
    double manual = std::numeric_limits<double>::max();
    size_t allocations = 0;
};

/// Times both forms in turn on a host placed `shift` bytes further on the heap, and keeps their best rounds, which a
/// busy machine disturbs least.
Timing TimeOnHost(const std::function<Pair(const Host&)>& makePair, size_t shift) {
    constexpr int kRounds = 300;
    const auto timeBest = [](const std::function<void()>& batch, double& best) {
        const auto start = std::chrono::steady_clock::now();
        batch();
        const std::chrono::duration<double, std::nano> time = std::chrono::steady_clock::now() - start;
        best = std::min(best, time.count() / kBatch);
    };
    const std::vector<char> filler(shift);
    const Host host;
    const Pair pair = makePair(host);
    Timing timing;
    const size_t before = EngineModMgr::GetSquirrelHeap().GetAllocationCount();
    for (int round = 0; round < kRounds; ++round) {
        timeBest(pair.bound, timing.bound);
        timeBest(pair.manual, timing.manual);
    }
    timing.allocations = EngineModMgr::GetSquirrelHeap().GetAllocationCount() - before;
    return timing;
}

/// Compares both forms. Where the allocator happens to put the objects that a call touches moves the ratio by several
/// per cent either way, so the comparison is made on several hosts, each placed differently, and the median is
/// reported.
void Compare(benchmark::State& state, const std::function<Pair(const Host&)>& makePair) {
    constexpr size_t kPlacements = 9;
    constexpr size_t kPlacementStep = 208; // bytes, no multiple of a cache line: each host's objects fall elsewhere
    for (auto _ : state) {
        std::array<double, kPlacements> ratios{};
        Timing best;
        for (size_t placement = 0; placement < kPlacements; ++placement) {
            const Timing timing = TimeOnHost(makePair, placement * kPlacementStep);
            ratios[placement] = timing.bound / timing.manual;
            best.bound = std::min(best.bound, timing.bound);
            best.manual = std::min(best.manual, timing.manual);
            best.allocations += timing.allocations;
        }
        std::ranges::sort(ratios);
        state.counters["ns"] = best.bound;
        state.counters["ns_by_hand"] = best.manual;
        state.counters["ratio"] = ratios[kPlacements / 2];
        state.counters["ratio_low"] = ratios.front();
        state.counters["ratio_high"] = ratios.back();
        state.counters["allocations"] = static_cast<double>(best.allocations);
    }
}

/// Whether the two forms of a call refuse the same misuses with the same words. A form that checked less would win
/// its comparison unfairly.
bool RefuseAlike(const String& bound, const String& manual) {
    constexpr std::array<const char*, 3> kMisuses = {".call({}, 1)", "()", "(\"1\")"}; // `this`, a count, a type
    const Host host;
    return std::ranges::all_of(kMisuses,
                               [&](const char* misuse) { return ErrorOf(bound + misuse) == ErrorOf(manual + misuse); });
}

/// Calls `object.method(1)` for one batch.
std::function<void()> CallLoop(const String& object, const String& method) {
    const SquirrelObject loop = EvalObject("function() { local o = " + object + "; for (local i = 0; i < " +
                                           std::to_string(kBatch) + "; ++i) o." + method + "(1); }");
    return [loop] { ScriptVM::RunScript(loop); };
}

/// Compares `object.method(1)` with `manualObject.manualMethod(1)`, once the two refuse misuses alike.
void CompareCalls(benchmark::State& state, const String& object, const String& method, const String& manualObject,
                  const String& manualMethod) {
    if (!RefuseAlike(object + '.' + method, manualObject + '.' + manualMethod)) {
        state.SkipWithError("the hand-written form checks otherwise than the bound one");
        return;
    }
    Compare(state, [&](const Host&) { return Pair{CallLoop(object, method), CallLoop(manualObject, manualMethod)}; });
}

void BoundCall(benchmark::State& state, const char* object, const char* manual) {
    CompareCalls(state, object, "Add", manual, "AddByHand");
}
BENCHMARK_CAPTURE(BoundCall, own, "counter", "manual")->Iterations(1);
BENCHMARK_CAPTURE(BoundCall, inherited, "leaf", "manualLeaf")->Iterations(1);

void StaticCall(benchmark::State& state) {
    CompareCalls(state, "Counter", "Twice", "Counter", "TwiceByHand");
}
BENCHMARK(StaticCall)->Iterations(1);

void Callback(benchmark::State& state) {
    Compare(state, [](const Host& host) {
        Exec("function Tick(time) {}");
        const SquirrelObject root = ScriptVM::GetRootTable();
        const ScriptCallback tick(root, "Tick");
        const auto bound = [tick] {
            for (int time = 0; time < kBatch; ++time) {
                tick.Fire(time);
            }
        };
        const auto manual = [vm = host.vm, function = root.GetValue("Tick"), root] {
            for (int time = 0; time < kBatch; ++time) {
                sq_pushobject(vm, function.GetHandle());
                sq_pushobject(vm, root.GetHandle());
                sq_pushinteger(vm, time);
                sq_call(vm, 2, SQFalse, SQTrue);
                sq_poptop(vm);
            }
        };
        return Pair{bound, manual};
    });
}
BENCHMARK(Callback)->Iterations(1);

void PushAnInstance(benchmark::State& state) {
    Host host;
    for (auto _ : state) {
        PushInstance(host.vm, &host.object);
        sq_poptop(host.vm);
    }
}
BENCHMARK(PushAnInstance);

void CollectWithLiveTables(benchmark::State& state) {
    SqBase host;
    Exec("live <- array(" + std::to_string(state.range(0)) + ").map(@(slot) {x = 1, y = 2})");
    for (auto _ : state) {
        host.CollectGarbage();
    }
}
BENCHMARK(CollectWithLiveTables)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// How many objects the last collection marked: those that it left in the machine's chain.
int CountMarked(HSQUIRRELVM vm) {
    int count = 0;
    for (const SQCollectable* object = _ss(vm)->_gc_chain; object; object = object->_next) {
        ++count;
    }
    return count;
}

/// The collection that every frame ends with, on the sample's dedicated server idle without bots.
void IdleSampleCollection(benchmark::State& state) {
    constexpr int kSettlingFrames = 100;
    TestEngine engine;
    engine.UseSample();
    engine.Set("ServerPort", "0");
    engine.Set("bots", "0");
    engine.StartGame();
    engine.RunFrames(kSettlingFrames);
    for (auto _ : state) {
        TheSqBase->CollectGarbage();
    }
    state.counters["objects marked"] = CountMarked(ScriptVM::GetVM());
}
BENCHMARK(IdleSampleCollection)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace C4::test
