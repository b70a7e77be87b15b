#include "rkCode/gui/widget/rkListBoxWidgets.h"

namespace C4 {

void ListItemWidget::PrepareToLeave() {
    if (GuiListBoxBase* box = GetElement().GetListBox()) {
        box->RemoveItem(&GetElement());
    }
}

ListBoxItemWidget::ListBoxItemWidget(SquirrelObject data)
    : ListItemWidget(std::make_unique<Row<GuiListBoxItem>>(), std::move(data)) {}

ListBoxItemWidget* ListBoxItemWidget::Of(const GuiListBoxItem* row) {
    return row ? static_cast<ListBoxItemWidget*>(static_cast<const Row<GuiListBoxItem>*>(row)->widget) : nullptr;
}

ListBoxItemWidget2::ListBoxItemWidget2(int height, SquirrelObject data)
    : ListItemWidget(std::make_unique<Row<GuiListBoxItem2>>(height), std::move(data)) {}

ListBoxItemWidget2* ListBoxItemWidget2::Of(const GuiListBoxItem* row) {
    return row ? static_cast<ListBoxItemWidget2*>(static_cast<const Row<GuiListBoxItem2>*>(row)->widget) : nullptr;
}

void ListBoxItemWidget2::Delete(ListBoxItemWidget2* item) {
    if (item) {
        item->Destroy();
    }
}

void ListBoxItemWidget2::SetLeftOffset(int offset) {
    static_cast<GuiListBoxItem2&>(GetElement()).leftOffset = static_cast<float>(offset);
}

ListWidget::~ListWidget() {
    GetElement().RemoveAll(); // At once, or each dying item would lay out the rest.
}

void ListWidget::Insert(ListItemWidget* item) {
    if (CanTake(item)) {
        FinishInsert(*item, GetElement().Append(&item->GetElement()));
    }
}

void ListWidget::InsertBefore(ListItemWidget* item, const ListItemWidget* reference) {
    if (CanTake(item) && reference && reference != item) {
        FinishInsert(*item, GetElement().InsertBefore(&item->GetElement(), &reference->GetElement()));
    }
}

void ListWidget::InsertAfter(ListItemWidget* item, const ListItemWidget* reference) {
    if (CanTake(item) && reference && reference != item) {
        FinishInsert(*item, GetElement().InsertAfter(&item->GetElement(), &reference->GetElement()));
    }
}

void ListWidget::FinishInsert(ListItemWidget& item, bool inserted) {
    if (inserted) {
        TakeOver(item);
    } else {
        Remove(&item);
    }
}

void ListWidget::RemoveItem(ListItemWidget* item) {
    if (item && item->GetElement().GetListBox() == &GetElement()) {
        Remove(item);
    }
}

void ListWidget::SetFirstItem(const ListItemWidget* item) {
    if (item) {
        GetElement().SetFirstItem(&item->GetElement());
    }
}

ListBoxWidget::ListBoxWidget(int width, int itemHeight, int spacing, int visibleRows)
    : WidgetFor<GuiListBox, ListWidget>(std::make_unique<GuiListBox>(width, itemHeight, spacing, visibleRows)) {}

void ListBoxWidget::HandleWheel(int delta) {
    GetElement().SetFirstIndex(GetElement().GetFirstIndex() + (delta < 0 ? 1 : -1));
}

ListBoxWidget2::ListBoxWidget2(int width, int height, int spacing)
    : WidgetFor<GuiListBox2, ListWidget>(std::make_unique<GuiListBox2>(width, height, spacing)) {}

ListBoxItemWidget2* ListBoxWidget2::GetNeighbor(const ListBoxItemWidget2* item, int step) const {
    const int index = item ? GetElement().IndexOf(&item->GetElement()) : GuiListBox2::kNoItem;
    return index != GuiListBox2::kNoItem ? GetItem(index + step) : nullptr;
}

void ListBoxWidget2::DeleteAll() {
    Array<Link<Widget>> items;
    items.reserve(GetElement().GetItemCount());
    while (Widget* item = GetItem(static_cast<int>(items.size()))) {
        items.emplace_back(item);
    }
    GetElement().RemoveAll();
    // An item's data may be all that keeps this list's window alive.
    for (Widget* item : items) {
        if (item) {
            item->Destroy();
        }
    }
}

void ListBoxWidget2::HandleWheel(int delta) {
    GuiListBox2& box = GetElement();
    const int first = box.GetFirstShownIndex();
    box.SetFirstItemIndex(delta < 0 ? std::min(first + 1, box.GetItemCount() - box.GetShownCount())
                                    : std::max(first - 1, 0));
}

} // namespace C4
