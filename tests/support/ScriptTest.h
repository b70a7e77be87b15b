#pragma once

#include "rkCode/script/rkSqBase.h"
#include "rkCode/script/rkSquirrelObject.h"
#include "tests/support/TestEngine.h"

#include <gmock/gmock.h>

namespace C4::test {

// These run script text on the root table of whichever host is running. What one keeps in a global (`w <- ...`) the
// next can use. An unexpected error fails the test with its text; none of them stops the game's events.

/// Runs statements.
void Exec(std::string_view statements);

/// The value of an expression as text: `null`, `true`, `7`, `7.0`, `hello`, `[1, 2.5, a]`, or else the name of its
/// type, such as `instance`.
String Eval(std::string_view expression);
int EvalInt(std::string_view expression);
float EvalFloat(std::string_view expression);
bool EvalBool(std::string_view expression);
SquirrelObject EvalObject(std::string_view expression);

/// The error that the statements raise, as a script would catch it; empty if there is none.
String ErrorOf(std::string_view statements);

inline constexpr const char* kIncorrectArgument = "Incorrect function argument";
inline constexpr const char* kInvalidInstance = "Invalid Instance Type";
inline constexpr const char* kInvalidConstructor = "Invalid Constructor arguments";

/// A test of scripts. It fails if an uncaught script error has stopped the events, unless it says that it wants one.
/// Reports are in `engine.Log()`.
///
///     StartGame("function GameInit() { ::ticks <- 0; ... }");
///     engine.RunFrames(3);
///     EXPECT_EQ(Eval("ticks"), "3");
///     EXPECT_EQ(ErrorOf("Vector(1, 2)"), "Invalid Vector Constructor arguments");
class ScriptTest : public ::testing::Test {
protected:
    /// Starts the whole game, with `mainScript` as "Scripts/GameBase".
    void StartGame(std::string_view mainScript = "");

    /// Starts the engine with a bare script host in place of the game; the test registers the classes that it needs.
    /// A second call replaces the host.
    void StartHost();
    void StopHost() { host_.reset(); }

    void AllowScriptError() { scriptErrorAllowed_ = true; }

    void TearDown() override;

    TestEngine engine;

private:
    std::optional<SqBase> host_;
    bool scriptErrorAllowed_ = false;
};

} // namespace C4::test
