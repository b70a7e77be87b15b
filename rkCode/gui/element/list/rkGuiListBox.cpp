#include "rkCode/gui/element/list/rkGuiListBox.h"

#include "rkCode/gui/rkGuiMath.h"

namespace C4 {
namespace {

float GetRowsHeight(float itemHeight, float spacing, int rows) {
    return (itemHeight + spacing) * static_cast<float>(rows);
}

/// Reads the item out of one of the links that a list box keeps, for searches.
constexpr auto kItemOf = &Link<GuiListBoxItem>::Get;

} // namespace

GuiListBoxItem::~GuiListBoxItem() {
    if (listBox_) {
        listBox_->RemoveItem(this);
    }
}

GuiListBoxBase::GuiListBoxBase(float width, float height, float scrollBarHeight)
    : GuiElement(GuiElementType::kPlain, width, height), scrollBar_(scrollBarHeight, 1) {
    scrollBar_.SetElementPosition({width - GuiScrollBar::kWidth, 0.0f});
    scrollBar_.SetTriggerProc([this](GuiElement&) { SetFirstIndex(scrollBar_.GetValue()); });
    AppendChild(&scrollBar_);
    AppendChild(&shownItems_);
    AppendChild(&parkedItems_);
    parkedItems_.Hide();
}

int GuiListBoxBase::IndexOf(const GuiListBoxItem* item) const {
    return Holds(item) ? static_cast<int>(std::ranges::find(items_, item, kItemOf) - items_.begin()) : kNoItem;
}

bool GuiListBoxBase::Insert(GuiListBoxItem* item, GuiListBoxItem* before) {
    if (!item || item->Contains(this)) {
        return false;
    }
    if (item == before) {
        return true;
    }
    if (item->listBox_) {
        item->listBox_->RemoveItem(item);
    }
    items_.emplace(before ? std::ranges::find(items_, before, kItemOf) : items_.end(), item);
    item->listBox_ = this;
    Park(*item);
    HandleItemsChanged();
    return true;
}

bool GuiListBoxBase::InsertAfter(GuiListBoxItem* item, GuiListBoxItem* after) {
    return Holds(after) && (item == after || Insert(item, GetItem(IndexOf(after) + 1)));
}

void GuiListBoxBase::Park(GuiElement& item) {
    parkedItems_.AppendChild(&item);
    item.Hide();
}

void GuiListBoxBase::Release(GuiListBoxItem& item) {
    item.listBox_ = nullptr;
    item.ReleaseFocus();
    item.Detach();
}

bool GuiListBoxBase::RemoveItem(GuiListBoxItem* item) {
    if (!Holds(item)) {
        return false;
    }
    if (item == firstItem_) {
        firstItem_ = GetItem(IndexOf(item) - 1);
    }
    std::erase(items_, item);
    Release(*item);
    HandleItemsChanged();
    return true;
}

void GuiListBoxBase::RemoveAll() {
    for (GuiListBoxItem* item : items_) {
        Release(*item);
    }
    items_.clear();
    firstItem_ = nullptr;
    HandleItemsChanged();
}

void GuiListBoxBase::SetFirstItem(GuiListBoxItem* item) {
    if (Holds(item)) {
        firstItem_ = item;
        HandleItemsChanged();
    }
}

void GuiListBoxBase::UpdateScrollBar(int shownCount) {
    const int lastFirst = ClampFirstRow(GetItemCount(), GetItemCount(), shownCount);
    const int first = ClampToRange(GetFirstIndex(), lastFirst);
    firstItem_ = GetItem(first);
    if (lastFirst == 0) {
        scrollBar_.Disable();
    } else {
        scrollBar_.Enable();
        scrollBar_.SetMaximum(lastFirst);
    }
    scrollBar_.SetValue(first);
}

void GuiListBoxBase::ShowItems(int count) {
    const auto rest = std::span(items_).subspan(std::max(GetFirstIndex(), 0));
    const auto shown = rest.first(std::min<size_t>(std::max(count, 0), rest.size()));
    for (GuiElement& item : shownItems_.GetSubnodes()) {
        if (std::ranges::find(shown, &item, kItemOf) == shown.end()) {
            Park(item);
        }
    }
    for (GuiListBoxItem* item : shown) {
        shownItems_.AppendChild(item);
        item->Show();
    }
}

void GuiListBoxBase::Show() {
    GuiElement::Show();
    parkedItems_.Hide();
    HandleItemsChanged();
}

GuiListBox::GuiListBox(int width, int itemHeight, int spacing, int visibleRows)
    : GuiListBoxBase(static_cast<float>(width), 0.0f, 0.0f), itemHeight_(static_cast<float>(itemHeight)),
      spacing_(static_cast<float>(spacing)), visibleRows_(visibleRows) {
    GuiElement::SetElementSize(GetWidth(), GetRowsHeight(itemHeight_, spacing_, visibleRows_));
    SetSpacing(spacing);
}

void GuiListBox::SetSpacing(int spacing) {
    spacing_ = static_cast<float>(spacing);
    GetScrollBar().SetElementSize(0.0f, GetRowsHeight(itemHeight_, spacing_, visibleRows_) + spacing_);
    // Else the bar would still be picked over its old length while it shows the new one.
    GetScrollBar().PropagateFlags();
    Layout();
}

void GuiListBox::Layout() {
    UpdateScrollBar(visibleRows_);
    const int first = GetFirstIndex();
    for (int row = 0; row < visibleRows_ && GetItem(first + row); ++row) {
        GetItem(first + row)->SetElementPosition({0.0f, GetRowsHeight(itemHeight_, spacing_, row) + spacing_});
    }
    ShowItems(visibleRows_);
}

GuiListBox2::GuiListBox2(int width, int height, int spacing)
    : GuiListBoxBase(static_cast<float>(width), static_cast<float>(height), static_cast<float>(height)),
      spacing_(static_cast<float>(spacing)) {}

void GuiListBox2::SetSpacing(int spacing) {
    spacing_ = static_cast<float>(spacing);
    layoutDirty_ = true;
}

void GuiListBox2::SetScrollBarVisible(bool visible) {
    scrollBarVisible_ = visible;
    GetScrollBar().SetStateFlag(kGuiElementHidden, !visible);
}

void GuiListBox2::SetFirstItemIndex(int index) {
    SetFirstIndex(index);
    layoutDirty_ = true;
}

void GuiListBox2::Show() {
    GuiListBoxBase::Show();
    SetScrollBarVisible(scrollBarVisible_);
}

void GuiListBox2::SetElementSize(float width, float height) {
    GuiListBoxBase::SetElementSize(width, height);
    GetScrollBar().SetElementSize(0.0f, height);
    GetScrollBar().SetElementPosition({width - GuiScrollBar::kWidth, 0.0f});
    layoutDirty_ = true;
}

void GuiListBox2::RenderTree(RenderList& list) {
    if (std::exchange(layoutDirty_, false)) {
        Layout();
        GetRootNode()->Update();
    }
    GuiListBoxBase::RenderTree(list);
}

void GuiListBox2::Layout() {
    firstShownIndex_ = GetFirstIndex();
    shownCount_ = 0;
    float y = spacing_;
    while (auto* item = static_cast<GuiListBoxItem2*>(GetItem(firstShownIndex_ + shownCount_))) {
        if (y + item->rowHeight >= GetHeight()) {
            break;
        }
        item->SetElementPosition({item->leftOffset, y});
        y += item->rowHeight + spacing_;
        ++shownCount_;
    }
    UpdateScrollBar(shownCount_);
    ShowItems(shownCount_);
}

} // namespace C4
