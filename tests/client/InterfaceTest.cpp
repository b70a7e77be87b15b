#include "platform/engine/interface/ConsoleWindow.h"
#include "platform/engine/interface/EditableTextElement.h"
#include "platform/engine/interface/InterfaceMgr.h"
#include "platform/engine/interface/MenuBar.h"
#include "platform/engine/interface/PushButtonElement.h"
#include "platform/engine/render/DisplayMgr.h"
#include "platform/os/WindowServices.h"
#include "rkCode/base/rkLog.h"
#include "tests/support/TestClient.h"
#include "tests/support/TestEngine.h"

#include <gmock/gmock.h>

namespace C4::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

Point CenterOf(const Element& element) {
    return element.GetWorldPosition() + element.GetElementSize() / 2.0f;
}

class InterfaceTest : public testing::Test {
protected:
    InterfaceTest() {
        engine.MakeClient(640, 480);
        engine.Start();
    }
    ~InterfaceTest() override { LogGameError::SetMask(kMaskDefault); }

    TestEngine engine;
};

TEST_F(InterfaceTest, AFormTakesTypingAndClicksOnlyWhileEnabled) {
    Window window({200, 100}, "Form", {WindowFlag::kTitle, WindowFlag::kCloseBox});
    window.SetElementPosition({50, 50});
    Element& form = window.AddChild<Element>({10, 10});
    auto& number = form.AddChild<EditableTextElement>({0, 0}, Vector2D(20, 12), 6, Font::Get("font/Gui"));
    auto& name = form.AddChild<EditableTextElement>({0, 30}, Vector2D(70, 12), 20, Font::Get("font/Gui"));
    int clicks = 0;
    auto& button = form.AddChild<PushButtonElement>({0, 60}, Vector2D(80, 20), "Go", nullptr, [&] { ++clicks; });
    number.SetKeyFilter(EditableTextElement::FloatNumberKeyFilter);
    TheInterfaceMgr->AddElement(window);

    os::SetClipboardText("1x2\n\xE4"
                         "34567");
    Click(CenterOf(number));
    TypeText("-a.");
    TapKeys({kVirtualKeyControl, 'V'});
    TapKey(kVirtualKeyLeft);
    TapKey(kVirtualKeyBackspace);
    TapKey(kVirtualKeyTab);
    TypeText("b\xE4r");
    TapKeys({kVirtualKeyControl, 'C'});
    Click(CenterOf(button));
    PressKey(kVirtualKeyLeftButton);
    MoveMouse({600, 400});
    ReleaseKey(kVirtualKeyLeftButton);
    engine.RunFrames();
    EXPECT_EQ(number.GetText(), "-.124");
    EXPECT_EQ(os::GetClipboardText(), "b\xE4r");
    EXPECT_EQ(clicks, 1) << "a release outside is no click";

    form.Disable();
    TypeText("x");
    Click(CenterOf(button));
    engine.RunFrames();
    EXPECT_EQ(name.GetText(), "b\xE4r");
    EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceTest, WindowsAreDraggedRaisedClosedAndKeptInReach) {
    Window back({200, 100}, "Back", {WindowFlag::kTitle, WindowFlag::kCloseBox});
    back.SetElementPosition({50, 50});
    Window front({100, 100}, "Front", {WindowFlag::kTitle, WindowFlag::kCenter});
    TheInterfaceMgr->AddElement(back);
    TheInterfaceMgr->AddElement(front);
    EXPECT_EQ(TheInterfaceMgr->GetActiveWindow(), &front);

    MoveMouse({60, 40});
    PressKey(kVirtualKeyLeftButton);
    MoveMouse({410, 390});
    ReleaseKey(kVirtualKeyLeftButton);
    engine.RunFrames();
    EXPECT_EQ(TheInterfaceMgr->GetActiveWindow(), &back);
    EXPECT_EQ(back.GetElementPosition(), Point2D(400, 400));

    Click(CenterOf(*back.GetChildren().front()));
    engine.RunFrames();
    EXPECT_FALSE(back.IsVisible());
    EXPECT_EQ(TheInterfaceMgr->GetActiveWindow(), &front);

    TheDisplayMgr->SetDisplayMode(200, 100, 1, {});
    EXPECT_LT(front.GetElementPosition().x, 200);
    EXPECT_LE(front.GetElementPosition().y, 100);
}

TEST_F(InterfaceTest, TheToolsMenuRunsItemsByClickAndByShortcut) {
    int runs = 0;
    MenuItem item("Tool", [&] { ++runs; }, 'N', ShortcutKeys::kControlShift);
    MenuBar& bar = *TheInterfaceMgr->GetMenuBar();
    bar.AddToolsItem(item);
    TapKeys({kVirtualKeyControl, 'N'});
    TapKeys({kVirtualKeyControl, kVirtualKeyShift, 'N'});
    engine.RunFrames();
    EXPECT_EQ(runs, 1);

    bar.Show();
    EXPECT_FALSE(TheInterfaceMgr->HasInput());
    for (const Point& choice : {Point(30, 50), Point(500, 50)}) {
        Click({10, 10});
        engine.RunFrames();
        EXPECT_TRUE(TheInterfaceMgr->HasInput());
        Click(choice);
        engine.RunFrames();
        EXPECT_FALSE(TheInterfaceMgr->HasInput());
        EXPECT_EQ(runs, 2);
    }
}

