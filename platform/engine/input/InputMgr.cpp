#include "platform/engine/input/InputMgr.h"

#include "platform/engine/Engine.h"
#include "platform/engine/input/SystemInput.h"
#include "platform/engine/interface/InterfaceMgr.h"
#include "platform/engine/render/DisplayMgr.h"

#include <utility>

namespace C4 {

InputMgr* TheInputMgr = nullptr;

namespace {

/// The keys that type no character but have a key code.
constexpr std::pair<int, int> kControlKeys[] = {
    {kVirtualKeyHome, kKeyHome},     {kVirtualKeyEnd, kKeyEnd},       {kVirtualKeyBackspace, kKeyBackspace},
    {kVirtualKeyTab, kKeyTab},       {kVirtualKeyPageUp, kKeyPageUp}, {kVirtualKeyPageDown, kKeyPageDown},
    {kVirtualKeyEnter, kKeyEnter},   {kVirtualKeyEscape, kKeyEscape}, {kVirtualKeyLeft, kKeyLeft},
    {kVirtualKeyRight, kKeyRight},   {kVirtualKeyUp, kKeyUp},         {kVirtualKeyDown, kKeyDown},
    {kVirtualKeyDelete, kKeyDelete},
};

struct Modifier {
    KeyModifier flag;
    int either;
    int left;
    int right;
};

constexpr Modifier kModifiers[] = {
    {KeyModifier::kShift, kVirtualKeyShift, kVirtualKeyLeftShift, kVirtualKeyRightShift},
    {KeyModifier::kControl, kVirtualKeyControl, kVirtualKeyLeftControl, kVirtualKeyRightControl},
    {KeyModifier::kAlt, kVirtualKeyAlt, kVirtualKeyLeftAlt, kVirtualKeyRightAlt},
};

bool IsVirtualKey(int code) {
    return code > 0 && code < kVirtualKeyCount;
}

} // namespace

InputMgr::InputMgr()
    : Singleton(TheInputMgr), sensitivity_(TheEngine->InitVariable("sensitivity", "10")),
      invertMouse_(TheEngine->InitVariable("invertMouse", "0")),
      smoothMouse_(TheEngine->InitVariable("smoothMouse", "0")) {
    if (TheDisplayMgr->IsOnDesktop()) {
        system_ = std::make_unique<SystemInput>();
    }
}

InputMgr::~InputMgr() = default;

void InputMgr::InstallKeyboardEventHandler(KeyboardEventHandler& handler) {
    keyboardHandlers_.Append(&handler);
}

void InputMgr::InstallMouseEventHandler(MouseEventHandler& handler) {
    mouseHandlers_.Append(&handler);
}

int InputMgr::GetMouseSensitivity() const {
    return sensitivity_->GetIntegerValue();
}

Flags<MouseFlag> InputMgr::GetMouseFlags() const {
    Flags<MouseFlag> flags;
    flags.Set(MouseFlag::kInverted, invertMouse_->GetIntegerValue() != 0);
    flags.Set(MouseFlag::kSmooth, smoothMouse_->GetIntegerValue() != 0);
    return flags;
}

bool InputMgr::IsKeyDown(int virtualKey) const {
    // An event's handler must see the keys as they were at that event, so taps count only afterwards.
    return IsVirtualKey(virtualKey) && (held_[virtualKey] || (tapped_[virtualKey] && !delivering_));
}

void InputMgr::SetCursorPosition(Point position) {
    cursorWasSet_ = true;
    if (TheInterfaceMgr->NeedsSystemCursor()) {
        parkedCursor_ = position;
    } else {
        parkedCursor_.reset();
        cursor_ = position;
    }
}

void InputMgr::InputTask() {
    if (system_) {
        const bool pointerNeeded = TheInterfaceMgr->NeedsSystemCursor();
        system_->SetCaptured(cursorWasSet_ && !pointerNeeded, cursor_);
        system_->ShowPointer(pointerNeeded);
        system_->Poll(queue_);
    }
    if (!std::exchange(cursorWasSet_, false)) {
        parkedCursor_.reset();
    }
    moveDelivered_ = false;
    tapped_.reset();

    delivering_ = true;
    for (size_t i = 0; i < queue_.size(); ++i) { // by index, as a handler may post more
        std::visit([this](auto input) { Handle(input); }, queue_[i]);
    }
    queue_.clear();
    DeliverMove();
    delivering_ = false;
}

void InputMgr::Handle(raw::Key key) {
    if (!IsVirtualKey(key.virtualKey)) {
        lastKeyDown_ = 0;
        return;
    }
    SetKeyState(key.virtualKey, key.down);

    switch (key.virtualKey) {
    case kVirtualKeyLeftButton:
        return HandleButton(key.down ? EventType::kMouseDown : EventType::kMouseUp, key.down);
    case kVirtualKeyRightButton:
        return HandleButton(key.down ? EventType::kRightMouseDown : EventType::kRightMouseUp, key.down);
    case kVirtualKeyMiddleButton:
        return HandleButton(key.down ? EventType::kMiddleMouseDown : EventType::kMiddleMouseUp, key.down);
    default:
        break;
    }
    if (key.down) {
        HandleKeyDown(key.virtualKey);
    } else if (const int keyCode = std::exchange(keyCodes_[key.virtualKey], 0)) {
        Deliver(EventType::kKeyUp, keyCode);
    }
}

void InputMgr::SetKeyState(int virtualKey, bool down) {
    const auto before = held_;
    held_[virtualKey] = down;
    for (const Modifier& modifier : kModifiers) {
        if (virtualKey == modifier.left || virtualKey == modifier.right) {
            held_[modifier.either] = held_[modifier.left] || held_[modifier.right];
        }
    }
    tapped_ |= held_ & ~before;
}

void InputMgr::HandleButton(EventType type, bool down) {
    // A press brings its own position. That saves the frame's one move for the drag that a release ends.
    if (!down) {
        DeliverMove();
    }
    deliveredCursor_ = cursor_;
    Deliver({type, cursor_});
}

void InputMgr::HandleKeyDown(int virtualKey) {
    lastKeyDown_ = virtualKey;
    if (virtualKey >= 'A' && virtualKey <= 'Z' && held_[kVirtualKeyControl] && !held_[kVirtualKeyAlt]) {
        Deliver(EventType::kKeyCommand, virtualKey);
    }
    for (const auto& [controlKey, keyCode] : kControlKeys) {
        if (controlKey == virtualKey) {
            Handle(raw::Character{static_cast<unsigned char>(keyCode)});
        }
    }
}

void InputMgr::Handle(raw::Character character) {
    const bool interfaceHadInput = TheInterfaceMgr->HasInput();
    Deliver(EventType::kKeyDown, character.code);
    // The release of a key that closed the engine's last window is not meant for the game's dialog behind it.
    keyCodes_[lastKeyDown_] = interfaceHadInput && !TheInterfaceMgr->HasInput() ? 0 : character.code;
}

void InputMgr::Handle(raw::Wheel wheel) {
    DeliverMove();
    Deliver({EventType::kMouseWheel, {0, wheel.notches}});
}

void InputMgr::Handle(raw::Focus focus) {
    TheEngine->SetActive(focus.gained);
    // The releases of the keys that are still down will go to another window.
    for (int virtualKey = 1; !focus.gained && virtualKey < kVirtualKeyCount; ++virtualKey) {
        if (held_[virtualKey]) {
            Handle(raw::Key{virtualKey, false});
        }
    }
}

void InputMgr::Handle(raw::CloseWindow) {
    if (const std::function<void()> callback = quitCallback_) {
        callback();
    } else {
        TheEngine->Quit();
    }
}

void InputMgr::DeliverMove() {
    if (!moveDelivered_ && cursor_ != deliveredCursor_) {
        moveDelivered_ = true;
        deliveredCursor_ = cursor_;
        Deliver({EventType::kMouseMoved, cursor_});
    }
}

void InputMgr::Deliver(EventType type, int keyCode) {
    KeyboardEvent event{type, keyCode, {}};
    for (const Modifier& modifier : kModifiers) {
        event.modifiers.Set(modifier.flag, held_[modifier.either]);
    }

    // A window that a handler opens must not also get the key that opened it.
    const Link<Window> target = TheInterfaceMgr->GetActiveWindow();
    for (KeyboardEventHandler& handler : keyboardHandlers_) {
        handler.handle(event);
    }
    TheInterfaceMgr->HandleKeyboardEvent(target, event);
}

void InputMgr::Deliver(const MouseEvent& event) {
    for (MouseEventHandler& handler : mouseHandlers_) {
        handler.handle(event);
    }
    TheInterfaceMgr->HandleMouseEvent(event);
}

} // namespace C4
