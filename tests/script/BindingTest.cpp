#include "rkCode/script/binding/rkSQClassDef.h"
#include "tests/script/Toys.h"

namespace C4::test {

namespace {

using Binding = ToyTest;

constexpr const char* kNoClass = "Push(): could not create INSTANCE (check registration name)";

TEST_F(Binding, ConvertsArgumentsAndResults) {
    ExpectValues({
        {"Echo.Int(-3, \"surplus\")", "-3"},
        {"Echo.Int(0x100000005)", "5"},
        {"Echo.Unsigned(0xFFFFFFFF)", "-1"},
        {"Echo.Mood(5)", "5"},
        {"Echo.Float(2.5)", "2.5"},
        {R"(Echo.Text("a", "", "c"))", "ac"},
        {"Echo.Value([1, {}])", "[1, table]"},
        {"Echo.Flags(null, 0, 0)", "[false, false, 0]"},
        {"Echo.Flags(0.0, false, null)", "[false, false, null]"},
        {"Echo.Flags(\"\", sqrt(-1), box)", "[true, true, instance]"},
        {"Echo.Count(1, null, 3)", "3"},
        {"Echo.Nothings()", "[null, null, null, ]"},
        {"Echo.Fill(Vector())", "null"},
        {"Echo().Int(1)", "1"},
    });
}

TEST_F(Binding, ReadsNothingStaleForMissingArguments) {
    Exec("function Missing() { Echo.Flags(true, true, box); return Echo.Flags(); }");
    ExpectValues({
        {"Missing()", "[true, false, null]"},
        {"Echo.Flags(false)", "[false, true, null]"},
        {"Echo.Flags(false, false)", "[false, false, null]"},
        {"Echo.Value()", "null"},
    });
}

TEST_F(Binding, RefusesArgumentsThatDoNotFit) {
    for (const char* call :
         {"Int(1.0)", "Int()", "Int(true)", "Float(1)", R"(Text("a", null, "c"))", R"(Text("a"))", "Pointer()",
          "Pointer(1)", "Pointer({})", "Pointer(Shape)", "Pointer(Vector())", "Pointer(blob(4))", "Pointer(Shape())",
          "Pointer(clone box)", "Reference(null)", "Copy(null)", "Copy(Transform())"}) {
        ExpectErrors({{("Echo." + String(call)).c_str(), kIncorrectArgument}});
    }
}

TEST_F(Binding, ConvertsPointersBetweenNativeBases) {
    ExpectValues({
        {"[box.GetId(), box.GetKind(), box.GetWeight()]", "[7, box, -1]"},
        {"Echo.Pointer(box).GetId()", "7"},
        {"Echo.Reference(box).GetKind()", "box"},
        {"Echo.Pointer(null)", "null"},
        {"Echo.Pointer(box).getclass() == Shape", "true"},
        {"Echo.Pointer(box) == Echo.Pointer(box)", "false"},
        {"Actor.GetObjectName(Actor(\"ann\", 1))", "ann"},
    });
}

TEST_F(Binding, RefusesAForeignThis) {
    for (const char* self : {"ball", "Echo.Pointer(box)", "Box", "Box()", "clone box", "Box.instance()", "{}", "null",
                             "5", "Vector()", "blob(64)", "regexp(\"a\")"}) {
        ExpectErrors({{("Box.GetWeight.call(" + String(self) + ")").c_str(), kInvalidInstance}});
    }
}

TEST_F(Binding, TrustsNothingThatScriptsCanWrite) {
    Exec("box.__ot = null; box.__ca = 5; ball.__ot = box");
    EXPECT_EQ(Eval("[box.GetId(), ball.GetId()]"), "[7, 0]");

    // Only the binding fills an instance of a bound class, even one that it has not filled yet.
    Exec("class Fake extends Shape { constructor() { blob.constructor.call(this, 8); } }");
    ExpectErrors({{"Fake()", kInvalidInstance}, {"Shape.GetId.call(Shape.instance())", kInvalidInstance}});

    // A subclass may stand in under the name, but does not make the object one of its own.
    Exec("Shape = Box");
    ExpectErrors({{"Echo.Pointer(ball).GetWeight()", kInvalidInstance}});
    for (const char* tampering : {"Shape = Vector", "Shape = 5", "delete ::Shape"}) {
        Exec(tampering);
        ExpectErrors({{"Echo.Pointer(box)", kNoClass}});
    }
}

TEST_F(Binding, TurnsExceptionsIntoScriptErrors) {
    ExpectErrors({{"Echo.Throw(\"no\" + 1)", "no1"}});
    EXPECT_NE(ErrorOf("Echo.Reserve(-1)"), "");
}

TEST_F(Binding, ConstructsLenientlyButCountsArguments) {
    Exec("class Hero extends Actor { constructor() { base.constructor(\"hero\", 9); } }"
         "class Lazy extends Actor { constructor() {} }");
    ExpectValues({
        {"Hero().GetScore()", "9"},
        {"Actor(\"a\", -2.9).GetScore()", "-2"},
        {"Actor(\"a\", 1e30).GetScore()", "0"},
        {"Actor(\"a\", \"b\").GetScore()", "0"},
        {"Actor.GetObjectName(Actor(5, 5))", ""},
    });
    ExpectErrors({
        {"Actor(\"a\")", kInvalidConstructor},
        {"Actor(\"a\", 1, 2)", kInvalidConstructor},
        {"Actor.constructor(\"a\", 1)", kInvalidConstructor},
        {"Actor.constructor.call(Shape(), \"a\", 1)", kInvalidConstructor},
        {"Hero().constructor()", kInvalidConstructor},
        {"Lazy().GetScore()", kInvalidInstance},
        {"Echo(1)", "wrong number of parameters"},
    });
}

TEST_F(Binding, AnInstanceOwnsOnlyWhatItConstructed) {
    Exec("a <- Actor(\"a\", 1); twin <- clone a; seen <- Echo.Actor(a); Echo.Actor(a)");
    EXPECT_EQ(Eval("seen.GetScore()"), "1");
    Exec("a = null");
    EXPECT_EQ(Actor::living, 0);
    ExpectErrors({{"twin.GetScore()", kInvalidInstance}, {"seen.GetScore()", kInvalidInstance}});
    EXPECT_EQ(Eval("Actor.GetObjectName(seen)"), "null");

    Exec("local cycle = {actor = Actor(\"a\", 1)}; cycle.self <- cycle; cycle.actor.Keep(Actor(\"b\", 2))");
    EXPECT_EQ(Actor::living, 2);
    TheSqBase->CollectGarbage();
    TheSqBase->CollectGarbage(); // what the first one's destructors let go of
    EXPECT_EQ(Actor::living, 0);
}

TEST_F(Binding, AnInstanceOutlivesItsObjectSafely) {
    Exec("position <- box.GetPosition(); copy <- Echo.Copy(position); Echo.Fill(position)");
    EXPECT_EQ(box->position, K::z_unit);
    EXPECT_EQ(Eval("[Sq.Null(box), copy.Get()]"), "[false, [0.0, 0.0, 0.0]]");

    box.reset();
    ExpectValues({
        {"[Sq.Null(box), Sq.NotNull(box), Sq.Null(position), Sq.Null(copy)]", "[true, false, true, false]"},
        {"Echo.Pointer(box)", "null"},
        {"[position.Get(), position.Set(1, 2, 3)]", "[null, -1]"},
    });
    ExpectErrors({
        {"box.GetId()", kInvalidInstance},
        {"Echo.Reference(box)", kIncorrectArgument},
        {"Echo.Actor(box)", kIncorrectArgument},
    });
}

TEST_F(Binding, AFamilySharesItsClassArrayAndNeedsItsBase) {
    EXPECT_EQ(Eval("[Ball.__ca == Shape.__ca, Ball.__ca.len(), Ball.__ca[0] == Shape, Actor.__ca.len()]"),
              "[true, 3, true, 1]");

    StartHost();
    SQClassDef<Box, Shape>("Box").Method<&Box::GetId>("GetId").Constant("SIDES", 6);
    EXPECT_EQ(Eval("\"Box\" in this"), "false");
}

TEST_F(Binding, ConstantsCanOnlyBeRead) {
    constexpr const char* kNoGlobal = "getVarInfo: Could not retrieve UserData";
    constexpr const char* kNoMember = "getInstanceVarInfo: Could not retrieve UserData";
    Exec("global <- 1");
    ExpectErrors({
        {"SPHERE = 1", "setVar(): Cannot write to constant: SPHERE"},
        {"box.SIDES = 1.5", "setVar(): Cannot write to constant: SIDES"},
        {"box.SIDES = box", "setVar(): Cannot write to constant: SIDES"},
        {"missing", kNoGlobal},
        {"missing = 1", kNoGlobal},
        {"box.missing", kNoMember},
        {"box.missing = 1", kNoMember},
        {"box.global = 2", kNoMember},
        {"box.global", "the index 'global' does not exist"},
        {"Shape.SIDES", "the index 'SIDES' does not exist"},
    });
    // The machine refuses other values before the handler sees them.
    for (const auto& [value, type] : {ScriptCase{"{}", "table"}, {"[]", "array"}, {"null", "null"}}) {
        const String refusal =
            "parameter 2 has an invalid type '" + String(type) + "' ; expected: 'integer|float|bool|string";
        ExpectErrors({
            {("SPHERE = " + String(value)).c_str(), (refusal + "'").c_str()},
            {("box.SIDES = " + String(value)).c_str(), (refusal + "|instance'").c_str()},
        });
    }
    ExpectValues({
        {"[SPHERE, box.SIDES, Actor(\"\", 0).kCross, global]", "[1397770322, 4, 5, 1]"},
        {"[\"SPHERE\" in this, \"SIDES\" in box, getroottable().rawin(\"box\")]", "[false, false, true]"},
    });

    const String name(300, 'n');
    BindGlobalConstant(name, 1);
    BindGlobalConstant(name, 2);
    EXPECT_EQ(Eval(name.substr(0, 255)), "2");

    sq_newuserdata(ScriptVM::GetVM(), 1);
    ScriptVM::GetRootTable().SetValue("_vSPHERE", SquirrelObject::Pop(ScriptVM::GetVM()));
    Exec("box._vSIDES = 4");
    ExpectErrors({{"SPHERE", kNoGlobal}, {"box.SIDES", kNoMember}});
}

TEST_F(Binding, MethodsOfAClassWithConstantsSeeGlobals) {
    Exec(R"(
        global <- null;
        local captured = 3;
        class Hero extends Actor {
            function Work() {
                local sum = 0;
                for (local i = 0; i < 30000; ++i) {
                    global = Vector(i, 2, 3);
                    sum = kCross + SPHERE + captured;
                }
                return [sum, global.Get()[0], getclass() == Hero];
            }
            function Tabulate() { global = {}; }
            function Recurse(depth) { return depth == 0 ? 0 : kCross + Recurse(depth - 1); }
            function Misspell() { glboal = 1; }
        }
        hero <- Hero("hero", 0);
    )");
    ExpectValues({{"hero.Work()", "[1397770330, 29999.0, true]"}});
    ExpectValues({{"hero.Recurse(100)", "500"}});
    EXPECT_EQ(Eval("hero.Recurse(2000)"), "10000");
    ExpectErrors({
        {"hero.Misspell()", "getInstanceVarInfo: Could not retrieve UserData"},
        {"hero.Tabulate()", "parameter 2 has an invalid type 'table' ; expected: 'integer|float|bool|string|instance'"},
    });
}

} // namespace

} // namespace C4::test
