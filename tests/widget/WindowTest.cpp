#include "platform/engine/render/DisplayMgr.h"
#include "rkCode/core/rkGame.h"
#include "rkCode/gui/rkGuiInterfaceMgr.h"
#include "tests/widget/WidgetTest.h"

namespace C4::test {
namespace {

using testing::HasSubstr;

class ScriptWindowTest : public WidgetTest {
protected:
    /// White corners, red sides, green top and bottom, on blue.
    static void ActivateFrame(int offset) {
        Exec("local offset = " + std::to_string(offset) + R"(;
            local setup = GuiMgr.CreateFrameSetup();
            setup.SetTiles("Red", "Green", "Red", "Green");
            setup.SetCorners("White", "White", "White", "White");
            setup.SetBackground("Blue");
            setup.SetOffsets(offset, offset, offset, offset);
            GuiMgr.SetActiveFrameSetup(setup);)");
    }
};

TEST_F(ScriptWindowTest, ShowsAndHidesInTheNextFrame) {
    Start();
    Exec(R"(w <- Open("w", {function OpenEvent() { ::Note("Open"); }, function Tick() { ::Note("Tick"); }}))");
    EXPECT_FALSE(EvalBool("w.Visible()"));
    engine.RunFrames(2);
    EXPECT_EQ(TakeNotes(), "[Open, Tick, Tick]");

    Exec("w.Hide()");
    EXPECT_TRUE(EvalBool("w.Visible()"));
    engine.RunFrames();
    Run("w.Show(); w.Hide()");
    EXPECT_EQ(TakeNotes(), "[]");
    EXPECT_EQ(TheGuiInterfaceMgr->GetActiveWindow(), &GetWindow("menu"));

    EXPECT_TRUE(EvalBool("GuiMgr.ActiveWindow()"));
    Run("menu.Hide()");
    EXPECT_FALSE(EvalBool("GuiMgr.ActiveWindow()"));
}

TEST_F(ScriptWindowTest, AnInterfaceTicksWhileHiddenAndTakesNoClicks) {
    Start(R"(
        class Hud extends Interface {
            function OpenEvent() { ::Note("Open"); }
            function Tick() { ::Note("Tick"); }
            function Used(data) { ::Note("Used"); }
        }
        function Setup() {
            ::hud <- Hud("hud");
            ::quad <- Put(QuadWidget.New(20, 20), 5, 5);
            hud.Add(quad);
            hud.SetPosition(100, 0);
        })");
    Run("TakeNotes()");
    EXPECT_EQ(TakeNotes(), "[Tick]");
    EXPECT_EQ(PixelAt({110, 10}), kBlack);

    Run("hud.Show()");
    ClickAt({110, 10});
    EXPECT_EQ(TakeNotes(), "[Open, Tick, Tick]");
    EXPECT_EQ(PixelAt({110, 10}), kWhite);
    EXPECT_EQ(Eval("(hud.Hide(), hud.Visible())"), "false");
}

TEST_F(ScriptWindowTest, LaysItsFrameFromWholeTiles) {
    Start();
    ActivateFrame(0);
    Run(R"(w <- Open("w"); w.SetSize(100, 100);
           local stain = QuadWidget.New(30, 30); stain.SetColor(0.0, 0.0, 0.0); w.AddBackground(stain);
           local top = QuadWidget.New(4, 4); top.SetColor(0.0, 0.0, 1.0); w.Add(top);
           w.EnableFrame();)");
    const std::pair<Point, Pixel> samples[] = {
        {{2, 2}, kBlue},      {{15, 15}, kWhite},  {{16, 0}, kGreen},   {{95, 15}, kGreen}, {{97, 5}, kBlue},
        {{100, 0}, kWhite},   {{115, 95}, kRed},   {{116, 50}, kBlack}, {{0, 16}, kRed},    {{0, 96}, kWhite},
        {{115, 111}, kWhite}, {{95, 111}, kGreen}, {{50, 50}, kBlue},   {{20, 20}, kBlack},
    };
    for (const auto& [point, color] : samples) {
        EXPECT_EQ(PixelAt(point), color) << point.x << ", " << point.y;
    }
}

TEST_F(ScriptWindowTest, FitsSizesToTheActiveSetup) {
    Start();
    EXPECT_EQ(Eval("GuiMgr.GetFittingWidth(100)"), "0");
    ActivateFrame(8);
    EXPECT_EQ(Eval("[0, 16, 17, 100, 112].map(@(width) GuiMgr.GetFittingWidth(width))"), "[16, 16, 32, 112, 128]");
    Exec("GuiMgr.SetActiveFrameSetup(GuiMgr.CreateFrameSetup())");
    EXPECT_EQ(Eval("GuiMgr.GetFittingHeight(100)"), "0");
}

TEST_F(ScriptWindowTest, IsDraggedAndClosedByTheMouse) {
    Start();
    ActivateFrame(0);
    const String decorate = "w.SetSize(100, 100); w.Center(); w.EnableFrame(); w.EnableDrag(); w.EnableClose();";
    Run(R"(w <- Open("w");)" + decorate);
    Drag({360, 240}, {310, 0});
    EXPECT_EQ(GetWindow("w").GetElementPosition(), Point2D(300, 26));
    ClickAt({300 + 122, 26 + 40});
    EXPECT_FALSE(EvalBool("w.Visible()"));

    Run(R"(w <- Open("asking", {function CloseEvent() { ::Note("Close"); }});)" + decorate);
    ClickAt({350 + 122, 250 + 40});
    EXPECT_EQ(TakeNotes(), "[Close]");
    EXPECT_TRUE(EvalBool("w.Visible()"));
}

TEST_F(ScriptWindowTest, KeysReachTheScriptAndThenTheFocus) {
    Start();
    Run(R"(w <- Open("w", {function KeyDownEvent(key) { ::Note("Down", key, ::edit.GetText().len()); },
                           function KeyUpEvent(key) { ::Note("Up", key); }});
           group <- Widget.New(); edit <- EditableWidget.New("", font, 100, 14, 8);
           group.Add(edit); w.Add(group); w.SetFocus(edit);)");
    Type("a");
    EXPECT_EQ(TakeNotes(), "[Down 97 0, Up 97]");

