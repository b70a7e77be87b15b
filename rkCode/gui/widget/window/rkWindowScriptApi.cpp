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
        .template Static<&SetScriptObjectRoot>("SetObjectRoot")
        .template Static<&GetScriptObjectName>("GetObjectName")
        .template Method<&Panel::RequestShow>("Show")
        .template Method<&Panel::RequestHide>("Hide")
        .Method("Visible", [](const Panel& panel) { return !panel.HasState(kGuiElementHidden); })
        .template Method<&Panel::Enable>("Enable")
        .template Method<&Panel::Disable>("Disable")
        .Method("SetSize", [](Panel& panel, int width, int height) { panel.SetElementSize(width, height); })
        .Method("SetPosition", [](Panel& panel, int x, int y) { panel.SetElementPosition({x, y}); })
        .Method("GetHeight", [](const Panel& panel) { return TruncateToInt(panel.GetHeight()); })
        .Method("GetWidth", [](const Panel& panel) { return TruncateToInt(panel.GetWidth()); })
        .template Method<&Panel::Add>("Add")
        .Method("Remove", [](Panel&, Widget* widget) { Widget::Remove(widget); });
}

} // namespace

void RegisterWindowScriptClasses() {
    DefinePanel<gui::Window>("Window")
        .Method<&gui::Window::Init>("Init")
        .Method<&gui::Window::ScriptCleanup>("Cleanup")
        .Method<&gui::Window::GetObjectName>("GetWindowName")
        .Method<&gui::Window::BuildFrame>("EnableFrame")
        .Method<&gui::Window::BuildDragBar>("EnableDrag")
        .Method<&gui::Window::BuildCloseButton>("EnableClose")
        .Method<&gui::Window::SetFocus>("SetFocus")
        .Method<&gui::Window::Center>("Center")
        .Method<&gui::Window::AddBackground>("AddBackground")
        .Method<&gui::Window::MessageBox>("MessageBox")
        .Constant("kButton1", kButton1)
        .Constant("kButton2", kButton2)
        .Constant("kButton3", kButton3);
    DefinePanel<gui::Interface>("Interface");
}

} // namespace C4
