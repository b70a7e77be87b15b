#include "tests/script/Toys.h"

#include "rkCode/script/binding/rkSQClassDef.h"

namespace C4::test {

namespace {

enum class Mood { kCalm = 2, kCross = 5 };

/// Static functions that hand their arguments back.
struct Echo {};

void RegisterEcho() {
    SQClassDef<Echo>("Echo")
        .Constructor<>()
        .Static("Int", [](int value) { return value; })
        .Static("Unsigned", [](uint32_t value) { return value; })
        .Static("Mood", [](Mood mood) { return mood; })
        .Static("Float", [](float value) { return value; })
        .Static("Text", [](const String& a, std::string_view b, const char* c) { return a + String(b) + c; })
        .Static("Value", [](SquirrelObject value) { return value; })
        .Static("Flags", [](bool a, bool b, SquirrelObject c) { return SquirrelObject::ArrayOf(a, b, c); })
        .Static("Pointer", [](Shape* shape) { return shape; })
        .Static("Reference", [](const Shape& shape) -> const Shape& { return shape; })
        .Static("Copy", [](Vector3D vector) { return vector; })
        .Static("Fill", [](Vector3D& out) { out = K::z_unit; })
        .Static("Actor", [](Actor* actor) { return actor; })
        .Static("Count", [](const ScriptArguments& args) { return args.GetCount(); })
        .Static("Nothings",
                [] {
                    return SquirrelObject::ArrayOf(static_cast<const char*>(nullptr), std::optional<int>(),
                                                   Link<Shape>(), std::string_view());
                })
        .Static("Throw", [](const char* text) { throw SquirrelError(text); })
        .Static("Reserve", [](int size) { Array<int>().reserve(static_cast<size_t>(size)); });
}

void RegisterToys() {
    SQClassDef<Shape>("Shape")
        .Method<&Shape::GetId>("GetId")
        .Method<&Shape::GetKind>("GetKind")
        .Method("GetPosition", [](Shape& shape) { return ScriptAlias<Vector3D>{&shape.position, &shape}; })
        .Constant("SIDES", 4);
    SQClassDef<Box, Shape>("Box").Method("GetWeight", [](const Ballast& ballast) { return ballast.weight; });
    SQClassDef<Ball, Shape>("Ball");

    SQClassDef<Actor>("Actor")
        .Constructor<std::string_view, int>()
        .Static<SetScriptObjectRoot>("SetObjectRoot")
        .Static<GetScriptObjectName>("GetObjectName")
        .Method<&ScriptObject::ScriptInit>("ScriptInit")
        .Method<&ScriptObject::ScriptCleanup>("ScriptCleanup")
        .Method("GetScore", [](const Actor& actor) { return actor.score; })
        .Method("Keep", [](Actor& actor, SquirrelObject data) { actor.data = std::move(data); })
        .Method("CallTick", [](Actor& actor, int time) { return actor.tick.Call(time); })
        .Constant("kCross", Mood::kCross);
    BindGlobalConstant("SPHERE", FourCC("SPHR"));
}

} // namespace

void ToyTest::SetUp() {
    StartHost();
    RegisterEcho();
    RegisterToys();
    box->id = 7;
    ScriptVM::GetRootTable().SetValue("box", box.get());
    ScriptVM::GetRootTable().SetValue("ball", ball);
}

void ToyTest::TearDown() {
    ScriptTest::TearDown();
    if (TheSqBase) {
        EXPECT_EQ(sq_gettop(ScriptVM::GetVM()), 0);
    }
    StopHost();
    EXPECT_EQ(Actor::living, 0);
}

void ExpectValues(std::initializer_list<ScriptCase> cases) {
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Eval(text), expected) << text;
        EXPECT_EQ(Eval("newthread(@() " + String(text) + ").call()"), expected) << "in a coroutine: " << text;
    }
}

void ExpectErrors(std::initializer_list<ScriptCase> cases) {
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ErrorOf(text), expected) << text;
        // A failure that left anything on a stack would end differently when it is repeated.
        EXPECT_EQ(ErrorOf("for (local i = 0; i < 500; ++i) try {" + String(text) + "} catch (e) {}\n" + text), expected)
            << "repeated: " << text;
    }
}

} // namespace C4::test
