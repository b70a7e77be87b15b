#include "platform/engine/resource/EngineModMgr.h"
#include "tests/script/Toys.h"

namespace C4::test {

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class Host : public ScriptTest {
protected:
    void SetUp() override { StartHost(); }

    void Load(std::string_view text) {
        engine.data.Write("Scripts/Main.nut", text);
        Exec("Sq.Compile(\"Scripts/Main\")");
    }
};

TEST_F(Host, RunsEveryByteOfAFile) {
    Load("");
    Load("function Last() { return 3; }");
    EXPECT_EQ(Eval("Last()"), "3");
    EXPECT_EQ(engine.Log(), "");
}

TEST_F(Host, ReportsWithoutStoppingEvents) {
    LoadScript("Scripts/Optional", false);
    Exec(R"(
        Sq.Compile("Scripts/None");
        Sq.Info("unseen"); Sq.Warning("a^b %s"); Sq.Error("an error");
        local long = ""; for (local i = 0; i < 3000; ++i) long += "#";
        print(long);
    )");
    const String log = engine.Log();
    EXPECT_THAT(log, HasSubstr("Scripts/None.nut not found!"));
    EXPECT_THAT(log, HasSubstr("a^b %s"));
    EXPECT_THAT(log, Not(HasSubstr("unseen")));
    EXPECT_EQ(CountOf(log, "[Script Warning"), 1);
    EXPECT_EQ(CountOf(log, "[Script Error"), 3);
    EXPECT_EQ(CountOf(log, "#"), 2047);
    EXPECT_EQ(ErrorOf("Sq.Error(5)"), kIncorrectArgument);
}

TEST_F(Host, ReportsASyntaxErrorAndRunsNothing) {
    AllowScriptError();
    Load("ran <- true;\nlocal = 1;");
    EXPECT_THAT(engine.Log(), HasSubstr("Compiler Error\n\nexpected 'IDENTIFIER'\n\nScripts\\Main.nut:2"));
    EXPECT_EQ(Eval("\"ran\" in this"), "false");
    EXPECT_FALSE(IsScriptHealthy());
}

TEST_F(Host, ReportsAnUncaughtErrorWithCallsAndLocals) {
    AllowScriptError();
    Load("function Boom(n) {\n"
         "    local s = \"a^b\", f = true, big = 0x100000000, half = 0.5, none = null, native = print;\n"
         "    throw \"bad\";\n"
         "}\n"
         "Boom(7);\n");
    const String log = engine.Log();
    EXPECT_EQ(CountOf(log, "[Script Error"), 1);
    EXPECT_THAT(log, HasSubstr("AN ERROR HAS OCCURED [bad]\n\nCALLSTACK\n"
                               "*FUNCTION [Boom()] Scripts\\Main.nut line [3]\n"
                               "*FUNCTION [main()] Scripts\\Main.nut line [5]\n"));
    EXPECT_THAT(log, HasSubstr("\nLOCALS\n[native] NATIVECOLSURE\n[none] NULL\n[half] 0.5\n[big] 4294967296\n"
                               "[f] [true]\n[s] \"a^b\"\n[n] 7\n[this] TABLE\n[vargv] ARRAY\n[this] TABLE\n"));
    EXPECT_FALSE(IsScriptHealthy());

    Load("throw 5;");
    EXPECT_THAT(engine.Log(), HasSubstr("AN ERROR HAS OCCURED [unknown]\n"));
}

// A `try` receives an error from beyond a native function that runs script: nothing is reported or stopped.
TEST_F(Host, ATryCatchesErrorsFromCallsAndCoroutines) {
    Load(R"(
        function Fail(text) { throw text; }
        function Catch(run) { try { run(); } catch (error) { return error; } }
        function CatchAll() {
            local sleeper = newthread(function() { suspend(); Fail("wakeup"); });
            sleeper.call();
            ::caught <- [
                Catch(@() Fail.call(this, "call")),
                Catch(@() Fail.acall([this, "acall"])),
                Catch(@() newthread(Fail).call("coroutine")),
                Catch(@() sleeper.wakeup()),
                Catch(@() newthread(@() Fail.call(this, "nested")).call()),
            ];
        }
        CatchAll();
    )");
    EXPECT_EQ(Eval("caught"), "[call, acall, coroutine, wakeup, nested]");
    Exec("caught = null");
    ScriptCallback(ScriptVM::GetRootTable(), "CatchAll").Fire();
    EXPECT_EQ(Eval("caught"), "[call, acall, coroutine, wakeup, nested]");
    EXPECT_EQ(engine.Log(), "");
}

// Reported once, with the calls where it was raised rather than those that it passed through on its way out.
TEST_F(Host, ReportsAnErrorThatNothingCatchesOnceFromWhereItWasRaised) {
    AllowScriptError();
    engine.data.Write("Scripts/Fail.nut", "function Fail(text) {\n    throw text;\n}\n");
    Exec("Sq.Compile(\"Scripts/Fail\")");
    const struct {
        const char* statement;
        const char* error;
    } kCases[] = {
        {"Fail.call(this, \"call\")", "call"},
        {"Fail.acall([this, \"acall\"])", "acall"},
        {"newthread(Fail).call(\"coroutine\")", "coroutine"},
        {"newthread(@() Fail.call(this, \"nested\")).call()", "nested"},
        {"newthread(@() newthread(Fail).call(\"inner\")).call()", "inner"},
        {"try { Fail.call(this, \"caught\"); } catch (e) {} Fail.call(this, \"later\")", "later"},
    };
    int reports = 0;
    for (const auto& [statement, error] : kCases) {
        Load(statement);
        const String log = engine.Log();
        EXPECT_EQ(CountOf(log, "[Script Error"), ++reports) << statement;
        EXPECT_THAT(log, HasSubstr(String("AN ERROR HAS OCCURED [") + error +
                                   "]\n\nCALLSTACK\n*FUNCTION [Fail()] Scripts\\Fail.nut line [2]\n"));
    }
    EXPECT_THAT(engine.Log(), Not(HasSubstr("[caught]")));
    EXPECT_FALSE(IsScriptHealthy());
}

// A caught error from a coroutine is not mistaken for a later one of the same value, raised elsewhere: on the shared
// machine, in another coroutine while the first still lives, or by the coroutine that caught it.
TEST_F(Host, ReportsALaterErrorOfACaughtValueFromWhereItWasRaised) {
    AllowScriptError();
    engine.data.Write("Scripts/Fail.nut", "function Fail(text) {\n    throw text;\n}\nfunction Again(text) {\n"
                                          "    throw text;\n}\n");
    Exec("Sq.Compile(\"Scripts/Fail\")");
    int reports = 0;
    for (const char* later : {"Again(\"bad\")", "newthread(Again).call(\"bad\")",
                              "newthread(function() {\n    try { newthread(Fail).call(\"bad\"); } catch (e) {}\n"
                              "    Again(\"bad\");\n}).call()"}) {
        Load(String("local first = newthread(Fail);\ntry { first.call(\"bad\"); } catch (e) {}\n") + later + ";\n");
        EXPECT_EQ(CountOf(engine.Log(), "AN ERROR HAS OCCURED [bad]\n\nCALLSTACK\n"
                                        "*FUNCTION [Again()] Scripts\\Fail.nut line [5]\n"),
                  ++reports)
            << later;
    }
}

// The machine refuses to nest native calls beyond its limit without calling the error handler.
TEST_F(Host, ReportsACallThatTheMachineRefuses) {
    AllowScriptError();
    engine.data.Write("Scripts/Self.nut", "Sq.Compile(\"Scripts/Self\");\n");
    Exec("Sq.Compile(\"Scripts/Self\")");
    const String log = engine.Log();
    EXPECT_EQ(CountOf(log, "[Script Error"), 1);
    EXPECT_THAT(log, HasSubstr("AN ERROR HAS OCCURED [Native stack overflow]\n\nCALLSTACK\n"
                               "*FUNCTION [main()] Scripts\\Self.nut line [1]\n"));
    EXPECT_FALSE(IsScriptHealthy());
}

TEST_F(Host, HasTheLibrariesButTheSystemOne) {
    EXPECT_EQ(Eval(R"(["file", "blob", "sqrt", "format", "system"].map(@(name) name in getroottable()))"),
              "[true, true, true, true, false]");
}

TEST_F(Host, OnlyCoroutinesCanBeSuspended) {
    Exec("thread <- newthread(@(first) suspend(first + 1) * 2)");
    EXPECT_EQ(Eval("[thread.call(1), thread.getstatus(), thread.wakeup(5)]"), "[2, suspended, 10]");
    EXPECT_EQ(ErrorOf("suspend()"), "cannot suspend outside a coroutine");
    EXPECT_EQ(Eval("[4].map(@(value) newthread(@() value).call())"), "[4]"); // `this` is the array
}

TEST_F(Host, CollectingKeepsWhatTheStacksHold) {
    // Cycles, which only the collector frees, held by locals at every depth and by a coroutine that waits.
    Exec(R"(
        function Hold(depth) {
            local cycle = {}; cycle.self <- cycle;
            local inner = depth > 0 ? Hold(depth - 1) : collectgarbage() >= 0;
            return inner && "self" in cycle;
        }
        waiting <- newthread(function() { local cycle = {}; cycle.self <- cycle; suspend(); return "self" in cycle; });
        waiting.call();
    )");
    TheSqBase->CollectGarbage();
    EXPECT_EQ(Eval("[Hold(300), waiting.wakeup()]"), "[true, true]");
}

TEST_F(Host, CollectingAfterATailCallLeavesNothingHalfFreedOnTheStack) {
    // A tail call into a smaller function leaves the caller's last locals above the top of the stack. A collection
    // there must not free them by halves: a larger frame that grows over them before it writes them, and collects
    // from inside a metamethod, would mark them again.
    Exec(R"(
        class Meta { function _get(key) { ::collectgarbage(); return key; } }
        class Held {}
        function Small() { collectgarbage(); return 0; }
        function Big() {
            local p0 = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0, p5 = 0, p6 = 0, p7 = 0;
            local held = Held();
            return Small();
        }
        function Bigger(meta) {
            local read = meta.missing;
            local q0 = 0, q1 = 0, q2 = 0, q3 = 0, q4 = 0, q5 = 0, q6 = 0, q7 = 0, q8 = 0, q9 = 0;
            return read;
        }
    )");
    EXPECT_EQ(Eval("[Big(), Bigger(Meta())]"), "[0, missing]");
}

TEST_F(Host, CollectingFromASmallCallLeavesTheCallersDeadLocalsWhole) {
    // A local whose block has ended stays in its slot, above the top of a smaller function that the frame calls next.
    // A collection there must not free it by halves: a metamethod's frame, which starts above the whole caller,
    // would mark it again.
    Exec(R"(
        class Meta { function _get(key) { ::collectgarbage(); return key; } }
        class Held {}
        function Caller(meta) {
            if (meta) { local p0 = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0, p5 = 0, p6 = 0, p7 = 0, held = Held(); }
            collectgarbage();
            return meta.missing;
        }
    )");
    EXPECT_EQ(Eval("Caller(Meta())"), "missing");
}

TEST_F(Host, RecursingTooDeepInAMetamethodStaysInsideTheStack) {
    // The stack cannot grow inside a metamethod, so recursion there ends in an error. The refused frame must not reach
    // past the end of the stack, where unwinding it would clear memory that is not the stack's: frames of several
    // sizes make sure that one of them would.
    for (int locals : {20, 23, 26, 29, 32, 35, 38, 41}) {
        String declaration = "local a0 = 0";
        for (int i = 1; i < locals; ++i) {
            declaration += ", a" + std::to_string(i) + " = 0";
        }
        Exec("function Down(n) { " + declaration + "; return n > 0 ? Down(n - 1) + 1 : 0; }");
        Exec("class Deep { function _get(key) { return ::Down(100000); } }");
        EXPECT_EQ(ErrorOf("Deep().x"), "stack overflow, cannot resize stack while in  a metamethod") << locals;
        EXPECT_EQ(Eval("collectgarbage() >= 0"), "true");
    }
}

TEST_F(Host, LibraryClassesLeaveBoundInstancesAlone) {
    Exec("v <- Vector(1, 2, 3)");
    ExpectErrors({
        {"blob.constructor.call(v, 4)", kInvalidInstance},
        {"regexp.constructor.call(v, \"a\")", kInvalidInstance},
        {"regexp.match.call(v, \"a\")", kInvalidInstance},
        {"blob(-1)", "cannot create blob with negative size"},
    });
    EXPECT_EQ(Eval("[v.Get(), blob(4).len(), regexp(\"a+\").match(\"aa\")]"), "[[1.0, 2.0, 3.0], 4, true]");
}

TEST_F(Host, GivesAllItsMemoryBack) {
    StopHost();
    const size_t idle = EngineModMgr::GetSquirrelHeap().GetTotalSize();
    StartHost();
    Exec("local cycle = {vector = Vector()}; cycle.self <- cycle; ::kept <- cycle");
    EXPECT_GT(EngineModMgr::GetSquirrelHeap().GetTotalSize(), idle);
    StopHost();
    EXPECT_EQ(EngineModMgr::GetSquirrelHeap().GetTotalSize(), idle);
}

TEST_F(Host, VectorsAndTransformsTakeAnyNumbers) {
    Exec("v <- Vector(1, 2.5, \"x\"); t <- Transform(1, 2, 3, 0, 0, 90)");
    ExpectValues({
        {"[v.Get(), Vector().Get()]", "[[1.0, 2.5, 0.0], [0.0, 0.0, 0.0]]"},
        {"[v.Set(4, 5, 6), v.Set(1, 2), v.Get()]", "[0, -1, [4.0, 5.0, 6.0]]"},
        {"[Vector.Get(), Vector.Set.call(t, 1, 2, 3), Transform.SetPosition.call(v, 1, 2, 3)]", "[null, -1, -1]"},
        {"[t.SetPosition(7, 8, 9), t.SetRotation(1)]", "[0, -1]"},
        {"[null, 5, {}, Sq(), v, blob(1)].map(@(value) Sq.Null(value))", "[true, true, true, true, false, false]"},
    });
    ExpectErrors({
        {"Vector(1, 2)", "Invalid Vector Constructor arguments"},
        {"v.constructor()", "Invalid Vector Constructor arguments"},
        {"Transform(1, 2, 3, 4)", "Invalid Transform Constructor arguments"},
    });

    const Transform4D& transform = *EvalObject("t").GetInstance<Transform4D>();
    EXPECT_LT(glm::distance(transform.TransformPoint(K::x_unit), Point3D(7, 9, 9)), 1e-5f);
    Exec("t.SetRotation(0, 0, 180)");
    EXPECT_LT(glm::distance(transform.TransformPoint(K::x_unit), Point3D(6, 8, 9)), 1e-5f);
    EXPECT_EQ(*EvalObject("Transform()").GetInstance<Transform4D>(), Transform4D());
}

} // namespace

} // namespace C4::test
