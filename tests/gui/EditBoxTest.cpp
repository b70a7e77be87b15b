#include "platform/os/WindowServices.h"
#include "rkCode/gui/element/control/rkGuiEditBox.h"
#include "tests/gui/GuiTest.h"

namespace C4::test {
namespace {

constexpr int kShift = kVirtualKeyShift;
constexpr int kControl = kVirtualKeyControl;

class GuiEditBoxTest : public GuiTest {
protected:
    /// At (100, 100), with the focus.
    void Open(float columns, int maxLength, Flags<GuiEditFlag> flags = {}, std::string_view text = "") {
        const int lines = flags.Has(EditFlagMultiLine) ? 2 : 1;
        box = &Add<GuiEditBox>({100, 100}, font, Columns(columns), LineHeight() * static_cast<float>(lines), maxLength);
        box->SetEditFlags(flags);
        box->SetLineCount(lines);
        window->SetFocusElement(box);
        box->SetText(text);
        engine.RunFrames();
    }

    float LineHeight() const { return font->GetHeight() + font->GetLeading(); }
    Point At(float column, float row = 0) const { return {100 + Columns(column), 102 + row * LineHeight()}; }

    /// The text, with '|' at the caret and '^' at the other end of a selection.
    String Shown() const {
        const GuiEditBuffer& buffer = box->GetBuffer();
        String text = box->GetText();
        text.insert(buffer.GetSelectionEnd(), buffer.GetCaret() == buffer.GetSelectionEnd() ? "|" : "^");
        if (buffer.HasSelection()) {
            text.insert(buffer.GetSelectionStart(), buffer.GetCaret() == buffer.GetSelectionStart() ? "|" : "^");
        }
        return text;
    }

    struct Step {
        std::initializer_list<int> keys;
        std::string_view shown;
        int triggers = 0;
    };

    void Play(std::initializer_list<Step> steps) {
        for (const Step& step : steps) {
            Keys(step.keys);
            EXPECT_EQ(Shown(), step.shown);
            EXPECT_EQ(TakeTriggers(), step.triggers) << step.shown;
        }
    }

