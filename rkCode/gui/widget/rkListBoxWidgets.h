#pragma once

#include "rkCode/gui/element/list/rkGuiListBox.h"
#include "rkCode/gui/widget/rkWidget.h"

namespace C4 {

/// What the items of both list boxes share: a script value, and leaving their list when they are moved or deleted.
class ListItemWidget : public WidgetFor<GuiListBoxItem> {
public:
    const SquirrelObject& GetData() const { return data_; }

protected:
    /// An item's element, which leads back to its widget without a search through the list.
    template <class Element>
    struct Row : Element {
        using Element::Element;

        ListItemWidget* widget = nullptr;
    };

    template <class Element>
    ListItemWidget(std::unique_ptr<Row<Element>> row, SquirrelObject data)
        : WidgetFor(std::move(row)), data_(std::move(data)) {
        static_cast<Row<Element>&>(GetElement()).widget = this;
    }

private:
    void PrepareToLeave() override;

    SquirrelObject data_;
};

class ListBoxItemWidget : public ListItemWidget {
public:
    explicit ListBoxItemWidget(SquirrelObject data);

    /// The widget of a `ListBoxWidget`'s row; null for null.
    static ListBoxItemWidget* Of(const GuiListBoxItem* row);
};

class ListBoxItemWidget2 : public ListItemWidget {
public:
    ListBoxItemWidget2(int height, SquirrelObject data);

    /// The widget of a `ListBoxWidget2`'s row; null for null.
    static ListBoxItemWidget2* Of(const GuiListBoxItem* row);
    /// Destroys the item, wherever it is. Null does nothing.
    static void Delete(ListBoxItemWidget2* item);

    void SetLeftOffset(int offset);
};

/// What both list boxes share. An item in the list is a child of the widget. Null items do nothing.
class ListWidget : public WidgetFor<GuiListBoxBase> {
public:
    ~ListWidget() override;

    /// These take the item from wherever it was. Beside a reference that is not in this list it ends up pending.
    void Insert(ListItemWidget* item);
    void InsertBefore(ListItemWidget* item, const ListItemWidget* reference);
    void InsertAfter(ListItemWidget* item, const ListItemWidget* reference);
    /// Makes an item of this list pending.
    void RemoveItem(ListItemWidget* item);
    void SetFirstItem(const ListItemWidget* item);

protected:
    using WidgetFor::WidgetFor;

private:
    bool CanTake(const ListItemWidget* item) const { return item && !item->Holds(*this); }
    void FinishInsert(ListItemWidget& item, bool inserted);
};

/// Shows a fixed number of rows of one height.
class ListBoxWidget : public WidgetFor<GuiListBox, ListWidget> {
public:
    ListBoxWidget(int width, int itemHeight, int spacing, int visibleRows);

    ListBoxItemWidget* GetFirstShownItem() const { return ListBoxItemWidget::Of(GetElement().GetFirstItem()); }

private:
    void HandleWheel(int delta) override;
};

/// Shows as many items, each of its own height, as fit.
class ListBoxWidget2 : public WidgetFor<GuiListBox2, ListWidget> {
public:
    ListBoxWidget2(int width, int height, int spacing);

    /// Null when there is no such item.
    ListBoxItemWidget2* GetItem(int index) const { return ListBoxItemWidget2::Of(GetElement().GetItem(index)); }
    ListBoxItemWidget2* GetLastItem() const { return GetItem(GetElement().GetItemCount() - 1); }
    ListBoxItemWidget2* GetPrevItem(const ListBoxItemWidget2* item) const { return GetNeighbor(item, -1); }
    ListBoxItemWidget2* GetNextItem(const ListBoxItemWidget2* item) const { return GetNeighbor(item, 1); }

    void DeleteAll();

private:
    ListBoxItemWidget2* GetNeighbor(const ListBoxItemWidget2* item, int step) const;
    void HandleWheel(int delta) override;
};

} // namespace C4
