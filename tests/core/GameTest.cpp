#include "platform/engine/input/InputMgr.h"
#include "platform/engine/interface/ConsoleWindow.h"
#include "platform/engine/interface/InterfaceMgr.h"
#include "rkCode/core/rkInputSystemManager.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/NetTest.h"
#include "tests/support/TestClient.h"

namespace C4::test {
namespace {

constexpr std::string_view kTracingScript = R"(
    class Game extends GameBase {
        function Start() { Info("<Start>"); }
        function Loop() { Info("<Loop>"); ::wheel <- input.GetKeyDown(10); }
        function Stop() { Info("<Stop>"); }
        function CommandEvent(line) { Info("<" + line + ">"); }
    }
    function GameInit() {
        GameBase.Info("<GameInit" + GameBase.GetVariable("configured") + ">");
        ::input <- InputSystemManager("input");
        ::game <- Game("game", "");
        game.ScriptInit();
    }
    function GameCleanup() { GameBase.Info("<GameCleanup>"); }
)";

struct GameTest : ScriptTest {
    void StartClient() {
        engine.MakeClient();
        StartGame(kTracingScript);
        engine.RunFrames(2);
        NewEvents();
    }

    /// The events that the script has traced since the last call.
    String NewEvents() {
        const String log = engine.Log();
        String events;
        for (size_t at = log.find('<', seen); at != String::npos; at = log.find('<', at + 1)) {
            events += log.substr(at, log.find('>', at) + 1 - at);
        }
        seen = log.size();
        return events;
    }

    String EventsOfNextFrame(std::initializer_list<RawInput> inputs = {}) {
        for (const RawInput& input : inputs) {
            TheInputMgr->Post(input);
        }
        engine.RunFrames();
        return NewEvents();
    }

