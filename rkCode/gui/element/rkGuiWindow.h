#pragma once

#include "rkCode/gui/element/control/rkGuiButtons.h"
#include "rkCode/gui/element/rkGuiShapes.h"

namespace C4 {

/// A panel with a task of its own.
class GuiInterface : public GuiElement {
public:
    explicit GuiInterface(GuiElementType type = GuiElementType::kInterface) : GuiElement(type) {}

    /// Deletes the element. One that has an owner overrides this.
    virtual void Close() { delete this; }
    /// Every frame, for the windows and for the panels that were added to the manager; also while they are hidden.
    virtual void InterfaceTask() {}
};

/// A window's title bar and border, around the outside of its rectangle.
class GuiWindowFrame : public GuiDrawElement {
public:
    GuiWindowFrame();

    std::optional<GuiRect> CalculatePickBox() const override;
    GuiPart TestPickPoint(Point2D point) const override;
    void HandleMouseEvent(EventType type, GuiPart part, Point2D point) override;

private:
    void Build() override;

    Point2D grabPoint_{};
};

/// The grip at a window's bottom-right corner.
class GuiWindowResizer : public GuiDrawElement {
public:
    GuiWindowResizer() : GuiDrawElement(GuiElementType::kWindowResizer) {}

    std::optional<GuiRect> CalculatePickBox() const override;
    GuiPart TestPickPoint(Point2D point) const override;
    void HandleMouseEvent(EventType type, GuiPart part, Point2D point) override;

private:
    void Build() override;

    std::optional<Vector2D> sizeLessMouse_; ///< While the left button is held.
};

enum class GuiWindowFlag {
    kGuiWindowTitle = 0x1,
    kGuiWindowCloseBox = 0x2, ///< Only together with a title.
    kGuiWindowPlain = 0x4,    ///< No frame, title, close box or resizer.
    kGuiWindowNoBackground = 0x8,
    kGuiWindowCenter = 0x10,
    kGuiWindowFullScreen = 0x20,
    kGuiWindowResizable = 0x40,
    kGuiWindowEvenSize = 0x80,   ///< Resizing rounds down to even numbers.
    kGuiWindowPassive = 0x100,   ///< Leaves the input to the game.
    kGuiWindowSubwindow = 0x200, ///< Set by `AddSubwindow`.
};
using enum GuiWindowFlag;

/// A movable panel with a keyboard focus. Give it to `GuiInterfaceMgr::AddElement` or to another window's
/// `AddSubwindow`; it leaves the manager when it dies. Its rectangle is the area inside the frame.
class GuiWindow : public GuiInterface {
public:
    GuiWindow(float width, float height, std::string_view title, Flags<GuiWindowFlag> flags);
    ~GuiWindow() override;

    Flags<GuiWindowFlag> GetWindowFlags() const { return flags_; }
    /// True from the start of the destructor.
    bool IsDying() const { return dying_; }

    /// The sub-window takes the activation from this window for as long as it lives: until it is closed, or this
    /// window dies.
    void AddSubwindow(std::unique_ptr<GuiWindow> subwindow);
    /// Passes over one that is hidden while this window shows.
    GuiWindow* GetFirstSubwindow() const;

    /// Moves the window, but not its sub-windows, and not so far that its title bar would be out of reach.
    void DragBy(Vector2D delta);

    GuiElement* GetFocusElement() const { return focus_; }
    /// Null is allowed.
    void SetFocusElement(GuiElement* element);
    void FocusNext() { MoveFocus(true); }
    void FocusPrevious() { MoveFocus(false); }

    /// Hears the triggers of the elements in it that have no callback of their own.
    virtual void HandleElementTrigger(GuiElement& /*element*/) {}

    void Show() override;
    void Hide() override;
    void Enable() override;
    void Disable() override;
    void Activate() override;
    void Deactivate() override;
    void SetElementSize(float width, float height) override;
    bool HandleKeyboardEvent(const KeyboardEvent& event) override;
    /// The focus element's task and those of the sub-windows, any of which may delete this window.
    void InterfaceTask() override;

private:
    void Place(Vector2D size);
    void AddDecorations(std::string_view title);
    void MoveFocus(bool forward);
    void PostStateChange();

    Flags<GuiWindowFlag> flags_;
    bool dying_ = false;
    Link<GuiElement> focus_;
    GuiWindowFrame frame_;
    GuiText title_;
    GuiQuad background_;
    GuiIconButton closeBox_;
    GuiWindowResizer resizer_;
};

} // namespace C4
