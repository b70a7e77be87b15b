#include "rkCode/gui/element/list/rkGuiSortedList.h"

#include "platform/engine/base/Text.h"
#include "rkCode/gui/rkGuiMath.h"

namespace C4 {
namespace {

constexpr size_t kItemTextLength = 63;
constexpr int kPageStep = GuiSortedList::kLineCount - 1;
constexpr float kTextInset = 2.0f;
constexpr float kFocusRingGap = 3.0f;
constexpr float kFocusRingThickness = 2.0f;

} // namespace

GuiSortedListItem::GuiSortedListItem(std::string_view text) : text_(Text::CopyText(text, kItemTextLength)) {}

GuiSortedList::GuiSortedList(float width, float height, float lineHeight, const std::shared_ptr<Font>& font)
    : GuiDrawElement(GuiElementType::kList, width, height), lineHeight_(lineHeight), scrollBar_(height) {
    GuiDrawElement::SetElementState({kGuiElementFocusable, kGuiElementWheel});
    scrollBar_.SetElementPosition({width - GuiScrollBar::kWidth, 0.0f});
    scrollBar_.SetPageStep(kPageStep);
    scrollBar_.SetTriggerProc([this](GuiElement&) { Rebuild(); });
    AppendChild(&scrollBar_);

    for (int row = 0; row < kLineCount; ++row) {
        GuiText& line = lines_[row];
        line.SetFont(font);
        line.SetTextFlags({kGuiTextPlain, kGuiTextClip});
        line.SetTextOrigin({kTextInset, 0.0f});
        line.SetElementPosition({0.0f, static_cast<float>(row) * lineHeight});
        AppendChild(&line);
    }
}

void GuiSortedList::AddItem(std::unique_ptr<GuiSortedListItem> item) {
    items_.push_back(std::move(item));
    HandleItemsChanged();
}

std::unique_ptr<GuiSortedListItem> GuiSortedList::RemoveItem(const GuiSortedListItem* item) {
    const auto found = std::ranges::find(items_, item, &std::unique_ptr<GuiSortedListItem>::get);
    if (found == items_.end()) {
        return nullptr;
    }
    if (const auto index = found - items_.begin(); index <= selection_) {
        selection_ = index == selection_ ? kNoItem : selection_ - 1;
    }
    std::unique_ptr<GuiSortedListItem> removed = std::move(*found);
    items_.erase(found);
    HandleItemsChanged();
    return removed;
}

void GuiSortedList::RemoveAllItems() {
    selection_ = kNoItem;
    items_.clear();
    HandleItemsChanged();
}

void GuiSortedList::HandleItemsChanged() {
    scrollBar_.SetRange(std::max(GetItemCount() - kLineCount, 0));
    Rebuild();
}

void GuiSortedList::ScrollTo(int first) {
    scrollBar_.SetValue(ClampFirstRow(first, GetItemCount(), kLineCount));
    Rebuild();
}

void GuiSortedList::SelectItem(int index) {
    index = std::clamp(index, kNoItem, GetItemCount() - 1);
    if (std::exchange(selection_, index) == index) {
        return;
    }
    const int row = index - GetFirstVisibleItem();
    if (index != kNoItem && (row < 0 || row >= kLineCount)) {
        ScrollTo(index - kLineCount / 2);
    }
    Rebuild();
}

GuiPart GuiSortedList::TestPickPoint(Point2D point) const {
    return point.x < GetWidth() - GuiScrollBar::kWidth + 1.0f ? GuiPart::kList : GuiPart::kNone;
}

void GuiSortedList::HandleMouseEvent(EventType type, GuiPart, Point2D point) {
    if (type == EventType::kMouseWheel) {
        ScrollTo(GetFirstVisibleItem() - static_cast<int>(point.y));
    } else if (type == EventType::kMouseDown) {
        const int index = GetFirstVisibleItem() + TruncateToRange(DivideOrZero(point.y, lineHeight_), GetItemCount());
        if (index < GetItemCount()) {
            selection_ = index;
            Rebuild();
            Trigger();
        }
    }
}

bool GuiSortedList::HandleKeyboardEvent(const KeyboardEvent& event) {
    if (event.type != EventType::kKeyDown) {
        return false;
    }
    const int last = GetItemCount() - 1;
    switch (event.keyCode) {
    case kKeyUp:
        SelectItem(selection_ == kNoItem ? last : std::max(selection_ - 1, 0));
        Trigger();
        return true;
    case kKeyDown:
        SelectItem(selection_ + 1);
        Trigger();
        return true;
    case kKeyPageUp:
        ScrollTo(GetFirstVisibleItem() - kPageStep);
        break;
    case kKeyPageDown:
        ScrollTo(GetFirstVisibleItem() + kPageStep);
        break;
    case kKeyHome:
        JumpTo(0);
        break;
    case kKeyEnd:
        JumpTo(last);
        break;
    default:
        break;
    }
    return false;
}

void GuiSortedList::JumpTo(int index) {
    ScrollTo(index);
    if (!items_.empty() && selection_ != index) {
        SelectItem(index);
        Trigger();
    }
}

void GuiSortedList::Build() {
    const float width = GetWidth() - GuiScrollBar::kWidth;
    if (HasState(kGuiElementFocused)) {
        GetMesh().AddOutline(GetBounds().Grown(kFocusRingGap), kFocusRingThickness, kGuiBlack);
    }
    GetMesh().AddQuad({0.0f, 0.0f, width, GetHeight()});

    for (int row = 0; row < kLineCount; ++row) {
        const int index = GetFirstVisibleItem() + row;
        lines_[row].SetText(index < GetItemCount() ? std::string_view(items_[index]->GetText()) : std::string_view());
        lines_[row].SetElementSize(width, 0.0f);
        if (index == selection_) {
            GetMesh().AddQuad(GuiRect{0.0f, 0.0f, width, lineHeight_}.Moved(lines_[row].GetElementPosition()),
                              GuiSkin::Get().GetColor(kGuiColorHilite));
        }
    }
}

} // namespace C4
