#pragma once

#include "rkCode/gui/element/control/rkGuiScrollBar.h"
#include "rkCode/gui/element/rkGuiText.h"

#include <array>

namespace C4 {

/// A row of a `GuiSortedList`. Derive from it to attach data.
class GuiSortedListItem {
public:
    /// Keeps the first 63 characters.
    explicit GuiSortedListItem(std::string_view text);
    virtual ~GuiSortedListItem() = default;

    const String& GetText() const { return text_; }

private:
    String text_;
};

/// A column of texts, in the order in which they were added, of which ten show whatever the list's height. It triggers
/// when the user selects one.
class GuiSortedList : public GuiDrawElement {
public:
    static constexpr int kLineCount = 10;
    static constexpr int kNoItem = -1;

    GuiSortedList(float width, float height, float lineHeight, const std::shared_ptr<Font>& font);

    void AddItem(std::unique_ptr<GuiSortedListItem> item);
    /// Hands the item back; null when it is not in this list.
    std::unique_ptr<GuiSortedListItem> RemoveItem(const GuiSortedListItem* item);
    void RemoveAllItems();
    int GetItemCount() const { return static_cast<int>(items_.size()); }

    int GetSelection() const { return selection_; }
    GuiSortedListItem* GetSelectedItem() const { return selection_ != kNoItem ? items_[selection_].get() : nullptr; }
    /// Scrolls the item into view, and does not trigger. An index past the end stands for the last item.
    void SelectItem(int index);
    int GetFirstVisibleItem() const { return scrollBar_.GetValue(); }

    GuiPart TestPickPoint(Point2D point) const override;
    void HandleMouseEvent(EventType type, GuiPart part, Point2D point) override;
    bool HandleKeyboardEvent(const KeyboardEvent& event) override;

private:
    void ScrollTo(int first);
    void HandleItemsChanged();
    /// Home and End.
    void JumpTo(int index);
    void Build() override;

    Array<std::unique_ptr<GuiSortedListItem>> items_;
    float lineHeight_;
    int selection_ = kNoItem;
    GuiListScrollBar scrollBar_;
    std::array<GuiText, kLineCount> lines_;
};

} // namespace C4
