#include "rkCode/gui/rkGuiInterfaceMgr.h"

#include "platform/engine/Engine.h"
#include "platform/engine/base/Text.h"
#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/input/InputMgr.h"
#include "platform/engine/interface/InterfaceMgr.h"
#include "platform/engine/render/DisplayMgr.h"
#include "platform/engine/render/GraphicsMgr.h"
#include "platform/engine/scene/WorldMgr.h"
#include "platform/os/WindowServices.h"
#include "rkCode/gui/element/rkGuiWindow.h"

namespace C4 {
namespace {

constexpr size_t kMaxClipboardLength = 1024;
constexpr int kDoubleClickDistance = 12; ///< The presses are closer than this in x and in y.

/// After a change of the display, a window whose corner is nearer to the edge than the first is moved to end at the
/// second.
constexpr float kLostWindowMargin = 4.0f;
constexpr float kRescuedWindowMargin = 8.0f;

GuiWindow* AsWindow(GuiElement* element) {
    return element->GetType() == GuiElementType::kWindow ? static_cast<GuiWindow*>(element) : nullptr;
}

bool IsOpen(const GuiWindow& window) {
    return window.IsAvailable() && !window.IsDying();
}

void Deliver(GuiElement& element, EventType type, GuiPart part, Point2D displayPoint) {
    element.HandleMouseEvent(type, part, element.DisplayToElement(displayPoint));
}

} // namespace

GuiInterfaceMgr* TheGuiInterfaceMgr = nullptr;

GuiInterfaceMgr::GuiInterfaceMgr()
    : Singleton(TheGuiInterfaceMgr), clipboard_(Text::CopyText(os::GetClipboardText(), kMaxClipboardLength)),
      caretBlinkTime_(os::GetCaretBlinkTime()), doubleClickTime_(os::GetDoubleClickTime()) {
    TheInputMgr->InstallKeyboardEventHandler(keyboardHandler_);
    TheInputMgr->InstallMouseEventHandler(mouseHandler_);
    TheDisplayMgr->InstallDisplayEventHandler(displayHandler_);
    skin_.Load();
    if (!TheEngine->IsDedicated()) {
        cursor_.Load("Gui/Cursor");
    }
}

GuiInterfaceMgr::~GuiInterfaceMgr() = default;

bool GuiInterfaceMgr::ShiftKeyDown() {
    return os::IsKeyDown(kVirtualKeyShift);
}

bool GuiInterfaceMgr::CtrlKeyDown() {
    return os::IsKeyDown(kVirtualKeyControl);
}

bool GuiInterfaceMgr::AltKeyDown() {
    return os::IsKeyDown(kVirtualKeyAlt);
}

Vector2D GuiInterfaceMgr::GetDisplaySize() {
    return {TheDisplayMgr->GetDisplayWidth(), TheDisplayMgr->GetDisplayHeight()};
}

std::string_view GuiInterfaceMgr::GetMenuKeyText(GuiMenuKey key) const {
    return strings_.GetString(FourCC("MENU"), static_cast<Type>(key));
}

void GuiInterfaceMgr::SetClipboard(std::string_view text) {
    clipboard_ = text;
    // Not left until the end: on Linux a clipboard's text is fetched from the running program that owns it.
    os::SetClipboardText(clipboard_);
}

// Windows

void GuiInterfaceMgr::AddElement(GuiElement* element) {
    GuiWindow* window = AsWindow(element);
    if (!window) {
        firstLayer_.AppendChild(element);
        return;
    }
    windowLayer_.AppendChild(window);
    if (IsOpen(*window)) {
        SetActiveWindow(window);
    }
    PostEvent(kGuiEventElementAdded, *window);
}

void GuiInterfaceMgr::RemoveElement(GuiElement* element) {
    GuiWindow* owner = element->GetOwningWindow();
    element->Detach();
    const GuiWindow* window = AsWindow(element);
    if (!window) {
        return;
    }
    if (window->Contains(activeWindow_)) {
        activeWindow_ = nullptr;
        if (owner && !owner->IsDying()) {
            SetActiveWindow(owner);
        } else {
            SelectActiveWindow();
        }
    }
    PostEvent(kGuiEventElementRemoved, *window);
}

GuiWindow* GuiInterfaceMgr::GetActiveWindow() const {
    return activeWindow_;
}

void GuiInterfaceMgr::SetActiveWindow(GuiWindow* window) {
    if (window == activeWindow_) {
        return;
    }
    tooltip_.Reset();
    if (GuiWindow* previous = std::exchange(activeWindow_, nullptr)) {
        previous->Deactivate();
    }
    if (!window) {
        return;
    }
    while (GuiWindow* subwindow = window->GetFirstSubwindow()) {
        window = subwindow;
    }
    BringToFront(window);
    activeWindow_ = window;
    window->Activate();
}

void GuiInterfaceMgr::SelectActiveWindow() {
    GuiElement* element = windowLayer_.GetLastSubnode();
    while (element && !IsOpen(*AsWindow(element))) {
        element = element->Previous();
    }
    SetActiveWindow(static_cast<GuiWindow*>(element));
}

void GuiInterfaceMgr::BringToFront(GuiWindow* window) {
    for (; GuiWindow* owner = window->GetOwningWindow(); window = owner) {
        owner->AppendChild(window);
    }
    windowLayer_.AppendChild(window);
}

bool GuiInterfaceMgr::HasInputWindow() const {
    for (GuiElement& element : windowLayer_.GetSubnodes()) {
        const GuiWindow& window = *AsWindow(&element);
        if (IsOpen(window) && !window.GetWindowFlags().Has(kGuiWindowPassive)) {
            return true;
        }
    }
    return false;
}

void GuiInterfaceMgr::PostEvent(GuiEvent event, const GuiWindow& window) {
    if (event == kGuiEventWindowStateChanged && &window == activeWindow_ && window.HasState(kGuiElementHidden)) {
        SelectActiveWindow();
    }
    UpdateInputMode();
}

void GuiInterfaceMgr::UpdateInputMode() {
    if (managesInput_) {
        cursorVisible_ = HasInputWindow();
        TheInputMgr->SetInputMode(cursorVisible_ ? InputMode::kInterface : InputMode::kGame);
    }
}

void GuiInterfaceMgr::OpenPopup(std::unique_ptr<GuiElement> popup, bool track) {
    popup_ = std::move(popup);
    if (popup_) {
        if (track) {
            tracked_ = popup_.get();
        }
        popup_->Update();
    }
}

void GuiInterfaceMgr::ForgetElement(const GuiElement* element) {
    if (element == tracked_) {
        tracked_ = nullptr;
    }
    if (element == popup_.get()) {
        popup_.reset();
    }
}

// Input

GuiPick GuiInterfaceMgr::PickElement(GuiElement& root, Point2D point, GuiState required) {
    if (!root.GetPickBox() || !root.GetPickBox()->Contains(point) || !root.IsAvailable()) {
        return {};
    }
    for (GuiElement* child = root.GetLastSubnode(); child; child = child->Previous()) {
        if (const GuiPick pick = PickElement(*child, point, required); pick.element) {
            return pick;
        }
    }
    const bool qualifies = (root.GetElementState() | required) == root.GetElementState();
    const GuiPart part = qualifies ? root.TestPickPoint(root.DisplayToElement(point)) : GuiPart::kNone;
    return {part != GuiPart::kNone ? &root : nullptr, part};
}

void GuiInterfaceMgr::HandleMouseEvent(const MouseEvent& event) {
    // A control still hears its release when a dialog has opened since the press; else it would stay held.
    if (TheInterfaceMgr->HasInput() && !IsMouseRelease(event.type)) {
        return;
    }
    if (event.type == EventType::kMouseWheel) {
        HandleWheel(event.point.y);
        return;
    }
    const Point point = glm::clamp(event.point, Point(0), Point(GetDisplaySize()));
    if (event.type == EventType::kMouseMoved) {
        HandleMove(point);
    } else if (IsMousePress(event.type)) {
        DetectDoubleClick(event);
        if (popup_) {
            HandlePopupPress(event.type, point);
        } else if (!tracked_) {
            HandleWindowPress(event.type, point);
        }
    } else if (GuiElement* released = std::exchange(tracked_, nullptr)) {
        Deliver(*released, event.type, trackedPart_, point);
    }
    mousePosition_ = point;
}

void GuiInterfaceMgr::HandleWheel(int notches) {
    const GuiPick pick = activeWindow_ ? PickElement(*activeWindow_, mousePosition_, kGuiElementWheel) : GuiPick();
    if (pick.element) {
        pick.element->HandleMouseEvent(EventType::kMouseWheel, pick.part, {0, notches});
    }
}

void GuiInterfaceMgr::HandleMove(Point2D point) {
    if (popup_) {
        Deliver(*popup_, EventType::kMouseMoved, GuiPart::kMenu, point);
    }
    if (tracked_) {
        dragDelta_ = point - Point2D(mousePosition_);
        Deliver(*tracked_, EventType::kMouseMoved, trackedPart_, point);
    }
}

void GuiInterfaceMgr::DetectDoubleClick(const MouseEvent& press) {
    const int64_t now = TheTimeMgr->GetAbsoluteTime();
    const std::optional<Press> previous = std::exchange(lastPress_, std::nullopt);
    doubleClick_ = false;
    if (press.type == EventType::kMouseDown) {
        if (previous) {
            const Point distance = glm::abs(press.point - previous->position);
            doubleClick_ =
                now - previous->time <= doubleClickTime_ && std::max(distance.x, distance.y) < kDoubleClickDistance;
        }
        lastPress_ = Press{now, press.point};
    }
}

void GuiInterfaceMgr::HandlePopupPress(EventType type, Point2D point) {
    const GuiPick pick = PickElement(*popup_, point);
    if (!pick.element) {
        popup_.reset();
        return;
    }
    tracked_ = popup_.get();
    trackedPart_ = pick.part;
    Deliver(*popup_, type, pick.part, point);
}

void GuiInterfaceMgr::HandleWindowPress(EventType type, Point2D point) {
    const auto [element, part] = PickElement(windowLayer_, point);
    if (!element) {
        return;
    }
    GuiWindow* window = element->GetOwningWindow();
    if (window && window != activeWindow_ && part != GuiPart::kCloseBox) {
        SetActiveWindow(window);
        if (part != GuiPart::kTitleBar) {
            return;
        }
    }
    if (window && window == activeWindow_ && element->HasState(kGuiElementFocusable)) {
        window->SetFocusElement(element);
    }
    if (!element->HasState(kGuiElementUntracked)) {
        tracked_ = element;
        trackedPart_ = part;
    }
    Deliver(*element, type, part, point);
}

void GuiInterfaceMgr::HandleKeyboardEvent(const KeyboardEvent& event) {
    if (TheInterfaceMgr->HasInput()) {
        return;
    }
    doubleClick_ = false;
    lastPress_.reset();

    const bool escape = event.type == EventType::kKeyDown && event.keyCode == kKeyEscape;
    if (popup_) {
        if (escape) {
            popup_.reset();
        }
        return;
    }
    const bool handled = activeWindow_ && activeWindow_->HandleKeyboardEvent(event);
    if (!handled && escape && !HasInputWindow()) {
        UpdateInputMode();
    }
}

void GuiInterfaceMgr::HandleDisplayEvent(const DisplayEvent& event) {
    if (event.type != EventType::kDisplayChange) {
        return;
    }
    windowLayer_.Update();
    for (GuiElement& window : windowLayer_.GetSubnodes()) {
        const Vector2D room = GetDisplaySize() - window.GetWorldPosition();
        if (std::min(room.x, room.y) < kLostWindowMargin) {
            const Vector2D spare = room - Vector2D(window.GetWidth(), window.GetHeight()) - kRescuedWindowMargin;
            window.SetElementPosition(window.GetElementPosition() + glm::min(spare, 0.0f));
        }
    }
}

// The frame

void GuiInterfaceMgr::InterfaceTask() {
    if (tracked_) {
        tracked_->TrackTask(trackedPart_, tracked_->DisplayToElement(mousePosition_));
    } else if (!popup_) {
        UpdateTooltip();
    }
    RunChildTasks(firstLayer_, GuiElementType::kInterface);
    RunChildTasks(windowLayer_, GuiElementType::kWindow);
}

void GuiInterfaceMgr::UpdateTooltip() {
    GuiElement* element = activeWindow_ ? PickElement(windowLayer_, mousePosition_).element : nullptr;
    tooltip_.Update(element && element->GetOwningWindow() == activeWindow_ ? element : nullptr, mousePosition_);
}

void GuiInterfaceMgr::RunChildTasks(const GuiElement& parent, GuiElementType type) {
    const size_t first = dueTasks_.size();
    for (GuiElement& child : parent.GetSubnodes()) {
        if (child.GetType() == type) {
            dueTasks_.emplace_back(static_cast<GuiInterface*>(&child));
        }
    }
    for (size_t index = first; index < dueTasks_.size(); ++index) {
        if (GuiInterface* panel = dueTasks_[index]; panel && panel->GetParent()) {
            panel->InterfaceTask();
        }
    }
    dueTasks_.resize(first);
}

void GuiInterfaceMgr::Render() {
    TheGraphicsMgr->SetCamera(CameraView::Pixels(TheDisplayMgr->GetDisplayWidth(), TheDisplayMgr->GetDisplayHeight()));
    if (!TheWorldMgr->GetWorld()) {
        TheGraphicsMgr->Clear(GetColor(kGuiColorDesktop));
    }
    firstLayer_.Update();
    windowLayer_.Update();

    RenderList list;
    firstLayer_.RenderTree(list);
    windowLayer_.RenderTree(list);
    if (popup_) {
        popup_->RenderTree(list);
    }
    if (cursorVisible_) {
        cursor_.Render(mousePosition_, list);
    }
    TheGraphicsMgr->DrawRenderList(list);
}

} // namespace C4
