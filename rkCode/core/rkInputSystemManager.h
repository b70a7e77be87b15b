#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/input/InputEvent.h"
#include "rkCode/script/rkScriptObject.h"

namespace C4 {

/// Between the engine's input and the scripts: key state, the wheel, the captured mouse, and the two keys that
/// always work (Shift+Backspace reloads the scripts, '#' opens the console). Its script instance owns it.
class InputSystemManager : public ScriptObject, public Singleton<InputSystemManager> {
public:
    explicit InputSystemManager(std::string_view name);
    ~InputSystemManager() override;

    /// Once a frame, after the scripts' own frame code: they see what the previous update measured.
    void Update();

    /// By virtual-key code; 10 and 11 are the wheel's turn up and down since the last update.
    bool GetKeyDown(int keyCode) const;

    /// Holds the cursor in the middle of the window, and measures how far it is moved each frame.
    void EnableMouseDelta() { capture_ = Capture::kPending; }
    void DisableMouseDelta() { capture_ = Capture::kOff; }
    bool IsMouseDeltaActive() const { return capture_ != Capture::kOff; }

    /// In pixels; left and up are positive.
    Point GetMouseDelta() const { return mouseDelta_; }

    void SetCursorShown(bool shown) { cursorShown_ = shown; }

private:
    enum class Capture { kOff, kPending, kMeasuring };

    InputSystemManager(std::string_view name, std::function<void()> savedQuitCallback);

    void HandleMouseEvent(const MouseEvent& event);
    void UpdateCursorVisibility() const;
    void UpdateMouseDelta();

    std::function<void()> savedQuitCallback_; ///< What the engine's slot held before any manager took it.
    KeyboardEventHandler keyboardHandler_;
    MouseEventHandler mouseHandler_;
    Capture capture_ = Capture::kOff;
    Point mouseDelta_{0, 0};
    bool cursorShown_ = true;
    bool wheelUp_ = false;
    bool wheelDown_ = false;
};

extern InputSystemManager* TheInputSystemManager;

/// Registers the script class "InputSystemManager".
void RegisterInputScriptApi();

} // namespace C4