    Exec("w.Remove(group)");
    Type("b");
    Keys({kVirtualKeyTab});
    EXPECT_EQ(Eval("edit.GetText()"), "a");
}

TEST_F(ScriptWindowTest, MessageBoxesAnswerOnceAndGo) {
    Start();
    ActivateFrame(8);
    Run(R"(w <- Open("w"); w.SetPosition(30, 40);)");
    const String three = R"(w.MessageBox("Sure?", "Yes", "No", "Later", "Answer", "data"))";
    Run(three);
    const GuiWindow* box = TheGuiInterfaceMgr->GetActiveWindow();
    EXPECT_EQ(Vector2D(box->GetWidth(), box->GetHeight()), Vector2D(336, 128));
    const Point corner(232, 236);
    EXPECT_EQ(box->GetWorldPosition(), Point2D(corner));

    PressKey(kVirtualKeyEscape);
    engine.RunFrames();
    EXPECT_EQ(TakeNotes(), "[]");
    ReleaseKey(kVirtualKeyEscape);
    Keys({kVirtualKeyEnter});
    EXPECT_EQ(TakeNotes(), "[Answer 1 data]");
    EXPECT_EQ(TheGuiInterfaceMgr->GetActiveWindow(), &GetWindow("w"));

    for (const int x : {262, 192, 100}) {
        Run(three);
        ClickAt(corner + Point(x, 110));
    }
    Run(R"(w.MessageBox("", "", "", "", "Answer", w.kButton3))");
    Keys({kVirtualKeyEscape});
    EXPECT_EQ(TakeNotes(), "[Answer 0 data, Answer 1 data, Answer 2 data, Answer 0 2]");
}

