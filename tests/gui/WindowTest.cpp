#include "platform/engine/interface/InterfaceMgr.h"
#include "platform/engine/render/DisplayMgr.h"
#include "rkCode/gui/element/control/rkGuiEditBox.h"
#include "tests/gui/GuiTest.h"

namespace C4::test {
namespace {

struct TaskWindow : GuiWindow {
    explicit TaskWindow(std::function<void()> function = [] {})
        : GuiWindow(50, 50, "", kGuiWindowPlain), task(std::move(function)) {}

    void InterfaceTask() override {
        ++runs;
        task();
    }

    std::function<void()> task;
    int runs = 0;
};

class GuiWindowTest : public GuiTest {
protected:
    static constexpr Flags<GuiWindowFlag> kDialog{kGuiWindowTitle, kGuiWindowCloseBox, kGuiWindowCenter};

    ~GuiWindowTest() override { delete dialog.Get(); }

    /// 200 x 100, at (300, 259).
    void OpenDialog(Flags<GuiWindowFlag> more = {}) {
        dialog = new GuiWindow(200, 100, "Title", kDialog | more);
        manager.AddElement(dialog);
        engine.RunFrames();
    }

    static Link<GuiWindow> AddSubwindow(GuiWindow& owner) {
        auto subwindow = std::make_unique<GuiWindow>(40, 40, "", kGuiWindowCenter);
        Link<GuiWindow> link = subwindow.get();
        owner.AddSubwindow(std::move(subwindow));
        return link;
    }

