#pragma once

#include "platform/engine/interface/Window.h"
#include "platform/engine/render/Font.h"

#include <functional>

namespace C4 {

class StringTable;

/// What is held together with the letter of a shortcut.
enum class ShortcutKeys { kControl = 0, kControlShift = 4 };

/// An entry of the Tools menu. It belongs to whoever adds it, and leaves the menu when destroyed.
struct MenuItem : ListElement<MenuItem> {
    /// `key` is a capital letter, or 0 for no shortcut.
    MenuItem(std::string_view itemText, std::function<void()> itemAction, char key = 0,
             ShortcutKeys keys = ShortcutKeys::kControl)
        : text(itemText), action(std::move(itemAction)), shortcutKey(key), shortcutKeys(keys) {}

    String text;
    std::function<void()> action;
    char shortcutKey;
    ShortcutKeys shortcutKeys;
};

/// The bar along the top of the display, with its Tools menu. It starts hidden, and is disabled on a dedicated server.
/// Shortcuts work while it is hidden too.
class MenuBar : public Window {
public:
    explicit MenuBar(const StringTable& strings);

    void AddToolsItem(MenuItem& item);
    /// Runs the item whose shortcut the event is; false when there is none.
    bool HandleShortcut(const KeyboardEvent& event);

    void HandleMouseEvent(EventType type, Point2D point) override;
    bool HandleKeyboardEvent(const KeyboardEvent& event) override;

private:
    bool TakesMouseAt(Point2D point) const override;
    void Draw(Canvas& canvas, Point2D origin) override;

    bool IsOpen() const;
    void SetOpen(bool open);
    /// Closes the menu, and runs the item if there is one.
    void Choose(const MenuItem* item);
    const MenuItem* FindItemAt(Point2D point) const;
    void DrawMenu(Canvas& canvas, Point2D position, Vector2D textOffset) const;

    std::shared_ptr<Font> font_;
    String toolsTitle_;
    String controlText_;
    String controlShiftText_;
    List<MenuItem> items_;
    MenuItem consoleItem_;
};

} // namespace C4
