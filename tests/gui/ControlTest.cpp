#include "rkCode/gui/element/control/rkGuiSlider.h"
#include "rkCode/gui/element/list/rkGuiPopupMenu.h"
#include "rkCode/gui/element/list/rkGuiSortedList.h"
#include "tests/gui/GuiTest.h"

namespace C4::test {
namespace {

using GuiControlTest = GuiTest;

TEST_F(GuiControlTest, AButtonTriggersOnALeftReleaseInside) {
    auto& button = Add<GuiButton>({120, 120}, "OK", font);
    const Point inside(130, 125);
    Press(inside);
    EXPECT_TRUE(button.HasState(kGuiElementHilited));
    Move({185, 125});
    EXPECT_FALSE(button.HasState(kGuiElementHilited));
    Release({185, 125});
    Drag(inside, {140, 125}, kVirtualKeyRightButton);
    Press(inside);
    Click(inside, kVirtualKeyMiddleButton);
    Release(inside);
    EXPECT_FALSE(button.HasState(kGuiElementHilited));
    EXPECT_EQ(TakeTriggers(), 0);

    Drag(inside, {184, 125});
    EXPECT_EQ(TakeTriggers(), 1);

    Press(inside);
    elements.clear();
    Release(inside);
    EXPECT_EQ(TakeTriggers(), 0);
}

TEST_F(GuiControlTest, AClickableQuadTriggersOnAReleaseAnywhere) {
    Add<GuiClickQuad>({0, 0}, 10, 10);
    Drag({5, 5}, {300, 300});
    EXPECT_EQ(TakeTriggers(), 1);
}

TEST_F(GuiControlTest, CheckBoxesToggleAndRadioButtonsExclude) {
    auto& check = Add<GuiCheckBox>({100, 0}, "check", font);
    check.SetValue(GuiCheckBox::kMixed);
    ClickAt({90, 10});
    EXPECT_EQ(check.GetValue(), 1);
    ClickAt({110, 10});
    EXPECT_EQ(check.GetValue(), 0);

    auto& first = Add<GuiRadioButton>({100, 50}, "first", font);
    auto& second = Add<GuiRadioButton>({100, 70}, "second", font);
    auto& nested = Add<GuiRadioButton>({0, 90}, "nested", font);
    check.AppendChild(&nested);
    first.SetChecked(true);
    nested.SetChecked(true);
    ClickAt({90, 75});
    ClickAt({90, 75});
    EXPECT_FALSE(first.IsChecked());
    EXPECT_TRUE(second.IsChecked());
    EXPECT_TRUE(nested.IsChecked());
    EXPECT_EQ(TakeTriggers(), 4);
}

TEST_F(GuiControlTest, AScrollBarRepeatsWhileTheMouseStaysOnItsArrow) {
    auto& bar = Add<GuiScrollBar>({0, 0}, 148, 10);
    Press({8, 140});
    Wait(140);
    EXPECT_EQ(bar.GetValue(), 1);
    Wait(10);
    EXPECT_EQ(bar.GetValue(), 2);

    Move({30, 140});
    Wait(200);
    EXPECT_EQ(bar.GetValue(), 2);
    Move({8, 140});
    Wait(500);
    EXPECT_EQ(bar.GetValue(), 10);
    EXPECT_EQ(TakeTriggers(), 10);
}

TEST_F(GuiControlTest, AScrollBarPagesAndDrags) {
    auto& bar = Add<GuiScrollBar>({0, 0}, 148, 10);
    bar.SetPageStep(5);
    ClickAt({8, 100});
    EXPECT_EQ(bar.GetIndicatorPosition(), 67);
    Drag({8, 70}, {8, 20}, kVirtualKeyRightButton);
    EXPECT_EQ(bar.GetValue(), 5);
    Press({8, 70});
    Move({300, 0});
    EXPECT_EQ(bar.GetValue(), 0);
    Release({300, 500});
    EXPECT_EQ(bar.GetValue(), 10);

    bar.SetMaximum(0);
    TakeTriggers();
    ClickAt({8, 140});
    EXPECT_EQ(bar.GetValue(), 0);
    EXPECT_EQ(TakeTriggers(), 0);
}

TEST_F(GuiControlTest, ASliderJumpsOnItsBarAndDragsByItsIndicator) {
    auto& slider = Add<GuiSlider>({0, 50}, 300, 200);
    Drag({152, 52}, {250, 52});
    EXPECT_EQ(slider.GetValue(), 101);
    Drag({156, 58}, {700, 0});
    EXPECT_EQ(slider.GetValue(), 200);
    EXPECT_EQ(TakeTriggers(), 2);

    const size_t withIndicator = Draw(slider).size();
    slider.SetValue(GuiSlider::kNoValue);
    EXPECT_EQ(Draw(slider).size(), withIndicator - 1);
    slider.SetValue(-2);
    EXPECT_EQ(slider.GetValue(), 0);
}

TEST_F(GuiControlTest, RangesWithoutExtentDivideToZero) {
    EXPECT_EQ(GuiSlider(8, 100).GetValueAt(50), 0);
    EXPECT_EQ(GuiSlider(100, 0).GetIndicatorPosition(), 4);
    EXPECT_EQ(GuiScrollBar(100, 0).GetIndicatorPosition(), 17);

    GuiProgressBar progress(100, 10, 0);
    progress.SetValue(15);
    EXPECT_EQ(Draw(progress)[0].area.right, 0);
    progress.SetMaximum(10);
    EXPECT_EQ(Draw(progress)[0].area.right, 100);
}

class GuiPopupTest : public GuiTest {
protected:
    GuiPopupTest() {
        for (const char* text : {"zero", "one", "two", ""}) {
            popup.AddItem(std::make_unique<GuiMenuItem>(text));
        }
        popup.SetSelection(1);
    }

