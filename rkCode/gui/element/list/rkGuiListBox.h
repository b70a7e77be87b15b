#pragma once

#include "rkCode/gui/element/control/rkGuiScrollBar.h"

namespace C4 {

class GuiListBoxBase;

/// A row of a list box; its children are its content. It leaves its list box when it dies.
class GuiListBoxItem : public GuiElement {
public:
    GuiListBoxItem() = default;
    ~GuiListBoxItem() override;

    /// Null while it is in none.
    GuiListBoxBase* GetListBox() const;

private:
    friend class GuiListBoxBase;

    Link<GuiListBoxBase> listBox_;
};

/// What list boxes share: items in order, which stay their maker's, the first one that shows, and a scroll bar.
class GuiListBoxBase : public GuiElement {
public:
    static constexpr int kNoItem = -1;

    /// These take the item out of any list box that it is in. False, and no change, for a null item, a reference item
    /// that is not in this box, or an item that holds this box.
    bool Append(GuiListBoxItem* item) { return Insert(item, nullptr); }
    bool InsertBefore(GuiListBoxItem* item, GuiListBoxItem* before) { return Holds(before) && Insert(item, before); }
    bool InsertAfter(GuiListBoxItem* item, GuiListBoxItem* after);
    /// False for an item that is not in this box.
    bool RemoveItem(GuiListBoxItem* item);
    void RemoveAll();

    int GetItemCount() const { return static_cast<int>(items_.size()); }
    /// Null when there is no such item.
    GuiListBoxItem* GetItem(int index) const { return index >= 0 && index < GetItemCount() ? items_[index] : nullptr; }
    int IndexOf(const GuiListBoxItem* item) const;

    /// Null, and `kNoItem`, in an empty box. The setters ignore an item that is not in the box.
    GuiListBoxItem* GetFirstItem() const { return firstItem_ ? firstItem_.Get() : GetItem(0); }
    int GetFirstIndex() const { return IndexOf(GetFirstItem()); }
    void SetFirstItem(GuiListBoxItem* item);
    void SetFirstIndex(int index) { SetFirstItem(GetItem(index)); }

    void Show() override;

protected:
    GuiListBoxBase(float width, float height, float scrollBarHeight);

    /// The items, or the first of them that shows, have changed.
    virtual void HandleItemsChanged() = 0;

    GuiScrollBar& GetScrollBar() { return scrollBar_; }
    /// Pulls the first item back until `shownCount` items do not run past the end, and sets the scroll bar to match.
    void UpdateScrollBar(int shownCount);
    /// Shows that many items from the first one on, and hides the others.
    void ShowItems(int count);

private:
    bool Holds(const GuiListBoxItem* item) const { return item && item->listBox_ == this; }
    bool Insert(GuiListBoxItem* item, GuiListBoxItem* before);
    void Park(GuiElement& item);
    static void Release(GuiListBoxItem& item);

    Array<Link<GuiListBoxItem>> items_;
    Link<GuiListBoxItem> firstItem_;
    GuiScrollBar scrollBar_;
    /// Each item is a child of one of these. Drawing and picking skip the hidden one whole, however long the list.
    GuiElement shownItems_;
    GuiElement parkedItems_;
};

inline GuiListBoxBase* GuiListBoxItem::GetListBox() const {
    return listBox_;
}

/// Shows a fixed number of rows of one height.
class GuiListBox : public GuiListBoxBase {
public:
    /// `spacing` is the gap above each row.
    GuiListBox(int width, int itemHeight, int spacing, int visibleRows);

    void SetSpacing(int spacing);
    /// Places and shows the items in view, and hides the others. Every change does this by itself.
    void Layout();

private:
    void HandleItemsChanged() override { Layout(); }

    float itemHeight_;
    float spacing_;
    int visibleRows_;
};

/// A row of a `GuiListBox2`.
class GuiListBoxItem2 : public GuiListBoxItem {
public:
    explicit GuiListBoxItem2(int height) : rowHeight(static_cast<float>(height)) {}

    const float rowHeight;
    float leftOffset = 0.0f; ///< Counts from the next layout on.
};

/// Shows as many `GuiListBoxItem2`, each of its own height, as fit. It lays them out only when it is drawn.
class GuiListBox2 : public GuiListBoxBase {
public:
    /// `spacing` is the gap above each row.
    GuiListBox2(int width, int height, int spacing);

    void SetSpacing(int spacing);
    void SetScrollBarVisible(bool visible);

    /// Both are as of the last layout; `kNoItem` and 0 before the first.
    int GetFirstShownIndex() const { return firstShownIndex_; }
    int GetShownCount() const { return shownCount_; }
    /// Lays the items out again even when there is no such item.
    void SetFirstItemIndex(int index);

    void Show() override;
    void SetElementSize(float width, float height) override;
    void RenderTree(RenderList& list) override;

private:
    void HandleItemsChanged() override { layoutDirty_ = true; }
    void Layout();

    float spacing_;
    bool scrollBarVisible_ = true;
    bool layoutDirty_ = true;
    int firstShownIndex_ = kNoItem;
    int shownCount_ = 0;
};

} // namespace C4
