#include "rkCode/gui/widget/rkGuiMgr.h"

#include "platform/engine/render/DisplayMgr.h"
#include "platform/engine/scene/World.h"
#include "rkCode/base/rkLog.h"
#include "rkCode/entity/world/rkProperties.h"
#include "rkCode/gui/rkGuiInterfaceMgr.h"

namespace C4 {

GuiMgr* TheGuiMgr = nullptr;

GuiMgr::GuiMgr() : Singleton(TheGuiMgr), cameraFovProperty_(PropertyRegistration::Of<CameraFovProperty>("Camera FOV")) {
    TheDisplayMgr->InstallDisplayEventHandler(displayHandler_);
}

GuiMgr::~GuiMgr() {
    for (const ScriptPanel& window : windows_) {
        LogGuiWarning("Undeleted Window ^.") << window.GetObjectName();
    }
    DestroyRetiredWorlds();
    while (Widget* widget = pendingWidgets_.GetLastChild()) {
        widget->Destroy();
        LogGuiWarning("Pending Gui Widget found.").Finish();
        DestroyRetiredWorlds();
    }
}

void GuiMgr::ForEachPanel(const std::function<void(ScriptPanel&)>& visit) const {
    Array<Link<ScriptPanel>> panels;
    for (const List<ScriptPanel>* list : {&windows_, &interfaces_}) {
        for (ScriptPanel& panel : *list) {
            panels.emplace_back(&panel);
        }
    }
    for (ScriptPanel* panel : panels) {
        if (panel) {
            visit(*panel);
        }
    }
}

void GuiMgr::InitScriptWindows() const {
    ForEachPanel(&ScriptPanel::ScriptInit);
}

void GuiMgr::CleanupScriptWindows() const {
    ForEachPanel(&ScriptPanel::ScriptCleanup);
}

void GuiMgr::HandleDisplayEvent(const DisplayEvent& event) const {
    if (event.type == EventType::kDisplayChange) {
        // Even after a script error, so that the menus still fit the screen.
        ForEachPanel([](const ScriptPanel& panel) { panel.FindEvent("DisplayEvent").Call(); });
    }
}

void GuiMgr::RouteWheel(int delta) const {
    for (ScriptPanel& window : windows_) {
        if (&window.GetPanelElement() == TheGuiInterfaceMgr->GetActiveWindow()) {
            window.GetWidgets().RouteWheel(TheGuiInterfaceMgr->GetMousePosition(), delta);
        }
    }
}

void GuiMgr::RetireWorld(std::unique_ptr<World> world) {
    retiredWorlds_.push_back(std::move(world));
}

void GuiMgr::DestroyRetiredWorlds() {
    while (!retiredWorlds_.empty()) {
        std::exchange(retiredWorlds_, {}).clear(); // Their scripts may retire more.
    }
}

} // namespace C4
