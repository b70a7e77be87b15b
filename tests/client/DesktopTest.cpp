// The window on a real X server, with real key presses and pointer movement.

#include "platform/engine/base/Text.h"
#include "platform/engine/render/DisplayMgr.h"
#include "platform/os/WindowServices.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestClient.h"
#include "tests/support/TestEngine.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>
#include <thread>

namespace C4::test {
namespace {

using testing::HasSubstr;

class DesktopTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.WaitFor("\n"));
        setenv("DISPLAY", (':' + String(Text::Trim(server_.Output()))).c_str(), true);
        setenv("SDL_VIDEODRIVER", "x11", true);
        engine.MakeClient(400, 300);
        engine.Start();
        TheInputMgr->InstallKeyboardEventHandler(keyboard_);
        TheInputMgr->InstallMouseEventHandler(mouse_);
    }

    void TearDown() override {
        engine.Stop();
        UseHeadlessDevices();
        server_.Signal(SIGTERM);
        server_.Wait();
    }

    static void Xdotool(std::string_view command) {
        Array<String> arguments{"xdotool"};
        for (const std::string_view word : Text::Split(command, ' ')) {
            arguments.emplace_back(word);
        }
        ASSERT_EQ(ChildProcess(arguments).Wait(), 0);
    }

    bool RunUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + ChildProcess::kPatience;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            engine.RunFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    TestEngine engine;
    String typed;
    std::optional<Point> click;

private:
    ChildProcess server_{{"sh", "-c", "exec Xvfb -displayfd 1 -screen 0 800x600x24 -nolisten tcp 2>/dev/null"}};
    KeyboardEventHandler keyboard_{[this](const KeyboardEvent& event) {
        if (event.type != EventType::kKeyUp) {
            typed += static_cast<char>(event.keyCode);
        }
    }};
    MouseEventHandler mouse_{[this](const MouseEvent& event) {
        if (event.type == EventType::kMouseDown) {
            click = event.point;
        }
    }};
};

TEST_F(DesktopTest, RealKeysClicksAndACapturedPointerArrive) {
    EXPECT_EQ(TheDisplayMgr->GetDisplayModes().back(), (DisplayMode{800, 600}));
    Xdotool("mousemove 230 190 click 1 search --name Torvane windowfocus --sync");
    ASSERT_TRUE(RunUntil([&] { return click && TheEngine->IsActive(); }));
    EXPECT_EQ(click, Point(30, 40));
    EXPECT_EQ(os::GetCursorPos(), Point(230, 190));

    Xdotool("key a numbersign ctrl+c Return keydown F5");
    ASSERT_TRUE(RunUntil([] { return os::IsKeyDown(kVirtualKeyF1 + 4); }));
    EXPECT_EQ(typed, "a#C\r");

    // Twice the width of the desktop: only a captured pointer can move so far.
    const Point center = os::ClientToScreen({200, 150});
    int travelled = 0;
    const auto measure = [&] {
        travelled += os::GetCursorPos().x - center.x;
        os::SetCursorPos(center);
        return travelled >= 1600;
    };
    os::SetCursorPos(center);
    engine.RunFrames();
    measure();
    Xdotool("mousemove_relative 370 0 mousemove_relative 390 0 mousemove_relative 410 0 mousemove_relative 430 0");
    EXPECT_TRUE(RunUntil(measure));
    EXPECT_EQ(travelled, 1600);
}

TEST_F(DesktopTest, FullScreenScalesTheDisplayAndTheMouse) {
    TheDisplayMgr->SetDisplayMode(400, 200, 1, DisplayFlag::kFullscreen);
    EXPECT_EQ(TheDisplayMgr->GetPresentationRect(), (Rect{0, 100, 800, 500}));
    Xdotool("mousemove 780 140 click 1");
    ASSERT_TRUE(RunUntil([&] { return click.has_value(); }));
    EXPECT_EQ(click, Point(390, 20));

    TheDisplayMgr->SetDisplayMode(640, 480, 1, {});
    EXPECT_TRUE(RunUntil([] { return TheDisplayMgr->GetPresentationRect() == Rect{0, 0, 640, 480}; }));
}

TEST(Host, WithoutADisplayNamesTheDedicatedServerInOneLine) {
    const TempFolder home;
    ChildProcess host({"env", "-u", "DISPLAY", "-u", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY=" + home.Path("none"),
                       ProgramPath("rk3d"), "--home", home.Path(), "--frames", "1"});
    EXPECT_EQ(host.Wait(), 1);
    EXPECT_THAT(host.Output(), HasSubstr("dedicated server"));
    EXPECT_EQ(CountOf(host.Output(), "\n"), 1) << host.Output();
}

TEST(Host, ADedicatedServerLoadsNoGraphicsDriver) {
    const TempFolder home;
    ChildProcess host({ProgramPath("rk3d"), "--home", home.Path(), "--data", home.Path(), "--set", "dedicated=1"});
    host.Type("printded running");
    ASSERT_TRUE(host.WaitFor("running"));
    ChildProcess maps({"cat", "/proc/" + std::to_string(host.GetId()) + "/maps"});
    maps.Wait();
    EXPECT_THAT(maps.Output(), AllOf(HasSubstr("rkplatform"), Not(HasSubstr("libEGL")), Not(HasSubstr("libGL"))));
}

} // namespace
} // namespace C4::test
