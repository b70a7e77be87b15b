#include "rkCode/gui/widget/window/rkInterface.h"

#include "rkCode/gui/rkGuiInterfaceMgr.h"
#include "rkCode/gui/widget/rkGuiMgr.h"

namespace C4::gui {

Interface::Interface(std::string_view name) : ScriptPanel(name) {
    TheGuiInterfaceMgr->AddElement(this);
    GuiInterface::Hide();
    TheGuiMgr->AddInterface(*this);
}

void Interface::RequestHide() {
    openPending_ = false;
    Hide();
    TheGuiInterfaceMgr->SelectActiveWindow();
}

void Interface::InterfaceTask() {
    const Link<ScriptPanel> alive = this;
    if (std::exchange(openPending_, false)) {
        Show();
        FindEvent("OpenEvent").Fire();
    }
    if (alive) {
        FireTick();
    }
}

} // namespace C4::gui