    GuiEditBox* box = nullptr;
};

TEST_F(GuiEditBoxTest, TypesCutsAndPastes) {
    Open(20, 10);
    Type("hello world");
    EXPECT_EQ(Shown(), "hello worl|");
    EXPECT_EQ(TakeTriggers(), 11);

    ClickAt(At(2));
    ClickAt(At(2));
    Play({{{kControl, 'X'}, "| worl", 1}, {{kVirtualKeyEnd}, " worl|", 1}, {{kControl, 'V'}, " worlhello|", 1}});
    box->SetSelection(5, 2);
    Type("x");
    EXPECT_EQ(Shown(), " wx|hello");
}

TEST_F(GuiEditBoxTest, KeysMoveAndSelect) {
    Open(20, 10, {}, "abcd");
    Play({
        {{kVirtualKeyBackspace}, "|abcd", 1},
        {{kVirtualKeyRight}, "a|bcd"},
        {{kShift, kVirtualKeyRight}, "a^b|cd"},
        {{kShift, kVirtualKeyLeft}, "a|bcd"},
        {{kShift, kVirtualKeyLeft}, "|a^bcd"},
        {{kVirtualKeyRight}, "a|bcd"},
        {{kVirtualKeyDelete}, "a|cd", 1},
        {{kVirtualKeyDown}, "a|cd"},
        {{kVirtualKeyEnd}, "acd|", 1},
        {{kVirtualKeyBackspace}, "ac|", 1},
        {{kVirtualKeyEnter}, "ac|"},
        {{kVirtualKeyHome}, "|ac", 1},
    });
}

TEST_F(GuiEditBoxTest, VerticalMovesKeepTheirColumnAndScroll) {
    Open(6, 99, EditFlagMultiLine, "abcde fg\nhijkl");
    box->SetSelection(4, 4);
    Play({{{kVirtualKeyDown}, "abcde fg|\nhijkl"}, {{kVirtualKeyDown}, "abcde fg\nhijk|l"}});
    EXPECT_EQ(box->GetFirstLine(), 1);
    Play({
        {{kShift, kVirtualKeyUp}, "abcde fg|\nhijk^l"},
        {{kShift, kVirtualKeyUp}, "abcd|e fg\nhijk^l"},
        {{kShift, kVirtualKeyUp}, "|abcde fg\nhijk^l"},
        {{kVirtualKeyDown}, "abcde fg\nhijk|l"},
        {{kVirtualKeyDown}, "abcde fg\nhijkl|"},
    });
    box->SetSelection(1, 3);
    Play({{{kShift, kVirtualKeyUp}, "|abc^de fg\nhijkl"}});

    Wheel(At(1), -5);
    EXPECT_EQ(box->GetFirstLine(), 1);
    ClickAt(At(1, 1));
    EXPECT_EQ(Shown(), "abcde fg\nh|ijkl");
}

TEST_F(GuiEditBoxTest, FiltersAndLimitsEveryCharacter) {
    Open(4, 10);
    box->SetKeyFilter(GuiEditBox::FloatNumberKeyFilter);
    TheGuiInterfaceMgr->SetClipboard("a-1x.5e7");
    Play({{{kControl, 'V'}, "-1.5|", 1}});
    box->SelectAll();
    Type("z");
    EXPECT_EQ(Shown(), "|-1.5^");
    EXPECT_EQ(TakeTriggers(), 0);

    Open(4, -1, {}, "text");
    Type("a");
    EXPECT_EQ(Shown(), "|");
}

TEST_F(GuiEditBoxTest, ADoubleClickSelectsARunOfWordCharacters) {
    const struct {
        std::string_view text;
        float column;
        std::string_view shown;
    } cases[] = {
        {"a$_9b c", 2, "^a$_9b| c"},
        {"x-yz.w", 3, "x-^yz|.w"},
        {"ab  cd", 3, "ab | cd"},
    };
    for (const auto& [text, column, shown] : cases) {
        Open(20, 20, {}, text);
        Keys({kVirtualKeyEnd}); // No double click with the last case's clicks.
        ClickAt(At(column));
        ClickAt(At(column));
        EXPECT_EQ(Shown(), shown);
    }
}

TEST_F(GuiEditBoxTest, ReadOnlyStillCopies) {
    Open(20, 10, {EditFlagReadOnly, EditFlagSelectOnSet}, "abc");
    Play({{{kVirtualKeyDelete}, "|abc^"}, {{kControl, 'X'}, "|abc^"}, {{kControl, 'V'}, "|abc^"}});
    EXPECT_EQ(TheGuiInterfaceMgr->GetClipboard(), "abc");
}

TEST_F(GuiEditBoxTest, TheMouseSelectsAndScrolls) {
    Open(5, 20, EditFlagOverflow, "0123456789");
    Drag(At(3), At(1));
    EXPECT_EQ(Shown(), "0|12^3456789");
    PressKey(kShift);
    ClickAt(At(4));
    ReleaseKey(kShift);
    EXPECT_EQ(Shown(), "0^123|456789");
    Drag(At(0), At(2), kVirtualKeyRightButton);
    EXPECT_EQ(Shown(), "0^123|456789");

    Press(At(2));
    Move(At(5) + Point(1, 0));
    Wait(500);
    EXPECT_EQ(Shown(), "01^23456789|");
    EXPECT_EQ(box->GetTextOrigin().x, Columns(-5));
}

TEST_F(GuiEditBoxTest, TheCaretBlinksOnlyWithTheFocusAndStaysWhenItGoes) {
    Open(5, 5, {}, "ab");
    const Milliseconds blink = TheGuiInterfaceMgr->GetCaretBlinkTime() + kFrameTime;
    const size_t withCaret = Draw(*box).size();
    Wait(blink);
    EXPECT_EQ(Draw(*box).size(), withCaret - 1);
    Keys({kVirtualKeyLeft});
    EXPECT_EQ(Draw(*box).size(), withCaret);
    Wait(blink);
    window->SetFocusElement(nullptr);
    EXPECT_EQ(Draw(*box).size(), withCaret);
    Wait(blink);
    EXPECT_EQ(Draw(*box).size(), withCaret);

    window->SetFocusElement(box);
    EXPECT_EQ(Shown(), "|ab^");
    window->SetFocusElement(nullptr);
    EXPECT_EQ(Shown(), "|ab");
    EXPECT_EQ(Draw(*box).size(), withCaret);
}

TEST_F(GuiEditBoxTest, ATextThatEndsTheSelectionShowsTheCaretAtOnce) {
    Open(5, 5, {}, "abcd");
    box->SetSelection(2, 4);
    box->SetText("a");
    const size_t afterSet = Draw(*box).size();
    Keys({kVirtualKeyEnd}); // Shows the caret, and changes nothing else.
    EXPECT_EQ(Shown(), "a|");
    EXPECT_EQ(Draw(*box).size(), afterSet);
}

TEST_F(GuiEditBoxTest, ItsCallbackMayDeleteIt) {
    Open(5, 5);
    box->SetTriggerProc([this](GuiElement&) { elements.clear(); });
    Type("ab");
    EXPECT_TRUE(elements.empty());
}

TEST(GuiClipboard, ReachesTheSystemOnlyAtACopy) {
    TestEngine engine;
    engine.MakeClient();
    engine.Start();
    const String longText(2000, 'x');
    os::SetClipboardText(longText);
    EXPECT_EQ(GuiInterfaceMgr().GetClipboard().size(), 1024u);
    EXPECT_EQ(os::GetClipboardText(), longText);
    GuiInterfaceMgr manager;
    manager.SetClipboard("hello");
    EXPECT_EQ(os::GetClipboardText(), "hello");
}

} // namespace
} // namespace C4::test
