#include "rkCode/core/rkInputSystemManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/input/InputMgr.h"
#include "platform/engine/interface/ConsoleWindow.h"
#include "platform/engine/interface/InterfaceMgr.h"
#include "platform/engine/render/DisplayMgr.h"
#include "platform/os/WindowServices.h"
#include "rkCode/core/rkGame.h"
#include "rkCode/gui/rkGuiInterfaceMgr.h"
#include "rkCode/gui/widget/rkGuiMgr.h"

namespace C4 {

InputSystemManager* TheInputSystemManager = nullptr;

namespace {

constexpr int kKeyCodeWheelUp = 10;
constexpr int kKeyCodeWheelDown = 11;
constexpr int kKeyConsole = '#';

void HandleKeyboardEvent(const KeyboardEvent& event) {
    if (event.type != EventType::kKeyDown) {
        return;
    }
    if (event.keyCode == kKeyBackspace && event.modifiers == KeyModifier::kShift) {
        TheGame->RequestReload();
    } else if (event.keyCode == kKeyConsole) {
        TheInterfaceMgr->SetActiveWindow(TheConsoleWindow);
    }
}

void RequestQuit() {
    TheGameSettings->RequestQuit();
}

} // namespace

InputSystemManager::InputSystemManager(std::string_view name)
    : InputSystemManager(name, TheInputSystemManager ? TheInputSystemManager->savedQuitCallback_
                                                     : TheInputMgr->GetQuitCallback()) {}

InputSystemManager::InputSystemManager(std::string_view name, std::function<void()> savedQuitCallback)
    : ScriptObject(name), Singleton(TheInputSystemManager), savedQuitCallback_(std::move(savedQuitCallback)),
      keyboardHandler_(HandleKeyboardEvent),
      mouseHandler_([this](const MouseEvent& event) { HandleMouseEvent(event); }) {
    TheInputMgr->InstallKeyboardEventHandler(keyboardHandler_);
    TheInputMgr->InstallMouseEventHandler(mouseHandler_);
    TheInputMgr->SetQuitCallback(RequestQuit);
}

InputSystemManager::~InputSystemManager() {
    if (TheInputSystemManager == this) {
        TheInputMgr->SetQuitCallback(std::move(savedQuitCallback_));
    }
}

void InputSystemManager::Update() {
    TheInputMgr->SetInputMode(InputMode::kInterface);
    UpdateCursorVisibility();
    wheelUp_ = wheelDown_ = false;
    UpdateMouseDelta();
}

bool InputSystemManager::GetKeyDown(int keyCode) const {
    if (!TheEngine->IsActive()) {
        return false;
    }
    switch (keyCode) {
    case kKeyCodeWheelUp:
        return wheelUp_;
    case kKeyCodeWheelDown:
        return wheelDown_;
    default:
        return keyCode > 0 && os::IsKeyDown(keyCode);
    }
}

void InputSystemManager::HandleMouseEvent(const MouseEvent& event) {
    if (event.type != EventType::kMouseWheel) {
        return;
    }
    const int delta = event.point.y;
    (delta > 0 ? wheelUp_ : wheelDown_) = true;
    TheGuiMgr->RouteWheel(delta);
}

void InputSystemManager::UpdateCursorVisibility() const {
    TheGuiInterfaceMgr->SetCursorVisible(cursorShown_);
    if (!cursorShown_ || TheInterfaceMgr->HasInput()) {
        TheInterfaceMgr->SetCursorVisible(cursorShown_);
    }
}

void InputSystemManager::UpdateMouseDelta() {
    mouseDelta_ = {0, 0};
    if (capture_ == Capture::kOff) {
        return;
    }
    const Point center =
        os::ClientToScreen({TheDisplayMgr->GetDisplayWidth() / 2, TheDisplayMgr->GetDisplayHeight() / 2});
    if (capture_ == Capture::kMeasuring) {
        mouseDelta_ = center - os::GetCursorPos();
    }
    capture_ = Capture::kMeasuring;
    os::SetCursorPos(center);
}

} // namespace C4
