#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/scene/controller/Registration.h"
#include "rkCode/gui/widget/rkFont.h"
#include "rkCode/gui/widget/window/rkFrameSetup.h"
#include "rkCode/gui/widget/window/rkScriptPanel.h"

#include <deque>

namespace C4 {

class World;

/// The state of the scripts' GUI. It owns the fonts, the frame setups and the pending widgets, and lists the windows
/// and interfaces, which belong to their script instances. It exists whenever a script can run.
class GuiMgr : public Singleton<GuiMgr> {
public:
    GuiMgr();
    /// Warns of the windows and the pending widgets that the scripts have left behind.
    ~GuiMgr();

    void AddWindow(ScriptPanel& window) { windows_.Append(&window); }
    void AddInterface(ScriptPanel& interface) { interfaces_.Append(&interface); }
    /// These bind and unbind every window, then every interface.
    void InitScriptWindows() const;
    void CleanupScriptWindows() const;

    /// The parent of the widgets that are attached nowhere.
    Widget& GetPendingWidgets() { return pendingWidgets_; }
    /// A new handle each time.
    gui::Font* GetFont(std::string_view name) { return &fonts_.emplace_back(name); }

    FrameSetup* CreateFrameSetup() { return &frameSetups_.emplace_back(); }
    /// What new windows are framed with; null for none.
    const FrameSetup* GetActiveFrameSetup() const { return activeFrameSetup_; }
    void SetActiveFrameSetup(const FrameSetup* setup) { activeFrameSetup_ = setup; }

    /// Gives the wheel's turn to the active window's widgets that lie under the mouse. Up is positive.
    void RouteWheel(int delta) const;

    /// Keeps a deleted viewport's world until the next `DestroyRetiredWorlds`. Destroying a world runs scripts, which
    /// must not happen while the machine frees a window, nor while that world is moving.
    void RetireWorld(std::unique_ptr<World> world);
    void DestroyRetiredWorlds();

private:
    /// `visit` may make and delete any of them.
    void ForEachPanel(const std::function<void(ScriptPanel&)>& visit) const;
    void HandleDisplayEvent(const DisplayEvent& event) const;

    List<ScriptPanel> windows_;
    List<ScriptPanel> interfaces_;
    Widget pendingWidgets_;
    std::deque<gui::Font> fonts_;
    std::deque<FrameSetup> frameSetups_;
    const FrameSetup* activeFrameSetup_ = nullptr;
    Array<std::unique_ptr<World>> retiredWorlds_;
    PropertyRegistration cameraFovProperty_;
    DisplayEventHandler displayHandler_{[this](const DisplayEvent& event) { HandleDisplayEvent(event); }};
};

extern GuiMgr* TheGuiMgr;

} // namespace C4
