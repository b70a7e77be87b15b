#pragma once

#include "platform/engine/base/TimeMgr.h"
#include "tests/support/Matchmaking.h"
#include "tests/support/ScriptTest.h"

namespace C4::test {

/// Runs the sample's own scripts. It fails for any error or warning in the log, those of the teardown included.
class SampleGame : public ScriptTest {
protected:
    static constexpr uint32_t kProtocol = 1;

    SampleGame() { engine.options.frameTime = kLongFrame; }

    /// A dedicated server, unless the engine has been made a client.
    void Start(int bots = 0) {
        engine.Set("ServerPort", "0");
        engine.Set("QueryBasePort", std::to_string(ChooseQueryBasePort()));
        engine.Set("bots", std::to_string(bots));
        engine.options.dataFolders = {SampleFolder()};
        engine.StartGame();
        engine.RunFrames(kStartFrames);
    }

    /// Runs frames until a script expression is true, or that much game time has passed.
    bool RunUntil(std::string_view condition, Milliseconds limit = 5000) {
        const String holds = "!!(" + String(condition) + ")";
        for (; limit > 0 && !EvalBool(holds); limit -= TheTimeMgr->GetDeltaTime()) {
            engine.RunFrames();
        }
        return EvalBool(holds);
    }

    void TearDown() override {
        ScriptTest::TearDown();
        engine.Stop();
        if (!complaintsAllowed) {
            EXPECT_THAT(engine.Log(), testing::Not(testing::ContainsRegex(" (Error|Warning) ")));
        }
    }

    bool complaintsAllowed = false;

private:
    static constexpr Milliseconds kLongFrame = 50; ///< So that a match takes few.
    static constexpr int kStartFrames = 6;
};

} // namespace C4::test
