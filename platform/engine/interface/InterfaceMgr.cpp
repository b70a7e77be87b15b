#include "platform/engine/interface/InterfaceMgr.h"

#include "platform/engine/Engine.h"
#include "platform/engine/input/InputMgr.h"
#include "platform/engine/interface/ConsoleWindow.h"
#include "platform/engine/interface/MenuBar.h"
#include "platform/engine/render/DisplayMgr.h"
#include "platform/engine/render/GraphicsMgr.h"
#include "platform/engine/resource/StringTable.h"
#include "platform/os/WindowServices.h"

#include <utility>

namespace C4 {

InterfaceMgr* TheInterfaceMgr = nullptr;

namespace {

bool IsUsable(const Window& window) {
    return window.IsVisible() && window.IsEnabled();
}

bool IsPassive(const Window& window) {
    return window.GetWindowFlags().Has(WindowFlag::kPassive);
}

void Deliver(Element* element, const MouseEvent& event) {
    if (element) {
        element->HandleMouseEvent(event.type, Point2D(event.point) - element->GetWorldPosition());
    }
}

} // namespace

InterfaceMgr::InterfaceMgr()
    : Singleton(TheInterfaceMgr), displayHandler_([this](const DisplayEvent&) {
          for (Window& window : windows_) {
              window.KeepInReach();
          }
      }) {
    TheDisplayMgr->InstallDisplayEventHandler(displayHandler_);
    const StringTable strings("C4/engine");
    console_ = std::make_unique<ConsoleWindow>(strings);
    menuBar_ = std::make_unique<MenuBar>(strings);
    if (TheEngine->IsDedicated()) {
        menuBar_->Disable();
    }
    AddElement(*menuBar_);
    AddElement(*console_);
}

InterfaceMgr::~InterfaceMgr() = default;

void InterfaceMgr::AddElement(Window& window) {
    windows_.Append(&window);
}

void InterfaceMgr::AddElement(std::unique_ptr<Window> window) {
    AddElement(*ownedWindows_.emplace_back(std::move(window)));
}

void InterfaceMgr::CloseWindow(Window& window) {
    window.Hide();
    std::erase_if(ownedWindows_, [&](const auto& owned) { return owned.get() == &window; });
}

void InterfaceMgr::SetActiveWindow(Window* window) {
    if (window) {
        window->Show();
        windows_.Append(window);
    }
}

Window* InterfaceMgr::GetActiveWindow() const {
    Window* front = nullptr;
    for (Window& window : windows_) {
        if (IsUsable(window) && (!front || IsPassive(*front) || !IsPassive(window))) {
            front = &window;
        }
    }
    return front;
}

bool InterfaceMgr::HasInput() const {
    const Window* active = GetActiveWindow();
    return active && !IsPassive(*active);
}

bool InterfaceMgr::GetShiftKey() {
    return os::IsKeyDown(kVirtualKeyShift);
}

bool InterfaceMgr::NeedsSystemCursor() const {
    if (HasInput()) {
        return cursorVisible_ || !GetActiveWindow()->GetWindowFlags().Has(WindowFlag::kPlain);
    }
    return cursorVisible_ && menuBar_->Pick(TheInputMgr->GetCursorPosition());
}

void InterfaceMgr::HandleKeyboardEvent(Window* target, const KeyboardEvent& event) {
    if (!target || !target->HandleKeyboardEvent(event)) {
        menuBar_->HandleShortcut(event);
    }
}

void InterfaceMgr::HandleMouseEvent(const MouseEvent& event) {
    switch (event.type) {
    case EventType::kMouseDown:
        HandlePress(event.point);
        return Deliver(tracked_, event);
    case EventType::kMouseMoved:
        return Deliver(tracked_, event);
    case EventType::kMouseUp:
        return Deliver(std::exchange(tracked_, nullptr), event);
    case EventType::kMouseWheel:
        if (Window* active = GetActiveWindow()) {
            active->HandleWheel(event.point.y);
        }
        return;
    default:
        return;
    }
}

void InterfaceMgr::HandlePress(Point2D point) {
    for (Window* window = windows_.Last(); window; window = window->Previous()) {
        tracked_ = window->Pick(point);
        if (tracked_) {
            SetActiveWindow(window);
            if (tracked_->IsFocusable()) {
                window->SetFocusElement(tracked_);
            }
            return;
        }
    }
}

void InterfaceMgr::Render() {
    TheGraphicsMgr->SetCamera(CameraView::Pixels(TheDisplayMgr->GetDisplayWidth(), TheDisplayMgr->GetDisplayHeight()));
    for (Window& window : windows_) {
        window.DrawTree(canvas_);
    }
    canvas_.Flush();
}

} // namespace C4
