#include "rkCode/gui/rkGuiMath.h"
#include "rkCode/gui/widget/rkGuiScriptApi.h"
#include "rkCode/gui/widget/window/rkInterface.h"
#include "rkCode/gui/widget/window/rkWindow.h"
#include "rkCode/script/binding/rkSQClassDef.h"

namespace C4 {
namespace {

/// The class with the members that windows and interfaces share.
template <class Panel>
SQClassDef<Panel> DefinePanel(const char* name) {
    return SQClassDef<Panel>(name)
        .template Constructor<std::string_view>()
        .Static("SetObjectRoot", &SetScriptObjectRoot)
        .Static("GetObjectName", &GetScriptObjectName)
        .Method("Show", &Panel::RequestShow)
        .Method("Hide", &Panel::RequestHide)
        .Method("Visible", [](const Panel& panel) { return !panel.HasState(kGuiElementHidden); })
        .Method("Enable", &Panel::Enable)
        .Method("Disable", &Panel::Disable)
        .Method("SetSize", [](Panel& panel, int width, int height) { panel.SetElementSize(width, height); })
        .Method("SetPosition", [](Panel& panel, int x, int y) { panel.SetElementPosition({x, y}); })
        .Method("GetHeight", [](const Panel& panel) { return TruncateToInt(panel.GetHeight()); })
        .Method("GetWidth", [](const Panel& panel) { return TruncateToInt(panel.GetWidth()); })
        .Method("Add", &Panel::Add)
        .Method("Remove", [](Panel&, Widget* widget) { Widget::Remove(widget); });
}

} // namespace

void RegisterWindowScriptClasses() {
    DefinePanel<gui::Window>("Window")
        .Method("Init", &gui::Window::Init)
        .Method("Cleanup", &gui::Window::ScriptCleanup)
        .Method("GetWindowName", &gui::Window::GetObjectName)
        .Method("EnableFrame", &gui::Window::BuildFrame)
        .Method("EnableDrag", &gui::Window::BuildDragBar)
        .Method("EnableClose", &gui::Window::BuildCloseButton)
        .Method("SetFocus", &gui::Window::SetFocus)
        .Method("Center", &gui::Window::Center)
        .Method("AddBackground", &gui::Window::AddBackground)
        .Method("MessageBox", &gui::Window::MessageBox)
        .Constant("kButton1", kButton1)
        .Constant("kButton2", kButton2)
        .Constant("kButton3", kButton3);
    DefinePanel<gui::Interface>("Interface");
}

} // namespace C4