    static GuiElement* List() { return TheGuiInterfaceMgr->GetPopup(); }

    const Point onPopup{110, 106};
    const Point onItem2{110, 117};
    GuiPopupMenu& popup = Add<GuiPopupMenu>({100, 100}, 80, 12, font, 13);
};

TEST_F(GuiPopupTest, ChoosesByClickOrByHolding) {
    ClickAt(onPopup);
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->GetWorldPosition(), Point2D(100, 87));
    ClickAt(onItem2);
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(popup.GetText(), "two");
    EXPECT_EQ(TakeTriggers(), 1);

    ClickAt(onPopup);
    ClickAt(onPopup);
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(TakeTriggers(), 0);

    Press(onPopup);
    Wait(250);
    Release({110, 80});
    EXPECT_EQ(popup.GetSelectedItem()->GetText(), "zero");
}

TEST_F(GuiPopupTest, OpensWithTheSelectedRowUnderThePointer) {
    for (const float rowHeight : {9.0f, 13.0f, 20.0f}) {
        GuiPopupMenu& menu = Add<GuiPopupMenu>({300, 300}, 80, 12, font, rowHeight);
        for (const char* text : {"low", "medium", "high"}) {
            menu.AddItem(std::make_unique<GuiMenuItem>(text));
        }
        menu.SetSelection(2);
        Press({310, 306});
        ASSERT_NE(List(), nullptr);
        EXPECT_EQ(List()->GetWorldPosition(), Point2D(300, 300 - 2 * rowHeight));
        Wait(250);
        Release({310, 306});
        EXPECT_EQ(menu.GetSelection(), 2) << rowHeight;
        EXPECT_EQ(TakeTriggers(), 0) << rowHeight;
        Keys({kVirtualKeyEscape});
        EXPECT_EQ(List(), nullptr);
    }
}

TEST_F(GuiPopupTest, ClosesWithoutChoosing) {
    Add<GuiClickQuad>({400, 400}, 50, 50);
    const std::function<void()> ways[] = {
        [&] { ClickAt({410, 410}); },       [&] { ClickAt({110, 130}); }, // the separator
        [&] { Keys({kVirtualKeyEscape}); }, [&] { popup.RemoveAllItems(); }, [&] { elements.clear(); },
    };
    for (const auto& close : ways) {
        Press(onPopup);
        ASSERT_NE(List(), nullptr);
        if (popup.GetItemCount() > 0) {
            Release(onPopup);
        }
        close();
        EXPECT_EQ(List(), nullptr);
        EXPECT_EQ(TakeTriggers(), 0);
    }
}

TEST_F(GuiPopupTest, ItsCallbackMayDeleteIt) {
    popup.SetTriggerProc([this](GuiElement&) { elements.clear(); });
    ClickAt(onPopup);
    ClickAt(onItem2);
    EXPECT_TRUE(elements.empty());
    EXPECT_EQ(List(), nullptr);
}

TEST_F(GuiPopupTest, NamesShortcuts) {
    const auto name = [](GuiMenuKey key) { return String(TheGuiInterfaceMgr->GetMenuKeyText(key)); };
    EXPECT_FALSE(name(GuiMenuKey::kUp).empty());
    EXPECT_EQ(GuiMenuItem("a", {}, kKeyUp).GetShortcutText(), name(GuiMenuKey::kControl) + name(GuiMenuKey::kUp));
    EXPECT_EQ(GuiMenuItem("a", GuiMenuItemFlag::kShift, 'S').GetShortcutText(), name(GuiMenuKey::kControlShift) + "S");
    EXPECT_EQ(GuiMenuItem("a", {}, kKeyTab).GetShortcutText(), std::nullopt);
}

class GuiSortedListTest : public GuiTest {
protected:
    GuiSortedListTest() {
        for (int index = 0; index < 25; ++index) {
            auto item = std::make_unique<GuiSortedListItem>(std::to_string(index));
            items.push_back(item.get());
            list.AddItem(std::move(item));
        }
    }

    /// The selection and the first visible item.
    std::pair<int, int> View() const { return {list.GetSelection(), list.GetFirstVisibleItem()}; }

    GuiSortedList& list = Add<GuiSortedList>({0, 0}, 150, 170, 15, font);
    Array<GuiSortedListItem*> items;
};

TEST_F(GuiSortedListTest, FollowsMouseAndKeys) {
    ClickAt({10, 140});
    const struct {
        int key;
        std::pair<int, int> view;
    } steps[] = {
        {kVirtualKeyDown, {10, 5}},   {kVirtualKeyEnd, {24, 15}}, {kVirtualKeyDown, {24, 15}},
        {kVirtualKeyPageUp, {24, 6}}, {kVirtualKeyHome, {0, 0}},  {kVirtualKeyUp, {0, 0}},
    };
    for (const auto& [key, view] : steps) {
        Keys({key});
        EXPECT_EQ(View(), view) << key;
    }
    EXPECT_EQ(TakeTriggers(), 6);

    Wheel({10, 10}, -3);
    ClickAt({142, 165});
    ClickAt({10, 20});
    EXPECT_EQ(View(), std::pair(5, 4));
}

TEST_F(GuiSortedListTest, RemovalsKeepTheSelectionAndTheRange) {
    list.SelectItem(99);
    list.RemoveItem(items[0]);
    EXPECT_EQ(list.GetSelectedItem(), items[24]);
    list.RemoveItem(items[24]);
    EXPECT_EQ(View(), std::pair(-1, 13));

    list.RemoveAllItems();
    ClickAt({10, 10});
    EXPECT_EQ(View(), std::pair(-1, 0));
    EXPECT_EQ(TakeTriggers(), 0);
}

} // namespace
} // namespace C4::test