TEST_F(InterfaceTest, TheConsoleRunsAndRecallsCommands) {
    int lastKeyUp = 0;
    KeyboardEventHandler opener([&](const KeyboardEvent& event) {
        lastKeyUp = event.type == EventType::kKeyUp ? event.keyCode : lastKeyUp;
        if (event.IsKeyDown('#')) {
            TheInterfaceMgr->SetActiveWindow(TheConsoleWindow);
        }
    });
    TheInputMgr->InstallKeyboardEventHandler(opener);

    TypeText("#set colour red");
    TapKey(kVirtualKeyEnter);
    TapKey(kVirtualKeyUp);
    TypeText("dish");
    TapKey(kVirtualKeyEnter);
    TypeText("nonsense");
    TapKey(kVirtualKeyEnter);
    TapKey(kVirtualKeyEscape);
    engine.RunFrames();
    ASSERT_TRUE(TheEngine->GetVariable("colour")) << "the key that opened the console was typed into it";
    EXPECT_EQ(TheEngine->GetVariable("colour")->GetValue(), "reddish");
    EXPECT_THAT(TheConsoleWindow->GetLines().back().text, StartsWith("Unknown command"));
    EXPECT_FALSE(TheInterfaceMgr->HasInput());
    EXPECT_EQ(lastKeyUp, kKeyEnter) << "the game got the release of the key that closed the console";
}

TEST_F(InterfaceTest, AReportReachesTheConsoleInItsColour) {
    LogGameError::SetMask(kOutputConsole);
    LogGameError("out of [#GGG] ^") << "cheese";
    ASSERT_EQ(TheConsoleWindow->GetLines().size(), 1u);
    EXPECT_THAT(TheConsoleWindow->GetLines()[0].text,
                AllOf(StartsWith(" [Game Error "), EndsWith("] out of [#GGG] cheese")));

    TheInterfaceMgr->SetActiveWindow(TheConsoleWindow);
    engine.RunFrames();
    EXPECT_GT(CountPixels(CaptureFrame(), {0, 0, 640, 480}, {255, 0, 0, 255}, 60), 100);

    TheConsoleWindow->AddText(String(100'000, 'w'));
    EXPECT_LT(TheConsoleWindow->GetLines().size(), 1000u);
}

TEST_F(InterfaceTest, AReportsDialogFitsItsTextAndTheDisplay) {
    LogGameError::SetMask(kOutputDialog);
    const std::pair<int, float> heightsByLineCount[] = {{1, 120}, {10, 10 * 13 + 40}, {100, 480 - 40}};
    for (const auto& [lines, height] : heightsByLineCount) {
        LogGameError(String(lines, '\n')).Finish();
        ASSERT_TRUE(TheInterfaceMgr->HasInput());
        EXPECT_THAT(TheInterfaceMgr->GetActiveWindow()->GetTitle(), StartsWith("Game Error "));
        EXPECT_EQ(TheInterfaceMgr->GetActiveWindow()->GetElementSize(), Vector2D(542, height));
    }
    engine.RunFrames();
    EXPECT_GT(CountPixels(CaptureFrame(), {0, 0, 640, 480}, {214, 60, 56, 255}), 1000) << "the icon";

    const Link<Dialog> top = static_cast<Dialog*>(TheInterfaceMgr->GetActiveWindow());
    Click(CenterOf(top->GetOkayButton()));
    TapKey(kVirtualKeyEnter);
    TapKey(kVirtualKeyEscape);
    engine.RunFrames();
    EXPECT_FALSE(top);
    EXPECT_FALSE(TheInterfaceMgr->HasInput());
    EXPECT_EQ(engine.Log(), "");
}

TEST_F(InterfaceTest, ADialogCanBeClickedWhileTheGameCapturesTheCursor) {
    Dialog dialog({300, 200}, "Title", "OK");
    TheInterfaceMgr->AddElement(dialog);
    const auto runCapturedFrame = [this] {
        const Point center = os::ClientToScreen({320, 240});
        os::SetCursorPos(center);
        engine.RunFrames();
        EXPECT_EQ(os::GetCursorPos(), center) << "the aim must not follow the pointer";
    };
    MoveMouse(CenterOf(dialog.GetOkayButton()));
    runCapturedFrame();
    TapKey(kVirtualKeyLeftButton);
    runCapturedFrame();
    EXPECT_FALSE(dialog.IsVisible());

    runCapturedFrame();
    EXPECT_EQ(TheInputMgr->GetCursorPosition(), Point(320, 240));
}

TEST(Reports, OnADedicatedServerOpenNoWindowAndNeverBlock) {
    TestEngine engine;
    engine.Start();
    LogGameError::SetMask(kMaskWithDialog | kOutputMessageBox);
    testing::internal::CaptureStderr();
    LogGameError("unattended");
    LogGameError::SetMask(kMaskDefault);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("unattended"));
    EXPECT_EQ(TheInterfaceMgr->GetActiveWindow(), nullptr);
    EXPECT_TRUE(TheConsoleWindow->GetLines().empty());
}

} // namespace
} // namespace C4::test
