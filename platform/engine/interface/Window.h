#pragma once

#include "platform/engine/interface/Element.h"

#include <string_view>

namespace C4 {

class Font;
class PushButtonElement;

enum class WindowFlag : unsigned {
    kTitle = 0x1,    ///< A title bar above the window's rectangle, by which it is dragged.
    kCloseBox = 0x2, ///< In the title bar.
    kPlain = 0x4,    ///< No frame.
    kNoBackground = 0x8,
    kCenter = 0x10,   ///< Starts in the middle of the display.
    kPassive = 0x100, ///< Leaves the input to the game, even while it is the active window.
};

/// One of the engine's own windows. It shows once it is added to the interface manager, and leaves when destroyed.
class Window : public Element, public ListElement<Window> {
public:
    Window(Vector2D size, std::string_view title, Flags<WindowFlag> flags);

    const String& GetTitle() const { return title_; }
    Flags<WindowFlag> GetWindowFlags() const { return flags_; }

    /// The element that gets the keys, or null.
    Element* GetFocusElement() const { return focus_; }
    void SetFocusElement(Element* element) { focus_ = element; }

    /// What the close box does: destroys a window that the interface manager owns, and hides any other.
    virtual void Close();
    /// Moves the window as far as it takes to have some of its title bar on the display.
    void KeepInReach();

    void HandleMouseEvent(EventType type, Point2D point) override;
    /// Tab moves the focus; other keys go to the focus element.
    bool HandleKeyboardEvent(const KeyboardEvent& event) override;
    /// The wheel turned while this was the active window; up is positive.
    virtual void HandleWheel(int /*notches*/) {}

protected:
    void SetWindowFlags(Flags<WindowFlag> flags) { flags_ = flags; }
    bool TakesMouseAt(Point2D point) const override;
    void Draw(Canvas& canvas, Point2D origin) override;

private:
    float GetTitleHeight() const;
    void MoveFocus(bool backward);

    String title_;
    std::shared_ptr<Font> titleFont_; ///< Null without a title bar.
    Flags<WindowFlag> flags_;
    Link<Element> focus_;
    Point2D grabPoint_{0.0f};
};

/// A centred window with one button, which closes it, as Enter and Escape do.
class Dialog : public Window {
public:
    Dialog(Vector2D size, std::string_view title, std::string_view okayText);

    PushButtonElement& GetOkayButton() const { return okayButton_; }
    bool HandleKeyboardEvent(const KeyboardEvent& event) override;

private:
    PushButtonElement& okayButton_;
};

} // namespace C4
