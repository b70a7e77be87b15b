#include "platform/engine/interface/InterfaceMgr.h"
#include "platform/engine/interface/MenuBar.h"
#include "platform/engine/sound/SoundMgr.h"
#include "rkCode/entity/rkPositionData.h"
#include "tests/widget/WidgetTest.h"

namespace C4::test {
namespace {

TEST_F(WidgetTest, AClickCallsTheWidgetsFunctionWithItsData) {
    Start();
    for (const char* widget : {R"(ButtonWidget.New("Button", font, 80, 24))", R"(TextButtonWidget.New("Button", font))",
                               R"(CheckBoxWidget.New("Button", font))", R"(RadioButtonWidget.New("Button", font))",
                               "QuadWidget.New(20, 20)", R"(ImageWidget.New("Red", false))"}) {
        Run("group <- Put(Widget.New(), 100, 100); group.Add(Put(" + String(widget) + ", 10, 10, 7))");
        ClickAt({118, 118});
        Run("group.Disable()");
        ClickAt({118, 118});
        Run("group.Enable(); group.Hide()");
        ClickAt({118, 118});
        EXPECT_EQ(TakeNotes(), "[Used 7]") << widget;
    }
}

TEST_F(WidgetTest, AWidgetIsClickedWhereItIsNowDrawn) {
    Start();
    Run(R"(quad <- Put(QuadWidget.New(10, 10), 0, 0, "quad"); text <- Put(TextButtonWidget.New("a", font), 0, 100, "text"))");
    Run(R"(quad.SetSize(80, 10); text.SetText("a much longer label"))");
    ClickAt({60, 5});
    ClickAt({60, 105});
    EXPECT_EQ(TakeNotes(), "[Used quad, Used text]");
}

TEST_F(WidgetTest, CheckBoxesAndRadioButtonsKeepTheirState) {
    Start();
    Run(R"(boxes <- [Put(CheckBoxWidget.New("Check", font), 30, 0), Put(RadioButtonWidget.New("One", font), 30, 30),
                     Put(RadioButtonWidget.New("Two", font), 30, 60)];
           boxes[0].SetChecked("yes"); boxes[1].SetChecked(true);)");
    EXPECT_EQ(Eval("boxes.map(@(box) box.GetChecked())"), "[true, true, false]");
    ClickAt({20, 10});
    ClickAt({20, 68});
    EXPECT_EQ(Eval("boxes.map(@(box) box.GetChecked())"), "[false, false, true]");
}

TEST_F(WidgetTest, RangesFollowTheMouse) {
    Start();
    Run(R"(slider <- Put(SliderWidget.New(50, 5, "Volume", font), 0, 0, "slider");
           slider.SetWidth(108); slider.SetMaxValue(100);
           bar <- Put(ScrollBarWidget.New(50, 10), 200, 0, "bar");
           bar.SetHeight(200); bar.SetMaxValue(50); bar.SetValue(1); bar.SetScrollSize(2); bar.SetPageSize(10);)");
    ClickAt({74, EvalInt("font.GetHeight()") + 6});
    ClickAt({205, 195});
    ClickAt({205, 170});
    EXPECT_EQ(TakeNotes(), "[Used slider, Used bar, Used bar]");
    EXPECT_EQ(Eval("[slider.GetValue(), bar.GetValue(), bar.GetMaxValue()]"), "[70, 13, 50]");
}

TEST_F(WidgetTest, APopupGivesTheChosenItemsData) {
    Start();
    Run(R"(popup <- Put(PopupWidget.New(100, 14, 20, font), 50, 50, "popup"); popup.AddElement("Low", 1, false);)");
    EXPECT_EQ(Eval("popup.GetSelectedData()"), "null");
    Run(R"(popup.AddElement("High", [2], false))");
    ClickAt({60, 55});
    ClickAt({60, 80});
    EXPECT_EQ(TakeNotes(), "[Used popup]");
    EXPECT_EQ(Eval("[popup.GetSelectedData(), popup.GetText()]"), "[[2], High]");
    EXPECT_EQ(Eval(R"((popup.AddElement("Most", 3, true), popup.GetSelectedData()))"), "3");
}

TEST_F(WidgetTest, AnEditBoxTakesTyping) {
    Start();
    Run(R"(edit <- Put(EditableWidget.New("a long name", font, 20, 14, 6), 50, 50, "edit");
           edit.SetPeddingSize(10.0); edit.SetBackgroundColor(0.0, 0.0, 1.0, 1.0);)");
    EXPECT_EQ(Eval("edit.GetText()"), "a long");
    EXPECT_EQ(PixelAt({43, 43}), kBlue);
    ClickAt({55, 55});
    Exec("edit.SetSelection(1, 6)");
    Type("b");
    EXPECT_EQ(TakeNotes(), "[Used edit]");
    EXPECT_EQ(Eval("edit.GetText()"), "ab");
    Exec("edit.SelectAll()");
    Type("wwwwwwww");
    EXPECT_EQ(Eval("edit.GetText()"), "wwwwww");
}

TEST_F(WidgetTest, ALogKeepsAndShowsItsNewestLines) {
    Start();
    Run(R"(log <- Put(MultiTextWidget.New(200, 4, 6, font), 0, 0);
           for (local line = 1; line <= 8; ++line) log.AddLine("" + line);)");
    const String state = "[log.GetLineCount(), log.GetMaxLineCount(), log.GetFirstLine()]";
    EXPECT_EQ(Eval(state), "[6, 6, 2]");
    EXPECT_THAT(Eval("log.GetText()"), testing::StartsWith("[INIT][LEFT]3\n"));
    ClickAt({190, 5});
    EXPECT_EQ(Eval(state), "[6, 6, 1]");
    EXPECT_EQ(Eval("(log.RemoveAll(), log.GetFirstLine())"), "0");

    Run(R"(log = Put(MultiTextWidget.New(-5, -1, -1, null), 0, 0); log.AddLine("lost"))");
    EXPECT_EQ(Eval("log.GetText()"), "");
}

TEST_F(WidgetTest, ShapesAreDrawnAsTheScriptSays) {
    Start();
    Run(R"(local quad = Put(QuadWidget.New(40, 10), 0, 0); quad.SetColor(1.0, 0.0, 0.0);
           quad.SetRotation(90.0, 10, 10, 100, 0);
           local border = Put(BorderWidget.New(20, 20, 1), 200, 10); border.SetColor(0.0, 1.0, 0.0); border.SetThickness(5);
           local bar = Put(ProgressBarWidget.New(100, 10, 4), 300, 0); bar.SetColor(0.0, 0.0, 1.0, 1.0); bar.SetValue(1);
           image <- Put(ImageWidget.New("White", true), 500, 0); image.SetSize(50, 50);)");
    EXPECT_EQ(CountPixels(CaptureFrame(), {110, 0, 120, 40}, kRed), 400);
    EXPECT_EQ(PixelAt({196, 20}), kGreen);
    EXPECT_EQ(PixelAt({210, 20}), kBlack);
    EXPECT_GT(PixelAt({320, 5}).blue, PixelAt({320, 5}).red + 100);
    EXPECT_LT(PixelAt({330, 5}).blue, PixelAt({330, 5}).red + 100);

    EXPECT_EQ(Eval(R"([image.SetImage("Green", false), image.GetWidth(), image.GetImageWidth()])"), "[true, 50, 16]");
    engine.RunFrames();
    EXPECT_EQ(PixelAt({545, 45}), kGreen);
    EXPECT_EQ(Eval(R"([image.SetImage("Nothing", true), image.GetHeight() == image.GetImageHeight()])"),
              "[false, true]");
}

TEST_F(WidgetTest, WidgetsMoveBetweenParentsButFormNoCycles) {
    Start();
    Run(R"(a <- Put(Widget.New(), 100, 0); b <- Put(Widget.New(), 200, 0); quad <- QuadWidget.New(10, 10);
           a.Add(quad); b.Add(quad); quad.Add(b); b.Add(b); b.Add(null); b.Remove(null);)");
    EXPECT_EQ(PixelAt({105, 5}), kBlack);
    EXPECT_EQ(PixelAt({205, 5}), kWhite);
    Run("a.Remove(quad)");
    EXPECT_EQ(PixelAt({205, 5}), kBlack);
    EXPECT_EQ(Eval("[a.Equals(a), a.Equals(b), a.Equals(null), b.GetXPos()]"), "[true, false, false, 200]");
}

TEST_F(WidgetTest, MisuseIsAScriptErrorAndExtremesAreHarmless) {
    Start();
    Exec(R"(text <- Put(TextWidget.New("one two", font), 0, 0); list <- Put(ListBoxWidget.New(1, 1, 1, 1), 0, 0))");
    for (const char* call : {"text.SetAlpha(1)", "GuiMgr.GetFittingWidth(10.0)", "menu.Add(font)",
                             "list.Insert(ListBoxItemWidget2.New(1, null))"}) {
        EXPECT_EQ(ErrorOf(call), kIncorrectArgument) << call;
    }
    EXPECT_EQ(ErrorOf(R"(TextWidget.SetText.call(list, ""))"), kInvalidInstance);
    EXPECT_EQ(ErrorOf("ListBoxWidget2().GetItemCount()"), kInvalidInstance);
    EXPECT_EQ(ErrorOf("Window()"), kInvalidConstructor);

    Run(R"(foreach (n in [0x7FFFFFFF, -0x80000000, 0]) {
        foreach (widget in [ButtonWidget.New("x", null, n, n), EditableWidget.New("x", null, n, n, n),
                            PopupWidget.New(n, n, n, null), SliderWidget.New(n, n, "x", font), ScrollBarWidget.New(n, n),
                            MultiTextWidget.New(n, n, n, font), ProgressBarWidget.New(n, n, n),
                            ListBoxWidget.New(n, n, n, n), ListBoxWidget2.New(n, n, n)]) {
            Put(widget, n, n).GetXPos();
            widget.GetHeight();
        }
    })");
    ClickAt({0, 0});
    Wheel({0, 0}, -1);
}

