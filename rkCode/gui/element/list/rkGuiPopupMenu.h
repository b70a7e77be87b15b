#pragma once

#include "rkCode/gui/element/list/rkGuiMenuList.h"

namespace C4 {

/// A box that shows one of its items and opens a list of them when pressed. It triggers when the user chooses another.
class GuiPopupMenu : public GuiText {
public:
    static constexpr int kNoSelection = -2;

    /// `itemHeight` is that of a row in the open list.
    GuiPopupMenu(float width, float height, std::shared_ptr<Font> font, float itemHeight);
    ~GuiPopupMenu() override;

    void AddItem(std::unique_ptr<GuiMenuItem> item) { items_.push_back(std::move(item)); }
    /// Also closes the list.
    void RemoveAllItems();
    int GetItemCount() const { return static_cast<int>(items_.size()); }

    /// Negative for none.
    int GetSelection() const { return selection_; }
    /// An index past the end stands for the last item. It does not trigger.
    void SetSelection(int index);
    GuiMenuItem* GetSelectedItem() const { return selection_ >= 0 ? items_[selection_].get() : nullptr; }

    std::optional<GuiRect> CalculatePickBox() const override { return GetBoxArea(); }
    GuiPart TestPickPoint(Point2D) const override { return GuiPart::kButton; }
    void HandleMouseEvent(EventType type, GuiPart part, Point2D point) override;
    void Render(RenderList& list) override;

private:
    GuiRect GetBoxArea() const;
    void OpenList();
    void CloseList();
    void HandleMenuTrigger(int selection);
    void Build() override;

    GuiMenuItemList items_;
    float itemHeight_;
    int selection_ = kNoSelection;
    Link<GuiMenuList> list_;
    GuiMesh box_{&GetWorldTransform()};
};

} // namespace C4
