#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/resource/StringTable.h"
#include "rkCode/gui/element/rkGuiElement.h"
#include "rkCode/gui/rkGuiCursor.h"
#include "rkCode/gui/rkGuiSkin.h"
#include "rkCode/gui/rkGuiTooltip.h"

namespace C4 {

class GuiInterface;

enum class GuiEvent { kGuiEventElementAdded = 13, kGuiEventElementRemoved = 14, kGuiEventWindowStateChanged = 15 };
using enum GuiEvent;

/// The keys that a menu's shortcuts name, by their identifier in the engine's string table.
enum class GuiMenuKey : Type {
    kControl = FourCC("CTRL"),
    kControlShift = FourCC("CTSH"),
    kLeft = FourCC("LEFT"),
    kRight = FourCC("RGHT"),
    kUp = FourCC("UP  "),
    kDown = FourCC("DOWN"),
};

/// What lies under a point; the element is null when nothing does.
struct GuiPick {
    GuiElement* element = nullptr;
    GuiPart part = GuiPart::kNone;
};

/// The root of the game's GUI: it routes the engine's input to the elements, runs their tasks and draws them.
///
/// From back to front there are the elements that are no windows, which take no input, then the windows, the open
/// popup and the cursor. Of all these the manager owns only the last two.
class GuiInterfaceMgr : public Singleton<GuiInterfaceMgr> {
public:
    GuiInterfaceMgr();
    ~GuiInterfaceMgr();

    /// Once in a frame each.
    void InterfaceTask();
    void Render();

    /// A window that is neither hidden nor disabled becomes the active one.
    void AddElement(GuiElement* element);
    /// Deleting an element does this too.
    void RemoveElement(GuiElement* element);

    GuiWindow* GetActiveWindow() const;
    /// Brings the window to the front; if it has a sub-window, that becomes active in its place. Null is allowed.
    void SetActiveWindow(GuiWindow* window);
    /// Activates the frontmost window that is neither hidden nor disabled, or none.
    void SelectActiveWindow();
    void BringToFront(GuiWindow* window);
    /// Whether a window is open that is not passive.
    bool HasInputWindow() const;

    /// The popup replaces any other, and takes all input until it closes. With `track`, the press that opened it goes
    /// on there.
    void OpenPopup(std::unique_ptr<GuiElement> popup, bool track);
    GuiElement* GetPopup() const { return popup_.get(); }
    /// Stops tracking the element, and deletes it if it is the popup.
    void ForgetElement(const GuiElement* element);

    /// The frontmost element at a point of the display, among those under `root` that have all the required flags.
    static GuiPick PickElement(GuiElement& root, Point2D point, GuiState required = {});

    /// For windows, to tell of their changes.
    void PostEvent(GuiEvent event, const GuiWindow& window);
    /// Runs the task of each child of that type once, whatever the tasks delete or reorder.
    void RunChildTasks(const GuiElement& parent, GuiElementType type);

    /// While this is on, as it is at first, an open window takes the input mode from the game and shows the cursor.
    void SetInputManagement(bool on) { managesInput_ = on; }
    bool IsCursorVisible() const { return cursorVisible_; }
    void SetCursorVisible(bool visible) { cursorVisible_ = visible; }

    /// Within the display.
    Point GetMousePosition() const { return mousePosition_; }
    /// The last move while a button was held on an element.
    Vector2D GetDragDelta() const { return dragDelta_; }
    /// Of the last press.
    bool IsDoubleClick() const { return doubleClick_; }
    Milliseconds GetCaretBlinkTime() const { return caretBlinkTime_; }
    static bool ShiftKeyDown();
    static bool CtrlKeyDown();
    static bool AltKeyDown();
    static Vector2D GetDisplaySize();

    GuiSkin& GetSkin() { return skin_; }
    const ColorRGBA& GetColor(GuiColor color) const { return skin_.GetColor(color); }
    std::string_view GetMenuKeyText(GuiMenuKey key) const;

    /// The system's clipboard as it was at the start, until the user copies something.
    const String& GetClipboard() const { return clipboard_; }
    /// Sets the system's clipboard too.
    void SetClipboard(std::string_view text);

private:
    struct Press {
        int64_t time;
        Point position;
    };

    void HandleKeyboardEvent(const KeyboardEvent& event);
    void HandleMouseEvent(const MouseEvent& event);
    void HandleDisplayEvent(const DisplayEvent& event);
    void HandleWheel(int notches);
    void HandleMove(Point2D point);
    void DetectDoubleClick(const MouseEvent& press);
    void HandlePopupPress(EventType type, Point2D point);
    void HandleWindowPress(EventType type, Point2D point);
    void UpdateInputMode();
    void UpdateTooltip();

    GuiSkin skin_;
    GuiCursor cursor_;
    StringTable strings_{"C4/engine"};
    String clipboard_;
    Milliseconds caretBlinkTime_;
    Milliseconds doubleClickTime_;

    GuiElement firstLayer_;
    GuiElement windowLayer_; ///< Its children are the top windows, back to front.
    Link<GuiWindow> activeWindow_;
    std::unique_ptr<GuiElement> popup_;
    Array<Link<GuiInterface>> dueTasks_; ///< A stack that the nested calls of `RunChildTasks` share.

    Link<GuiElement> tracked_; ///< Took the press of the button that is still down.
    GuiPart trackedPart_ = GuiPart::kNone;
    Point mousePosition_{0, 0};
    Vector2D dragDelta_{};
    std::optional<Press> lastPress_; ///< While a second one could make it a double click.
    bool doubleClick_ = false;
    GuiTooltip tooltip_;
    bool managesInput_ = true;
    bool cursorVisible_ = false;

    KeyboardEventHandler keyboardHandler_{[this](const KeyboardEvent& event) { HandleKeyboardEvent(event); }};
    MouseEventHandler mouseHandler_{[this](const MouseEvent& event) { HandleMouseEvent(event); }};
    DisplayEventHandler displayHandler_{[this](const DisplayEvent& event) { HandleDisplayEvent(event); }};
};

extern GuiInterfaceMgr* TheGuiInterfaceMgr;

} // namespace C4
