#include "rkCode/gui/element/rkGuiListBox.h"

#include "rkCode/gui/rkGuiMath.h"

namespace C4 {
namespace {

float GetRowsHeight(float itemHeight, float spacing, int rows) {
    return (itemHeight + spacing) * static_cast<float>(rows);
}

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
}

GuiListBoxBase::~GuiListBoxBase() {
    for (GuiListBoxItem* item : items_) {
        item->listBox_ = nullptr;
    }
}

int GuiListBoxBase::IndexOf(const GuiListBoxItem* item) const {
    return Holds(item) ? static_cast<int>(std::ranges::find(items_, item) - items_.begin()) : kNoItem;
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
    items_.insert(std::ranges::find(items_, before), item);
    item->listBox_ = this;
    AppendChild(item);
    HandleItemsChanged();
    return true;
}

bool GuiListBoxBase::RemoveItem(GuiListBoxItem* item) {
    if (!Holds(item)) {
        return false;
    }
    if (item == firstItem_) {
        firstItem_ = GetItem(IndexOf(item) - 1);
    }
    std::erase(items_, item);
    item->listBox_ = nullptr;
    item->Detach();
    HandleItemsChanged();
    return true;
}

void GuiListBoxBase::RemoveAll() {
    for (GuiListBoxItem* item : items_) {
        item->listBox_ = nullptr;
        item->Detach();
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

GuiListBox::GuiListBox(int width, int itemHeight, int spacing, int visibleRows)
    : GuiListBoxBase(static_cast<float>(width), 0.0f, 0.0f), itemHeight_(static_cast<float>(itemHeight)),
      spacing_(static_cast<float>(spacing)), visibleRows_(visibleRows) {
    GuiElement::SetElementSize(GetWidth(), GetRowsHeight(itemHeight_, spacing_, visibleRows_));
    SetSpacing(spacing);
}

void GuiListBox::SetSpacing(int spacing) {
    spacing_ = static_cast<float>(spacing);
    GetScrollBar().SetElementSize(0.0f, GetRowsHeight(itemHeight_, spacing_, visibleRows_) + spacing_);
    Layout();
}

void GuiListBox::Show() {
    GuiElement::Show();
    Layout();
}

void GuiListBox::Layout() {
    UpdateScrollBar(visibleRows_);
    const int first = GetFirstIndex();
    for (int index = 0; index < GetItemCount(); ++index) {
        GuiListBoxItem& item = *GetItem(index);
        if (const int row = index - first; row >= 0 && row < visibleRows_) {
            item.SetElementPosition({0.0f, GetRowsHeight(itemHeight_, spacing_, row) + spacing_});
            item.Show();
        } else {
            item.Hide();
        }
    }
}

} // namespace C4
