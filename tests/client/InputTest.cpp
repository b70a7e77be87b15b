#include "platform/os/Latin1.h"
#include "platform/os/WindowServices.h"
#include "tests/support/TestClient.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <utility>

namespace C4::test {
namespace {

class InputTest : public testing::Test {
protected:
    InputTest() {
        engine.Start();
        TheInputMgr->InstallKeyboardEventHandler(keyboard_);
        TheInputMgr->InstallMouseEventHandler(mouse_);
    }

    /// The next frame's events, each as "type(key code, modifiers)" or "type(x, y)".
    String RunFrame() {
        engine.RunFrames();
        return std::exchange(events_, {});
    }

    TestEngine engine;

private:
    void Record(EventType type, int first, int second) {
        events_ += std::to_string(int(type)) + '(' + std::to_string(first) + ',' + std::to_string(second) + ") ";
    }

    String events_;
    KeyboardEventHandler keyboard_{
        [this](const KeyboardEvent& e) { Record(e.type, e.keyCode, e.modifiers.GetBits()); }};
    MouseEventHandler mouse_{[this](const MouseEvent& e) { Record(e.type, e.point.x, e.point.y); }};
};

TEST_F(InputTest, KeysBecomeCharacterCodesAndCommands) {
    TapKeys({kVirtualKeyRightShift, kVirtualKeyBackspace});
    TapKeys({kVirtualKeyLeftControl, 'C'});
    TapKey(kVirtualKeyF1);
    TapKey(kVirtualKeyDelete);
    EXPECT_EQ(RunFrame(), "9(8,1) 10(8,1) 11(67,2) 9(127,0) 10(127,0) ");

    // A key comes up with the character that it typed, whatever has happened since.
    PressKey(kVirtualKeyLeftShift);
    PressKey('3');
    TheInputMgr->Post(raw::Character{'#'});
    ReleaseKey(kVirtualKeyLeftShift);
    TypeText("\xE4");
    ReleaseKey('3');
    EXPECT_EQ(RunFrame(), "9(35,1) 9(228,0) 10(228,0) 10(35,0) ");
}

TEST_F(InputTest, OneMoveAFrameStillCompletesADrag) {
    MoveMouse({1, 1});
    MoveMouse({2, 2});
    PressKey(kVirtualKeyLeftButton);
    MoveMouse({3, 3});
    ReleaseKey(kVirtualKeyLeftButton);
    MoveMouse({4, 4});
    TurnWheel(-2);
    EXPECT_EQ(RunFrame(), "1(2,2) 7(3,3) 2(3,3) 8(0,-2) ");
    EXPECT_EQ(RunFrame(), "7(4,4) ");
    TapKey(kVirtualKeyRightButton);
    TapKey(kVirtualKeyMiddleButton);
    EXPECT_EQ(RunFrame(), "3(4,4) 4(4,4) 5(4,4) 6(4,4) ");
}

TEST_F(InputTest, KeyStateSeesShortTapsAndForgetsKeysWithTheFocus) {
    TapKey(kVirtualKeyLeftButton);
    PressKey(kVirtualKeyLeftShift);
    TapKey(kVirtualKeyRightShift);
    RunFrame();
    EXPECT_TRUE(os::IsKeyDown(kVirtualKeyLeftButton));
    RunFrame();
    EXPECT_FALSE(os::IsKeyDown(kVirtualKeyLeftButton));
    EXPECT_TRUE(os::IsKeyDown(kVirtualKeyShift));
    EXPECT_FALSE(os::IsKeyDown(-1) || os::IsKeyDown(kVirtualKeyShift + kVirtualKeyCount));

    TheInputMgr->Post(raw::Focus{false});
    RunFrame();
    EXPECT_FALSE(os::IsKeyDown(kVirtualKeyShift));
    EXPECT_FALSE(TheEngine->IsActive());
}

TEST_F(InputTest, ACapturedCursorMeasuresMovement) {
    const Point center = os::ClientToScreen({320, 240});
    os::SetCursorPos(center);
    TheInputMgr->Post(raw::MoveBy{{2, -3}});
    TheInputMgr->Post(raw::MoveBy{{3, 0}});
    RunFrame();
    EXPECT_EQ(os::GetCursorPos() - center, Point(5, -3));
}

TEST_F(InputTest, ClosingTheWindowAsksTheGameOrElseQuits) {
    int calls = 0;
    TheInputMgr->SetQuitCallback([&] {
        TheInputMgr->SetQuitCallback(nullptr);
        ++calls;
    });
    TheInputMgr->Post(raw::CloseWindow{});
    RunFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(TheEngine->IsQuitting());

    TheInputMgr->Post(raw::CloseWindow{});
    RunFrame();
    EXPECT_TRUE(TheEngine->IsQuitting());
}

TEST(Latin1, ConvertsWhatItCanAndSurvivesTheRest) {
    EXPECT_EQ(os::Latin1ToUtf8("a\xE4\xA7"), "a\xC3\xA4\xC2\xA7");
    EXPECT_EQ(os::Utf8ToLatin1("a\xC3\xA4\xC2\xA7"), "a\xE4\xA7");
    EXPECT_EQ(os::Utf8ToLatin1("\x80\xE2\x82\xAC-\xC3"), "?-?");
}

} // namespace
} // namespace C4::test