    GuiInterfaceMgr& manager = *TheGuiInterfaceMgr;
    Link<GuiWindow> dialog;
};

TEST_F(GuiWindowTest, IsPlacedByItsFlags) {
    const struct {
        Flags<GuiWindowFlag> flags;
        float height;
        GuiRect expected;
    } cases[] = {
        {kDialog, 100, {300, 259, 500, 359}},
        {kDialog, 700, {300, 19, 500, 719}},
        {kDialog | kGuiWindowPlain, 100, {300, 250, 500, 350}},
        {{kGuiWindowFullScreen, kGuiWindowTitle}, 100, {8, 26, 792, 592}},
        {{kGuiWindowFullScreen, kGuiWindowPlain}, 100, {2, 2, 798, 598}},
    };
    for (const auto& [flags, height, expected] : cases) {
        const GuiWindow placed(200, height, "", flags);
        EXPECT_EQ((GuiRect{0, 0, placed.GetWidth(), placed.GetHeight()}.Moved(placed.GetElementPosition())), expected)
            << flags.GetBits();
    }
}

TEST_F(GuiWindowTest, HasOnlyTheDecorationsThatItsFlagsAllow) {
    using enum GuiElementType;
    const struct {
        Flags<GuiWindowFlag> flags;
        Array<GuiElementType> parts; ///< In the order of a walk of the tree.
    } cases[] = {
        {{kGuiWindowTitle, kGuiWindowCloseBox, kGuiWindowResizable},
         {kWindowFrame, kText, kIconButton, kWindowResizer, kQuad}},
        {{kGuiWindowCloseBox, kGuiWindowResizable}, {kWindowFrame, kWindowResizer, kQuad}},
        {{kGuiWindowPlain, kGuiWindowTitle, kGuiWindowCloseBox, kGuiWindowResizable}, {kQuad}},
        {{kGuiWindowTitle, kGuiWindowNoBackground}, {kWindowFrame, kText}},
    };
    for (const auto& [flags, expected] : cases) {
        const GuiWindow decorated(100, 100, "Title", flags);
        Array<GuiElementType> parts;
        for (const GuiElement* part = decorated.GetFirstSubnode(); part; part = decorated.GetNextNode(part)) {
            parts.push_back(part->GetType());
        }
        EXPECT_EQ(parts, expected) << flags.GetBits();
    }
}

TEST_F(GuiWindowTest, DraggingStopsAtTheEdgesAndLeavesSubwindows) {
    OpenDialog();
    const Link<GuiWindow> subwindow = AddSubwindow(*dialog);
    Press({320, 250});
    Move({10, 0});
    EXPECT_EQ(dialog->GetWorldPosition(), Point2D(-10, 26));
    Move({320, 900});
    EXPECT_EQ(dialog->GetWorldPosition(), Point2D(300, 601));
    EXPECT_EQ(subwindow->GetWorldPosition(), Point2D(380, 280));
}

TEST_F(GuiWindowTest, ResizesWithTheLeftButtonOnly) {
    OpenDialog({kGuiWindowResizable, kGuiWindowEvenSize});
    Drag({503, 362}, {550, 400}, kVirtualKeyRightButton);
    EXPECT_EQ(dialog->GetWidth(), 200);
    Drag({503, 362}, {524, 0});
    EXPECT_EQ(dialog->GetWidth(), 220);
    EXPECT_EQ(dialog->GetHeight(), 0);
}

TEST_F(GuiWindowTest, APressOnAnInactiveWindowActivatesItOrClosesIt) {
    Add<GuiClickQuad>({0, 0}, 50, 50);
    OpenDialog();
    ClickAt({10, 10});
    EXPECT_EQ(manager.GetActiveWindow(), window.get());
    EXPECT_EQ(TakeTriggers(), 0);

    Drag({320, 250}, {330, 250});
    EXPECT_EQ(manager.GetActiveWindow(), dialog);
    EXPECT_EQ(dialog->GetWorldPosition().x, 310);

    ClickAt({10, 10});
    Press({500, 248});
    EXPECT_EQ(manager.GetActiveWindow(), window.get());
    Release({500, 248});
    EXPECT_EQ(dialog, nullptr);
}

TEST_F(GuiWindowTest, SubwindowsTakeTheActivationAndDieWithTheirOwner) {
    OpenDialog();
    const Link<GuiWindow> outer = AddSubwindow(*dialog);
    const Link<GuiWindow> inner = AddSubwindow(*outer);
    manager.SetActiveWindow(dialog);
    EXPECT_EQ(manager.GetActiveWindow(), inner);

    outer->Hide();
    EXPECT_EQ(manager.GetActiveWindow(), dialog);
    outer->Show();
    manager.SetActiveWindow(outer);

    outer->Close();
    EXPECT_EQ(inner, nullptr);
    EXPECT_EQ(manager.GetActiveWindow(), dialog);

    const Link<GuiWindow> last = AddSubwindow(*dialog);
    dialog->Close();
    EXPECT_EQ(last, nullptr);
    EXPECT_EQ(manager.GetActiveWindow(), window.get());
}

TEST_F(GuiWindowTest, OpenWindowsDecideTheActiveOneAndTheInputMode) {
    OpenDialog(kGuiWindowPassive);
    dialog->Disable();
    EXPECT_EQ(manager.GetActiveWindow(), dialog);
    dialog->Hide();
    EXPECT_EQ(manager.GetActiveWindow(), window.get());
    EXPECT_EQ(TheInputMgr->GetInputMode(), InputMode::kInterface);
    EXPECT_TRUE(manager.IsCursorVisible());

    dialog->Enable();
    dialog->Show();
    window->Hide();
    EXPECT_EQ(manager.GetActiveWindow(), dialog);
    EXPECT_EQ(TheInputMgr->GetInputMode(), InputMode::kGame);

    manager.SetInputManagement(false);
    window->Show();
    EXPECT_FALSE(manager.IsCursorVisible());
}

TEST_F(GuiWindowTest, TabWalksTheFocusRing) {
    auto& first = Add<GuiEditBox>({0, 0}, font, 50, 12, 9);
    Add<GuiEditBox>({0, 20}, font, 50, 12, 9).Disable();
    auto& last = Add<GuiEditBox>({0, 40}, font, 50, 12, 9);
    Keys({kVirtualKeyShift, kVirtualKeyTab});
    EXPECT_EQ(window->GetFocusElement(), &last);
    Keys({kVirtualKeyTab});
    EXPECT_EQ(window->GetFocusElement(), &first);
    EXPECT_FALSE(last.HasState(kGuiElementFocused));

    first.Detach();
    Keys({kVirtualKeyTab});
    EXPECT_EQ(window->GetFocusElement(), &last);
    last.Hide();
    EXPECT_EQ(window->GetFocusElement(), nullptr);

    window->SetFocusElement(&first);
    elements.clear();
    Type("a");
    EXPECT_EQ(window->GetFocusElement(), nullptr);
}

TEST_F(GuiWindowTest, TheFocusHearsKeyDownsAndCommandsOnly) {
    struct Listener : GuiQuad {
        Listener() { SetElementState(kGuiElementFocusable); }
        bool HandleKeyboardEvent(const KeyboardEvent& event) override {
            heard.push_back(event.type);
            return true;
        }
        Array<EventType> heard;
    };
    auto& listener = Add<Listener>({0, 0});
    window->SetFocusElement(&listener);
    Type("a");
    Keys({kVirtualKeyControl, 'C'});
    EXPECT_EQ(listener.heard, (Array<EventType>{EventType::kKeyDown, EventType::kKeyCommand}));
}

TEST_F(GuiWindowTest, TasksRunOnceEachWhileTheyReorderAndDelete) {
    auto doomed = std::make_unique<TaskWindow>([] { ADD_FAILURE(); });
    TaskWindow first;
    TaskWindow last;
    first.task = [&] {
        doomed.reset();
        manager.SetActiveWindow(&first);
    };
    manager.AddElement(&first);
    manager.AddElement(doomed.get());
    manager.AddElement(&last);
    engine.RunFrames();
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(last.runs, 1);
}

TEST_F(GuiWindowTest, ASmallerDisplayBringsBackLostWindows) {
    OpenDialog();
    dialog->SetElementPosition({637, 100});
    window->SetElementPosition({635, 100});
    TheDisplayMgr->SetDisplayMode(640, 480, 1, {});
    EXPECT_EQ(dialog->GetElementPosition(), Point2D(432, 100));
    EXPECT_EQ(window->GetElementPosition(), Point2D(635, 100));
}

TEST_F(GuiWindowTest, TheEnginesOwnWindowsTakeTheInputFirst) {
    Add<GuiClickQuad>({500, 500}, 50, 50);
    const auto& button = Add<GuiButton>({100, 100}, "Held", font);
    Press({110, 105});
    Window engineWindow({10, 10}, "", {});
    TheInterfaceMgr->AddElement(engineWindow);
    Release({300, 300});
    EXPECT_FALSE(button.HasState(kGuiElementHilited)) << "a press from before still ends";

    ClickAt({510, 510});
    EXPECT_EQ(TakeTriggers(), 0);
}

TEST_F(GuiWindowTest, DoubleClicksNeedTwoLeftPressesCloseTogether) {
    const auto secondIsDouble = [&](Milliseconds pause, int distance, const std::function<void()>& between) {
        Keys({kVirtualKeyEnd});
        ClickAt({100, 100});
        between();
        Wait(pause);
        ClickAt({100 + distance, 100});
        return manager.IsDoubleClick();
    };
    EXPECT_TRUE(secondIsDouble(400, 11, [] {}));
    EXPECT_FALSE(secondIsDouble(0, 12, [] {}));
    EXPECT_FALSE(secondIsDouble(510, 0, [] {}));
    EXPECT_FALSE(secondIsDouble(0, 0, [] { TypeText("a"); }));
    EXPECT_FALSE(secondIsDouble(0, 0, [] { Click({100, 100}, kVirtualKeyRightButton); }));
}

TEST_F(GuiWindowTest, TooltipsAppearAfterARestAndSoonerAfterAnother) {
    Add<GuiClickQuad>({0, 0}, 50, 50).SetTooltipText("first");
    auto& second = Add<GuiClickQuad>({750, 550}, 50, 50);
    second.SetTooltipText("second");
    Move({10, 10});
    Wait(480);
    EXPECT_EQ(second.Next(), nullptr);
    Wait(30);
    ASSERT_NE(second.Next(), nullptr);
    EXPECT_EQ(second.Next()->GetWorldPosition(), Point2D(20, 26));

    Move({790, 590});
    Wait(200);
    EXPECT_EQ(second.Next(), nullptr);
    Wait(10);
    const Link<GuiElement> box = second.Next();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetWorldPosition() + Vector2D(box->GetWidth(), box->GetHeight()), Point2D(800, 600));
    elements.clear();
    EXPECT_EQ(box, nullptr);
}

TEST(GuiServer, HasTheManagerWithoutArt) {
    TestEngine engine;
    engine.Start();
    GuiHost::Start();
    GuiWindow window(100, 100, "Title", kGuiWindowTitle);
    TheGuiInterfaceMgr->AddElement(&window);
    engine.RunFrames(2);
    EXPECT_EQ(TheGuiInterfaceMgr->GetActiveWindow(), &window);
    EXPECT_EQ(GuiSkin::Get().GetMaterial().texture, nullptr);

    TheEngine->ExecuteCommand("set windowColor ff00");
    EXPECT_EQ(TheGuiInterfaceMgr->GetColor(kGuiColorWindowDim), ColorRGBA(0.5f, 0, 0, 0.75f));
    engine.Stop(); // The window outlives the manager.
}

} // namespace
} // namespace C4::test
