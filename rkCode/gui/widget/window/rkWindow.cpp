#include "rkCode/gui/widget/window/rkWindow.h"

#include "rkCode/base/rkLog.h"
#include "rkCode/gui/rkGuiInterfaceMgr.h"
#include "rkCode/gui/widget/rkGuiMgr.h"

namespace C4::gui {
namespace {

constexpr Vector2D kInitialSize{640.0f, 480.0f};

/// Where on the display the element's corner goes to centre it, on a whole pixel.
Point2D GetCenteredPosition(const GuiElement& element) {
    return glm::trunc((GuiInterfaceMgr::GetDisplaySize() - Vector2D(element.GetWidth(), element.GetHeight())) * 0.5f);
}

} // namespace

Window::Window(std::string_view name)
    : ScriptPanel(name), FramedWindow(TheGuiMgr->GetActiveFrameSetup(), kInitialSize.x, kInitialSize.y) {
    TheGuiInterfaceMgr->AddElement(this);
    GuiWindow::Hide();
    TheGuiMgr->AddWindow(*this);
}

void Window::Init(std::string_view tableName) {
    const SquirrelObject table = ScriptVM::GetRootTable().GetValue(tableName);
    if (table.GetType() != OT_TABLE) {
        LogGuiError("Window Init. Table ^ not found.") << tableName;
        return;
    }
    SetObjectRoot(table);
    ScriptInit();
}

void Window::BindEvents() {
    ScriptPanel::BindEvents();
    FindScriptCallback(*this, keyDown_, "KeyDownEvent");
    FindScriptCallback(*this, keyUp_, "KeyUpEvent");
}

void Window::UnbindEvents() {
    keyDown_.Reset();
    keyUp_.Reset();
    ScriptPanel::UnbindEvents();
}

void Window::Center() {
    SetElementPosition(GetCenteredPosition(*this));
}

void Window::SetFocus(const Widget* widget) {
    if (widget) {
        SetFocusElement(&widget->GetElement());
    }
}

void Window::MessageBox(std::string_view text, std::string_view button1, std::string_view button2,
                        std::string_view button3, std::string_view functionName, SquirrelObject data) {
    auto box = std::make_unique<MessageBoxWindow>(
        GetFrameSetup(), text, DialogWindow::Labels{button1, button2, button3},
        [this, name = String(functionName.substr(0, kMaxCallbackNameLength)),
         data = std::move(data)](DialogButton button) { HandleCompletion(name, button, data); });
    GetRootNode()->Update();
    box->SetElementPosition(DisplayToElement(GetCenteredPosition(*box)));
    AddSubwindow(std::move(box));
}

void Window::HandleCompletion(const String& functionName, DialogButton button, const SquirrelObject& data) const {
    if (functionName.empty()) {
        return;
    }
    if (const ScriptCallback callback(GetScriptInstance(), functionName); callback.IsSet()) {
        callback.Fire(button, data);
    } else {
        LogGuiWarning("Couldn't find dialog callback 'function ^(button)' in ^ class.")
            << functionName << GetObjectName();
    }
}

void Window::InterfaceTask() {
    const Link<ScriptPanel> alive = this;
    FramedWindow::InterfaceTask();
    if (alive && request_ == Request::kShow) {
        request_ = Request::kNone;
        Show();
        TheGuiInterfaceMgr->SetActiveWindow(this);
        FindEvent("OpenEvent").Fire();
    }
    if (!alive) {
        return;
    }
    if (request_ == Request::kHide) {
        request_ = Request::kNone;
        Hide();
        TheGuiInterfaceMgr->SelectActiveWindow();
    }
    if (!HasState(kGuiElementHidden)) {
        FireTick();
    }
}

bool Window::HandleKeyboardEvent(const KeyboardEvent& event) {
    const Link<ScriptPanel> alive = this;
    if (event.type == EventType::kKeyDown) {
        keyDown_.Fire(event.keyCode);
    } else if (event.type == EventType::kKeyUp) {
        keyUp_.Fire(event.keyCode);
    }
    return !alive || FramedWindow::HandleKeyboardEvent(event);
}

void Window::HandleElementTrigger(GuiElement& element) {
    const Widget* widget = GetWidgets().FindByElement(element);
    if (!widget || widget->GetCallback().empty()) {
        return;
    }
    if (const ScriptCallback callback = FindEvent(widget->GetCallback()); callback.IsSet()) {
        callback.Fire(widget->GetCallbackData());
    } else {
        LogGuiWarning("Couldn't find button callback 'function ^()' in ^ class.")
            << widget->GetCallback() << GetObjectName();
    }
}

} // namespace C4::gui