TEST_F(ScriptWindowTest, ReportsWhatItCannotFind) {
    Start();
    Run(R"(Put(QuadWidget.New(20, 20), 0, 0).SetCallback("Go"))");
    ClickAt({5, 5});
    Run(R"(menu.MessageBox("Without a frame", "", "", "", "Gone", null))");
    EXPECT_EQ(TheGuiInterfaceMgr->GetActiveWindow()->GetWidth(), 320.0f);
    Keys({kVirtualKeyEnter});
    Exec(R"(menu.Init("font"))");
    EXPECT_THAT(engine.Log(), HasSubstr("Couldn't find button callback 'function Go()' in menu class."));
    EXPECT_THAT(engine.Log(), HasSubstr("Couldn't find dialog callback 'function Gone(button)' in menu class."));
    EXPECT_THAT(engine.Log(), HasSubstr("Window Init. Table font not found."));
}

TEST_F(ScriptWindowTest, OnlyDisplayEventOutlivesAScriptError) {
    AllowScriptError();
    Start();
    Run(R"(Open("w", {function Tick() { ::Note("Tick"); ::font.GetTextWidth(1); },
                      function DisplayEvent() { ::Note("Display", ::GuiMgr.GetScreenWidth()); }}))");
    engine.RunFrames(2);
    TheDisplayMgr->SetDisplayMode(640, 480, 1, {});
    EXPECT_EQ(TakeNotes(), "[Tick, Display 640]");
}

TEST_F(ScriptWindowTest, AnyEventMayFreeItsWindow) {
    Start(R"(function Doomed(event) {
        local window = Open("w", {[event] = function(...) { Cleanup(); delete ::windows.w; }});
        ::quad <- QuadWidget.New(20, 20);
        quad.SetCallback("Used");
        window.Add(quad);
    })");
    const std::pair<const char*, std::function<void()>> events[] = {
        {"OpenEvent", [] {}},
        {"Tick", [] {}},
        {"KeyDownEvent", [] { TypeText("a"); }},
        {"Used", [] { Click({5, 5}); }},
        {"DisplayEvent", [] { TheDisplayMgr->SetDisplayMode(640, 480, 1, {}); }},
        {"Answer",
         [] {
             Exec(R"(windows.w.MessageBox("", "", "", "", "Answer", null))");
             TapKey(kVirtualKeyEnter);
         }},
    };
    for (const auto& [event, provoke] : events) {
        Run("Doomed(\"" + String(event) + "\")");
        provoke();
        engine.RunFrames(2);
        EXPECT_TRUE(EvalBool("Sq.Null(quad)")) << event;
        EXPECT_EQ(TheGuiInterfaceMgr->GetActiveWindow(), &GetWindow("menu")) << event;
    }
}

TEST_F(ScriptWindowTest, ReloadingAndQuittingReportWhatWasLeft) {
    Start(R"(function Setup() {
        Put(PopupWidget.New(100, 14, 14, font), 10, 10, menu).AddElement("One", menu, false);
        for (local count = 0; count < 3; ++count) Widget.New().Add(Widget.New());
    })");
    const auto openPopupAndBox = [&] {
        MoveMouse({20, 15});
        PressKey(kVirtualKeyLeftButton);
        engine.RunFrames();
        ASSERT_TRUE(TheGuiInterfaceMgr->GetPopup());
        Run(R"(menu.MessageBox("Left open", "", "", "", "Answer", menu))");
    };
    openPopupAndBox();
    TheGame->RequestReload();
    engine.RunFrames(2);
    ReleaseKey(kVirtualKeyLeftButton);
    engine.RunFrames(2);
    EXPECT_FALSE(TheGuiInterfaceMgr->GetPopup());
    openPopupAndBox();
    engine.Stop();
    EXPECT_EQ(CountOf(engine.Log(), "Undeleted Window menu."), 2);
    EXPECT_EQ(CountOf(engine.Log(), "Pending Gui Widget found."), 6);
}

} // namespace
} // namespace C4::test