    size_t seen = 0;
};

TEST_F(GameTest, ClientStartsScriptingBehindItsSplashAndQuitsInOrder) {
    engine.MakeClient();
    engine.data.Write("Scripts/GameBase.nut", kTracingScript);
    engine.StartGame();
    for (const char* events : {"", "<GameInit><Start>", "", "<Loop>"}) {
        EXPECT_EQ(EventsOfNextFrame(), events);
    }
    EXPECT_EQ(EventsOfNextFrame({raw::CloseWindow{}}), "<Stop><GameCleanup>");
    EXPECT_TRUE(TheEngine->IsQuitting());
    engine.Stop();
    EXPECT_EQ(NewEvents(), "");
}

TEST_F(GameTest, LogoIsFittedAndFadedBeforeTheSplash) {
    const Pixel white{255, 255, 255, 255};
    const Pixel red{255, 0, 0, 255};
    engine.MakeClient(640, 360);
    engine.options.developer = false;
    engine.options.frameTime = 60;
    engine.data.Write("Logo_1.png", MakePng(800, 600, white));
    engine.data.Write("Splash.png", MakePng(10, 10, red));
    engine.data.Write("Scripts/GameBase.nut", kTracingScript);
    engine.StartGame();

    const std::pair<int, int> brightnessByFrame[] = {{1, 0}, {2, 20}, {20, 245}, {42, 14}, {43, 0}};
    int frame = 0;
    for (const auto& [number, brightness] : brightnessByFrame) {
        engine.RunFrames(number - std::exchange(frame, number));
        const Image picture = CaptureFrame();
        EXPECT_NEAR(picture.At(80, 0).red, brightness, 1) << frame;
        EXPECT_NEAR(picture.At(559, 359).red, brightness, 1) << frame;
        EXPECT_EQ(picture.At(79, 0).red + picture.At(560, 359).red, 0) << frame;
    }
    EXPECT_EQ(EventsOfNextFrame(), "");
    EXPECT_EQ(CountPixels(CaptureFrame(), {0, 0, 640, 360}, red), 100);
    EXPECT_EQ(EventsOfNextFrame(), "<GameInit><Start>");
}

TEST_F(GameTest, ServerRunsItsConfigurationAndHandsOnConsoleLines) {
    engine.data.Write("Scripts/GameBase.nut", kTracingScript);
    engine.data.Write("server.cfg", "# A comment\nset configured \" by file\"\n");
    ChildProcess server({ProgramPath("rk3d"), "--data", engine.data.Path(), "--home", engine.home.Path(), "--set",
                         "dedicated=1", "--set", "ServerConfig=server.cfg"});
    server.Type("a b c");
    ASSERT_TRUE(server.WaitFor("<a b c>"));
    server.Type("quit");
    EXPECT_EQ(server.Wait(), 0);
    EXPECT_THAT(NewEvents(), testing::MatchesRegex("<GameInit by file><Start>.*<a b c>.*<Stop><GameCleanup>"));
}

TEST_F(GameTest, ServerDeliversMessagesWhileTheGameIsMadeAndDestroyed) {
    WriteNetGame(engine, R"(
        hooks["Mod.MessageEvent"] <- @(player, name, data) ::GameBase.Info("<" + name + ">");
        Console.Start <- function() { ::net.StartServer(); ::ffaClient.SendMessage("first", ""); }
        Console.Stop <- function() { ::ffaClient.SendMessage("last", ""); }
    )");
    engine.StartGame();
    engine.Stop();
    EXPECT_THAT(engine.Log(), testing::ContainsRegex("<first>.*<last>"));
}

TEST_F(GameTest, OnlyShiftBackspaceReloadsAndThatEndsAScriptError) {
    StartClient();
    const raw::Key backspace{kVirtualKeyBackspace, true};
    EXPECT_EQ(EventsOfNextFrame({backspace}), "<Loop>");
    EXPECT_EQ(EventsOfNextFrame({raw::Key{kVirtualKeyControl, true}, raw::Key{kVirtualKeyShift, true}, backspace}),
              "<Loop>");
    EXPECT_EQ(EventsOfNextFrame({raw::Key{kVirtualKeyControl, false}, backspace}),
              "<Loop><Stop><GameCleanup><GameInit><Start>");

    TheInputSystemManager->EnableMouseDelta();
    Exec("::kept <- input; ::input = null");
    EXPECT_EQ(EventsOfNextFrame(), "<Loop>");
    EXPECT_FALSE(TheInputSystemManager->IsMouseDeltaActive());
    EXPECT_EQ(EventsOfNextFrame(), "");
    EXPECT_EQ(EventsOfNextFrame({backspace}), "<GameInit><Start>");
}

TEST_F(GameTest, ScriptsSeeKeysAndTheWheel) {
    StartClient();
    EventsOfNextFrame({raw::Key{'W', true}, raw::Wheel{1}});
    EXPECT_EQ(Eval("[input.GetKeyDown('W'), input.GetKeyDown('S'), input.GetKeyDown(-1), wheel]"),
              "[true, false, false, true]");
    EventsOfNextFrame({raw::Focus{false}});
    EXPECT_EQ(Eval("[input.GetKeyDown('W'), wheel]"), "[false, false]");

    EventsOfNextFrame({raw::Focus{true}, raw::Key{'3', true}, raw::Character{'#'}});
    EXPECT_EQ(TheInterfaceMgr->GetActiveWindow(), TheConsoleWindow);
}

TEST_F(GameTest, MouseDeltaIsMeasuredFromTheSecondUpdateOn) {
    StartClient();
    TheInputSystemManager->EnableMouseDelta();
    EventsOfNextFrame({raw::MoveTo{{10, 10}}});
    EXPECT_EQ(TheInputSystemManager->GetMouseDelta(), Point(0, 0));
    EventsOfNextFrame({raw::MoveBy{{5, -3}}});
    EXPECT_EQ(TheInputSystemManager->GetMouseDelta(), Point(-5, 3));
    EventsOfNextFrame();
    EXPECT_EQ(TheInputSystemManager->GetMouseDelta(), Point(0, 0));
}

TEST_F(GameTest, ReplacedInputManagerLeavesTheNewOneInCharge) {
    StartClient();
    Exec(R"(::input = InputSystemManager("input"))");
    ASSERT_NE(TheInputSystemManager, nullptr);
    EXPECT_TRUE(TheInputMgr->GetQuitCallback());
    Exec("::input = null");
    EXPECT_FALSE(TheInputMgr->GetQuitCallback());
}

} // namespace
} // namespace C4::test
