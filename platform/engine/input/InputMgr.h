#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/input/InputEvent.h"
#include "platform/os/VirtualKey.h"

#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <variant>

namespace C4 {

class SystemInput;
class Variable;

class InputMgr;
extern InputMgr* TheInputMgr;

/// What the devices and the desktop report, before it becomes events.
namespace raw {
/// A key or a mouse button. A held key goes down again for each repeat.
struct Key {
    int virtualKey;
    bool down;
};
/// The Latin-1 character typed by the key that went down last.
struct Character {
    unsigned char code;
};
struct MoveTo {
    Point point; ///< Display pixels.
};
struct MoveBy {
    Point offset;
};
struct Wheel {
    int notches;
};
struct Focus {
    bool gained;
};
struct CloseWindow {};
} // namespace raw

using RawInput =
    std::variant<raw::Key, raw::Character, raw::MoveTo, raw::MoveBy, raw::Wheel, raw::Focus, raw::CloseWindow>;

/// Says who the input is meant for. Events reach the handlers in either mode.
enum class InputMode { kInterface = 0, kGame = 7 };

enum class MouseFlag : unsigned { kInverted = 1, kSmooth = 2 };

/// Turns raw input into keyboard and mouse events: first for the installed handlers, then for the engine's interface.
class InputMgr : public Singleton<InputMgr> {
public:
    InputMgr();
    ~InputMgr();

    void InstallKeyboardEventHandler(KeyboardEventHandler& handler);
    void InstallMouseEventHandler(MouseEventHandler& handler);

    /// The callback slot: it is called when the user closes the window. While it is empty, the engine just quits.
    const std::function<void()>& GetQuitCallback() const { return quitCallback_; }
    void SetQuitCallback(std::function<void()> callback) { quitCallback_ = std::move(callback); }

    InputMode GetInputMode() const { return mode_; }
    void SetInputMode(InputMode mode) { mode_ = mode; }

    /// The variables "sensitivity", "invertMouse" and "smoothMouse". They are for the game to apply.
    int GetMouseSensitivity() const;
    Flags<MouseFlag> GetMouseFlags() const;

    /// See os::IsKeyDown.
    bool IsKeyDown(int virtualKey) const;
    /// In display pixels.
    Point GetCursorPosition() const { return cursor_; }
    /// The same, but while the engine's windows have freed a captured cursor it stays where the game last set it.
    Point GetGameCursorPosition() const { return parkedCursor_.value_or(cursor_); }
    /// See os::SetCursorPos.
    void SetCursorPosition(Point position);

    /// Queues input for the next frame, as the devices do.
    void Post(const RawInput& input) { queue_.push_back(input); }
    /// Once in a frame: polls the devices and delivers all that is queued.
    void InputTask();

private:
    void Handle(raw::Key key);
    void Handle(raw::Character character);
    void Handle(raw::MoveTo move) { cursor_ = move.point; }
    void Handle(raw::MoveBy move) { cursor_ += move.offset; }
    void Handle(raw::Wheel wheel);
    void Handle(raw::Focus focus);
    void Handle(raw::CloseWindow);

    void SetKeyState(int virtualKey, bool down);
    void HandleButton(EventType type, bool down);
    void HandleKeyDown(int virtualKey);
    void DeliverMove();
    void Deliver(EventType type, int keyCode);
    void Deliver(const MouseEvent& event);

    Variable* sensitivity_;
    Variable* invertMouse_;
    Variable* smoothMouse_;
    InputMode mode_ = InputMode::kInterface;
    std::function<void()> quitCallback_;
    List<KeyboardEventHandler> keyboardHandlers_;
    List<MouseEventHandler> mouseHandlers_;

    std::unique_ptr<SystemInput> system_; ///< Null without a window.
    Array<RawInput> queue_;

    std::bitset<kVirtualKeyCount> held_;
    std::bitset<kVirtualKeyCount> tapped_; ///< Went down in this frame.
    bool delivering_ = false;
    /// The key code with which each held key went down, so that it comes up with the same one; 0 for none.
    std::array<unsigned char, kVirtualKeyCount> keyCodes_{};
    int lastKeyDown_ = 0;

    Point cursor_{0, 0};
    std::optional<Point> parkedCursor_;
    Point deliveredCursor_{0, 0};
    bool moveDelivered_ = false;
    bool cursorWasSet_ = false;
};

} // namespace C4
