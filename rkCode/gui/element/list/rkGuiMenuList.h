#pragma once

#include "rkCode/gui/element/rkGuiText.h"

namespace C4 {

constexpr size_t kGuiMenuItemTextLength = 63;

enum class GuiMenuItemFlag {
    kDisabled = 1,
    kShift = 4, ///< The shortcut needs Shift as well as Control.
};

/// A row of a menu. One without text is a separator. Derive from it to attach data.
class GuiMenuItem {
public:
    /// The shortcut is only shown; 0 is none.
    explicit GuiMenuItem(std::string_view text, Flags<GuiMenuItemFlag> flags = {}, int shortcutKey = 0);
    virtual ~GuiMenuItem() = default;

    const String& GetText() const { return text_; }
    bool IsSelectable() const { return !text_.empty() && !flags_.Has(GuiMenuItemFlag::kDisabled); }
    /// Nothing for a key that has no name.
    std::optional<String> GetShortcutText() const;

private:
    String text_;
    Flags<GuiMenuItemFlag> flags_;
    int shortcutKey_;
};

using GuiMenuItemList = Array<std::unique_ptr<GuiMenuItem>>;

/// The list that a popup menu opens with `GuiInterfaceMgr::OpenPopup`. It triggers when an item is chosen, and then
/// closes. It keeps no reference to the items.
class GuiMenuList : public GuiDrawElement {
public:
    static constexpr int kNoItem = -1;

    /// It grows wider than `width` when an item needs it.
    GuiMenuList(float width, float itemHeight, const std::shared_ptr<Font>& font, int selection,
                const GuiMenuItemList& items);

    int GetSelection() const { return selection_; }
    void SetSelection(int index);
    /// Deletes the list.
    void Close();

    std::optional<GuiRect> CalculatePickBox() const override { return GetBackgroundArea(); }
    GuiPart TestPickPoint(Point2D) const override { return GuiPart::kMenu; }
    void HandleMouseEvent(EventType type, GuiPart part, Point2D point) override;
    void TrackTask(GuiPart part, Point2D point) override;

private:
    void AddRow(const GuiMenuItem& item, const std::shared_ptr<Font>& font);
    template <typename Element, typename... Arguments>
    Element& AddPart(Point2D position, Arguments&&... arguments);

    GuiRect GetBackgroundArea() const;
    int FindItemAt(Point2D point) const;
    void HandleRelease();
    void Build() override;

    float itemHeight_;
    int selection_;
    int initialItem_; ///< The selection that it opened with, until the mouse has left that.
    Milliseconds heldTime_ = 0;
    Array<bool> selectable_;
    Array<std::unique_ptr<GuiElement>> parts_;
};

} // namespace C4
