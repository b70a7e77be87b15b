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

#include <chrono>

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

SQInteger TwiceByHand(HSQUIRRELVM vm) {
    SQInteger value = 0;
    if (sq_gettype(vm, 2) != OT_INTEGER) {
        return sq_throwerror(vm, kIncorrectArgument);
    }
    sq_getinteger(vm, 2, &value);
    sq_pushinteger(vm, Twice(static_cast<int>(value)));
    return 1;
}

SQInteger AddByHand(HSQUIRRELVM vm) {
    SQUserPointer self = nullptr;
    SQInteger amount = 0;
    if (SQ_FAILED(sq_getinstanceup(vm, 1, &self, &ClassType<Counter>::Get())) || !self ||
        sq_gettype(vm, 2) != OT_INTEGER) {
        return sq_throwerror(vm, kIncorrectArgument);
    }
    sq_getinteger(vm, 2, &amount);
    sq_pushinteger(vm, static_cast<Counter*>(self)->Add(static_cast<int>(amount)));
    return 1;
}

/// A host with the globals `counter` and `leaf`, which are bound, and `manual`, which is not.
struct Host {
    Host() {
        SQClassDef<Counter>("Counter").Method<&Counter::Add>("Add").Static<&Twice>("Twice");
        SQClassDef<Middle, Counter>("Middle");
        SQClassDef<Leaf, Middle>("Leaf");
        const SquirrelObject root = ScriptVM::GetRootTable();
        root.SetValue("counter", static_cast<Counter*>(&object));
        root.SetValue("leaf", &object);

        CreateFunction(root.GetValue("Counter"), "AddByHand", AddByHand, nullptr, {});
        CreateFunction(root.GetValue("Counter"), "TwiceByHand", TwiceByHand, nullptr, {});
        Exec("manual <- Counter()");
        PushValue(vm, root.GetValue("manual"));
        sq_setinstanceup(vm, -1, static_cast<Counter*>(&object));
        sq_poptop(vm);
    }

    SqBase host;
    HSQUIRRELVM vm = ScriptVM::GetVM();
    Leaf object;
};

/// Times both in turn and compares their best rounds, which a busy machine disturbs least.
template <class Bound, class Manual>
void Compare(benchmark::State& state, Bound bound, Manual manual) {
    const auto timeBest = [](auto& batch, double& best) {
        const auto start = std::chrono::steady_clock::now();
        batch();
        const std::chrono::duration<double, std::nano> time = std::chrono::steady_clock::now() - start;
        best = std::min(best, time.count() / kBatch);
    };
    double bestBound = std::numeric_limits<double>::max();
    double bestManual = bestBound;
    const size_t allocations = EngineModMgr::GetSquirrelHeap().GetAllocationCount();
    for (auto _ : state) {
        timeBest(bound, bestBound);
        timeBest(manual, bestManual);
    }
    state.counters["ns"] = bestBound;
    state.counters["ns_by_hand"] = bestManual;
    state.counters["ratio"] = bestBound / bestManual;
    state.counters["allocations"] =
        static_cast<double>(EngineModMgr::GetSquirrelHeap().GetAllocationCount() - allocations);
}

/// Calls `object.method(1)` for one batch.
auto CallLoop(const String& object, const String& method) {
    const SquirrelObject loop = EvalObject("function() { local o = " + object + "; for (local i = 0; i < " +
                                           std::to_string(kBatch) + "; ++i) o." + method + "(1); }");
    return [loop] { ScriptVM::RunScript(loop); };
}

void BoundCall(benchmark::State& state, const char* object) {
    const Host host;
    Compare(state, CallLoop(object, "Add"), CallLoop("manual", "AddByHand"));
}
BENCHMARK_CAPTURE(BoundCall, own, "counter");
BENCHMARK_CAPTURE(BoundCall, inherited, "leaf");

void StaticCall(benchmark::State& state) {
    const Host host;
    Compare(state, CallLoop("Counter", "Twice"), CallLoop("Counter", "TwiceByHand"));
}
BENCHMARK(StaticCall);

void Callback(benchmark::State& state) {
    const Host host;
    Exec("function Tick(time) {}");
    const SquirrelObject root = ScriptVM::GetRootTable();
    const SquirrelObject closure = root.GetValue("Tick");
    const ScriptCallback tick(root, "Tick");
    const auto bound = [&] {
        for (int time = 0; time < kBatch; ++time) {
            tick.Fire(time);
        }
    };
    const auto manual = [vm = host.vm, function = closure.GetHandle(), self = root.GetHandle()] {
        for (int time = 0; time < kBatch; ++time) {
            sq_pushobject(vm, function);
            sq_pushobject(vm, self);
            sq_pushinteger(vm, time);
            sq_call(vm, 2, SQFalse, SQTrue);
            sq_poptop(vm);
        }
    };
    Compare(state, bound, manual);
}
BENCHMARK(Callback);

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
