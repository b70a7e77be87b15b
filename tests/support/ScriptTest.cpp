#include "tests/support/ScriptTest.h"

#include <sstream>

namespace C4::test {

namespace {

String DescribeFloat(float value) {
    std::ostringstream stream;
    stream << value;
    const String text = stream.str();
    return text.find_first_of(".en") == String::npos ? text + ".0" : text;
}

String Describe(const SquirrelObject& object) {
    const HSQOBJECT value = object.GetHandle();
    switch (value._type) {
    case OT_NULL:
        return "null";
    case OT_BOOL:
        return sq_objtobool(&value) ? "true" : "false";
    case OT_INTEGER:
        return std::to_string(sq_objtointeger(&value));
    case OT_FLOAT:
        return DescribeFloat(sq_objtofloat(&value));
    case OT_STRING:
        return sq_objtostring(&value);
    case OT_ARRAY: {
        String text;
        for (int index = 0; index < object.GetLength(); ++index) {
            text += (index > 0 ? ", " : "") + Describe(object.GetValue(index));
        }
        return '[' + text + ']';
    }
    default:
        const HSQUIRRELVM vm = ScriptVM::GetVM();
        const ScriptStackGuard guard(vm);
        PushValue(vm, object);
        sq_typeof(vm, -1);
        return Describe(SquirrelObject::Pop(vm));
    }
}

struct Outcome {
    SquirrelObject result;
    String error;
};

Outcome Attempt(std::string_view text) {
    const HSQUIRRELVM vm = ScriptVM::GetVM();
    if (!vm) {
        return {{}, "no script host is running"};
    }
    const SQInteger top = sq_gettop(vm);
    const ScriptStackGuard guard(vm);
    if (SQ_SUCCEEDED(sq_compilebuffer(vm, text.data(), static_cast<SQInteger>(text.size()), "Test", SQFalse))) {
        sq_pushroottable(vm);
        if (SQ_SUCCEEDED(sq_call(vm, 1, SQTrue, SQFalse))) {
            EXPECT_EQ(sq_gettop(vm), top + 2) << "the stack is not level after: " << text; // closure and result
            return {SquirrelObject::Pop(vm), {}};
        }
    }
    sq_getlasterror(vm);
    return {{}, Describe(SquirrelObject::Pop(vm))};
}

SquirrelObject Succeed(std::string_view text) {
    Outcome outcome = Attempt(text);
    EXPECT_EQ(outcome.error, "") << "in: " << text;
    return std::move(outcome.result);
}

/// The value of an expression whose type is one of the plain ones in the mask `types`.
HSQOBJECT EvalPlain(std::string_view expression, SQUnsignedInteger types) {
    const SquirrelObject value = EvalObject(expression);
    if (_RAW_TYPE(value.GetType()) & types) {
        return value.GetHandle();
    }
    ADD_FAILURE() << expression << " is of the wrong type: " << Describe(value);
    return SquirrelObject::kNullValue;
}

} // namespace

void Exec(std::string_view statements) {
    Succeed(statements);
}

SquirrelObject EvalObject(std::string_view expression) {
    return Succeed("return (" + String(expression) + ");");
}

String Eval(std::string_view expression) {
    return Describe(EvalObject(expression));
}

int EvalInt(std::string_view expression) {
    const HSQOBJECT value = EvalPlain(expression, _RT_INTEGER);
    return static_cast<int>(sq_objtointeger(&value));
}

float EvalFloat(std::string_view expression) {
    const HSQOBJECT value = EvalPlain(expression, _RT_INTEGER | _RT_FLOAT);
    return sq_objtofloat(&value);
}

bool EvalBool(std::string_view expression) {
    const HSQOBJECT value = EvalPlain(expression, _RT_BOOL);
    return sq_objtobool(&value);
}

String ErrorOf(std::string_view statements) {
    return Attempt(statements).error;
}

void ScriptTest::StartGame(std::string_view mainScript) {
    engine.data.Write("Scripts/GameBase.nut", mainScript);
    engine.StartGame();
    if (!TheSqBase) {
        engine.RunFrames(2); // a client shows its splash image first
    }
}

void ScriptTest::StartHost() {
    if (!TheEngine) {
        engine.Start();
    }
    host_.emplace();
}

void ScriptTest::TearDown() {
    if (TheSqBase && !scriptErrorAllowed_) {
        EXPECT_FALSE(TheSqBase->HasScriptError()) << engine.Log();
    }
}

} // namespace C4::test
