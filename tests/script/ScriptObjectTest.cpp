#include "tests/script/Toys.h"

namespace C4::test {

namespace {

using ::testing::HasSubstr;

class Events : public ToyTest {
protected:
    /// Binds the global `hero`, whose "Tick" has this body.
    Actor& BindHero(std::string_view tickBody) {
        Exec("class Hero extends Actor { function Tick(value) {" + String(tickBody) + "} }\n" +
             "hero <- Hero(\"hero\", 0); hero.ScriptInit()");
        return FindActor("hero");
    }
};

TEST_F(Events, FireOnTheInstanceAndGiveItsResult) {
    BindHero("return [this == ::hero, value + 1];");
    ExpectValues({{"hero.CallTick(4)", "[true, 5]"}});
}

TEST_F(Events, AnArgumentOnTheStackDiesWithItsEvent) {
    const Actor& hero = BindHero("::kept <- value; ::kind <- value.GetKind();");
    {
        Box passing;
        hero.tick.Fire(&passing);
    }
    EXPECT_EQ(Eval("[kind, Sq.Null(kept)]"), "[box, true]");
}

TEST_F(Events, AnErrorStopsAllButTheUnguardedOnesUntilTheNextHost) {
    AllowScriptError();
    const Actor& hero = BindHero("::calls.append(value); throw \"bad\";");
    Exec("calls <- []");
    hero.tick.Fire(1);
    EXPECT_FALSE(hero.tick.IsReady());
    hero.tick.Fire(2);
    EXPECT_TRUE(hero.tick.Call(3).IsNull());
    EXPECT_EQ(Eval("calls"), "[1, 3]");
    EXPECT_EQ(sq_gettop(ScriptVM::GetVM()), 0);

    StopHost();
    EXPECT_FALSE(IsScriptHealthy());
    StartHost();
    EXPECT_TRUE(IsScriptHealthy());
}

TEST_F(Events, AnArgumentThatCannotBePushedSkipsTheEvent) {
    const Actor& hero = BindHero("::fired <- true;");
    Exec("delete ::Box");
    const SQInteger top = sq_gettop(ScriptVM::GetVM());
    hero.tick.Fire(1, box.get());
    EXPECT_THAT(engine.Log(), HasSubstr("Push(): could not create INSTANCE (check registration name)"));
    EXPECT_EQ(sq_gettop(ScriptVM::GetVM()), top) << "what was pushed is taken off again";
    EXPECT_EQ(Eval("\"fired\" in this"), "false");
}

TEST_F(Events, OnlyScriptFunctionsFire) {
    Exec("Native <- print; Number <- 5");
    for (const char* name : {"Native", "Number", "Missing"}) {
        const ScriptCallback callback(ScriptVM::GetRootTable(), name);
        EXPECT_FALSE(callback.IsSet()) << name;
        callback.Call("text");
    }
    EXPECT_EQ(engine.Log(), "");
}

TEST_F(Events, AnEventMayDestroyItsOwner) {
    BindHero("::hero = null; ScriptCleanup(); return value;").tick.Fire(1);
    EXPECT_EQ(Actor::living, 0);
}

TEST_F(Events, ABoundObjectLivesUntilItIsUnbound) {
    Actor& hero = BindHero("");
    Exec("hero = null");
    TheSqBase->CollectGarbage();
    ASSERT_EQ(Actor::living, 1);
    hero.ScriptCleanup();
    EXPECT_EQ(Actor::living, 0);
}

TEST_F(Events, ABoundObjectOutlivesWhateverIsPutUnderItsName) {
    Exec("class Ticking extends Actor { function Tick() {} }");
    for (const char* replacement : {"5", "class { function Tick() {} }()"}) {
        Exec("toy <- Ticking(\"toy\", 0)");
        Actor& toy = FindActor("toy");
        ASSERT_TRUE(toy.ScriptInit());
        Exec(String("toy = ") + replacement);
        toy.ScriptInit();
        ASSERT_EQ(Actor::living, 1);
        toy.ScriptCleanup();
        EXPECT_EQ(Actor::living, 0);
    }
}

TEST_F(Events, BindingLooksInTheObjectsOwnRoot) {
    Exec("shelf <- {toy = Actor(\"toy\", 0)}");
    Actor& toy = FindActor("shelf.toy");
    EXPECT_FALSE(toy.ScriptInit());
    EXPECT_FALSE(FindScriptCallback(toy, toy.tick, "Tick"));
    EXPECT_THAT(engine.Log(), HasSubstr("Instance toy not found."));
    EXPECT_THAT(engine.Log(), HasSubstr("toy Object was not initialized! Tick callback not found!"));

    Exec("foreach (other in [shelf.toy, Vector(), box, null, {}, blob(1)]) Actor.SetObjectRoot(other, shelf)");
    EXPECT_TRUE(toy.ScriptInit());
    EXPECT_EQ(Eval("[Actor.GetObjectName(Vector()), Actor.GetObjectName(5)]"), "[null, null]");

    Exec("::kept <- delete shelf.toy");
    EXPECT_FALSE(toy.ScriptInit());
    EXPECT_TRUE(toy.IsBound());
}

using Handles = ToyTest;

TEST_F(Handles, ReadAndWriteOnlyWhatTheValueAllows) {
    const SquirrelObject table = ScriptVM::CreateTable();
    const SquirrelObject array = ScriptVM::CreateArray(2);
    EXPECT_TRUE(table.SetValue("list", array));
    EXPECT_TRUE(array.SetValue(1, "b"));
    EXPECT_FALSE(array.SetValue(2, 1));
    EXPECT_FALSE(EvalObject("box").SetValue("undeclared", 1));
    EXPECT_FALSE(EvalObject("5").SetValue("key", 1));
    array.ArrayAppend(SquirrelObject::From(1.5f));
    table.ArrayAppend(array);
    ScriptVM::GetRootTable().SetValue("table", table);
    EXPECT_EQ(Eval("table.list"), "[null, b, 1.5]");

    EXPECT_EQ(table.GetLength(), 1);
    EXPECT_EQ(EvalObject("box").GetLength(), 0);
    EXPECT_TRUE(table.GetValue("missing").IsNull());
    EXPECT_TRUE(EvalObject("{key = null}").Exists("key"));
    EXPECT_EQ(EvalObject("box").GetInstance<Shape>(), box.get());
    EXPECT_EQ(EvalObject("ball").GetInstance<Box>(), nullptr);
    EXPECT_EQ(table.GetInstance<Box>(), nullptr);
}

TEST_F(Handles, AssignmentMayDestroyTheHandleItself) {
    Exec("local actor = Actor(\"\", 0); actor.Keep(actor); ::weak <- actor.weakref()");
    FindActor("weak").data = SquirrelObject::From(1);
    EXPECT_EQ(Actor::living, 0);
}

TEST_F(Handles, ClosingDestroysEverythingSilentlyAndLeavesHandlesNull) {
    Exec(R"(
        class Hero extends Actor { function Tick() {} }
        a <- Hero("a", 0); b <- Hero("b", 0);
        a.ScriptInit(); b.ScriptInit(); a.Keep(b); b.Keep([a, box]);
    )");
    SquirrelObject stale = EvalObject("a");
    const ScriptCallback staleCallback(stale, "Tick");

    ::testing::internal::CaptureStdout();
    StartHost();
    EXPECT_EQ(Actor::living, 0);
    EXPECT_TRUE(SquirrelObject(stale).IsNull());
    EXPECT_FALSE(stale.SetValue("key", 1));
    staleCallback.Fire();
    stale.Reset();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(Handles, OneThatDiesWithoutAMachineSaysSo) {
    SquirrelObject table = ScriptVM::CreateTable();
    StopHost();
    ::testing::internal::CaptureStdout();
    table.Reset();
    table.Reset();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "SquirrelObject::~SquirrelObject - Cannot release\n");
}

} // namespace

} // namespace C4::test