TEST_F(WidgetTest, TheManagersServices) {
    engine.data.Write("Beep.wav", MakeWav(100));
    Start();
    MoveMouse({12, 34});
    engine.RunFrames();
    EXPECT_EQ(Eval("[GuiMgr.GetMouseX(), GuiMgr.GetMouseY(), GuiMgr.GetScreenHeight(), GuiMgr.GetDeltaTime()]"),
              "[12, 34, 600, 20]");
    EXPECT_EQ(Eval(R"(["Ab", "", "\xE9"].map(@(text) GuiMgr.Key(text)))"), "[65, 0, -23]");
    EXPECT_EQ(Eval(R"(GuiMgr.GetFont("Nothing").GetTextWidth("x"))"), "0");
    EXPECT_EQ(Eval(R"([GuiMgr.GetScreenPosX(null, ""), GuiMgr.GetEntityAtPosition(1, 1)])"), "[0, null]");

    EXPECT_TRUE(EvalBool("(GuiMgr.EnableMouseDelta(), GuiMgr.MouseDeltaActive())"));
    Run("delete input");
    EXPECT_EQ(Eval("[GuiMgr.EnableMouseDelta(), GuiMgr.MouseDeltaActive(), GuiMgr.GetMouseDeltaX()]"),
              "[null, false, 0]");

    Exec("GuiMgr.ShowMenuBar(true)");
    EXPECT_TRUE(TheInterfaceMgr->GetMenuBar()->IsVisible());

    Run(R"(GuiMgr.PlaySound("Beep"); GuiMgr.SetNormalColor(0.0, 1.0, 0.0, 1.0);
           Put(TextButtonWidget.New("HHH", GuiMgr.GetFont("font/Times20")), 100, 100);)");
    EXPECT_GT(CountPixels(CaptureFrame(), {100, 100, 150, 130}, kGreen, 40), 0);
    EXPECT_EQ(TheSoundMgr->GetPlayingSoundCount(), 1);
    Exec(R"(ViewportWidget.New("", 1, 1).Hide())");
    EXPECT_EQ(TheSoundMgr->GetPlayingSoundCount(), 0);
}

TEST_F(WidgetTest, DirectionAnglesRunClockwiseFromUp) {
    Start();
    const ScriptCallback angleOf(EvalObject("{function Angle(shot) { ::angle <- GuiMgr.GetDirectionAngle(shot); }}"),
                                 "Angle");
    const std::pair<Vector3D, float> cases[] = {
        {{0, 0, 0}, 0.0f}, {{-1e-9f, 0, 1}, 0.0f}, {{2, 5, 0}, 90.0f}, {{0, 0, -1}, 180.0f}, {{-1, 0, 0}, 270.0f}};
    for (const auto& [direction, degrees] : cases) {
        angleOf.Call(PositionData{.impact = direction + K::z_unit, .start = K::z_unit});
        EXPECT_NEAR(EvalFloat("angle"), degrees, 0.001f);
    }
}

} // namespace
} // namespace C4::test
