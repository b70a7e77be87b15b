#pragma once

#include "rkCode/gui/element/rkGuiScrollBar.h"

namespace C4 {

class GuiListBoxBase;

/// A row of a list box; its children are its content. It leaves its list box when it dies.
class GuiListBoxItem : public GuiElement {
public:
    GuiListBoxItem() = default;
    ~GuiListBoxItem() override;

    /// Null while it is in none.
    GuiListBoxBase* GetListBox() const { return listBox_; }

private:
    friend class GuiListBoxBase;

    GuiListBoxBase* listBox_ = nullptr;
};

/// What list boxes share: items in order, which stay their maker's, the first one that shows, and a scroll bar.
class GuiListBoxBase : public GuiElement {
public:
    static constexpr int kNoItem = -1;

    ~GuiListBoxBase() override;

    /// These take the item out of any list box that it is in. False, and no change, for a null item, a reference item
    /// that is not in this box, or an item that holds this box.
    bool Append(GuiListBoxItem* item) { return Insert(item, nullptr); }
    bool InsertBefore(GuiListBoxItem* item, GuiListBoxItem* before) { return Holds(before) && Insert(item, before); }
    /// False for an item that is not in this box.
    bool RemoveItem(GuiListBoxItem* item);
    void RemoveAll();

    int GetItemCount() const { return static_cast<int>(items_.size()); }
    /// Null when there is no such item.
    GuiListBoxItem* GetItem(int index) const { return index >= 0 && index < GetItemCount() ? items_[index] : nullptr; }
    int IndexOf(const GuiListBoxItem* item) const;

    /// Null, and `kNoItem`, in an empty box. The setters ignore an item that is not in the box.
    GuiListBoxItem* GetFirstItem() const { return firstItem_ ? firstItem_ : GetItem(0); }
    int GetFirstIndex() const { return IndexOf(GetFirstItem()); }
    void SetFirstItem(GuiListBoxItem* item);
    void SetFirstIndex(int index) { SetFirstItem(GetItem(index)); }

protected:
    GuiListBoxBase(float width, float height, float scrollBarHeight);

    /// The items, or the first of them that shows, have changed.
    virtual void HandleItemsChanged() = 0;

    GuiScrollBar& GetScrollBar() { return scrollBar_; }
    /// Pulls the first item back until `shownCount` items do not run past the end, and sets the scroll bar to match.
    void UpdateScrollBar(int shownCount);

private:
    bool Holds(const GuiListBoxItem* item) const { return item && item->listBox_ == this; }
    bool Insert(GuiListBoxItem* item, GuiListBoxItem* before);

    Array<GuiListBoxItem*> items_;
    GuiListBoxItem* firstItem_ = nullptr;
    GuiScrollBar scrollBar_;
};

/// Shows a fixed number of rows of one height.
class GuiListBox : public GuiListBoxBase {
public:
    /// `spacing` is the gap above each row.
    GuiListBox(int width, int itemHeight, int spacing, int visibleRows);

    void SetSpacing(int spacing);
    /// Places and shows the items in view, and hides the others. Every change does this by itself.
    void Layout();

    void Show() override;

private:
    void HandleItemsChanged() override { Layout(); }

    float itemHeight_;
    float spacing_;
    int visibleRows_;
};

} // namespace C4
