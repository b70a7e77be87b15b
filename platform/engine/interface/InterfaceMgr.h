#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/interface/Canvas.h"
#include "platform/engine/interface/Window.h"

namespace C4 {

class ConsoleWindow;
class MenuBar;

class InterfaceMgr;
extern InterfaceMgr* TheInterfaceMgr;

/// The engine's own windows, drawn over everything else: the console, the menu bar, dialogs and tools.
class InterfaceMgr : public Singleton<InterfaceMgr> {
public:
    InterfaceMgr();
    ~InterfaceMgr();

    /// Adds a window that stays its caller's, in front of the others. It becomes active unless hidden or disabled.
    void AddElement(Window& window);
    /// The same for a window that the manager keeps until it is closed.
    void AddElement(std::unique_ptr<Window> window);
    /// See Window::Close.
    void CloseWindow(Window& window);

    /// The frontmost window that is visible and enabled, a passive one only for lack of another; or null. So hiding,
    /// disabling or destroying a window selects the next by itself.
    Window* GetActiveWindow() const;
    /// Shows the window and brings it to the front.
    void SetActiveWindow(Window* window);
    /// True while there is an active window that is not passive: the game's GUI then leaves the input alone.
    bool HasInput() const;

    MenuBar* GetMenuBar() const { return menuBar_.get(); }
    static bool GetShiftKey();

    /// The game draws a cursor of its own, so this flag shows the system's only for the windows here.
    bool IsCursorVisible() const { return cursorVisible_; }
    void SetCursorVisible(bool visible) { cursorVisible_ = visible; }
    /// A framed window needs the system's cursor whatever the flag says: a player must be able to close a dialog.
    bool NeedsSystemCursor() const;

    /// For the input manager. `target` is the window that was active when the key was struck.
    void HandleKeyboardEvent(Window* target, const KeyboardEvent& event);
    void HandleMouseEvent(const MouseEvent& event);
    void Render();

private:
    void HandlePress(Point2D point);

    List<Window> windows_;  ///< Back to front.
    Link<Element> tracked_; ///< Took the press of the button that is still down.
    bool cursorVisible_ = true;
    Canvas canvas_;
    DisplayEventHandler displayHandler_;
    std::unique_ptr<ConsoleWindow> console_;
    std::unique_ptr<MenuBar> menuBar_;
    Array<std::unique_ptr<Window>> ownedWindows_;
};

} // namespace C4
