#include "rkCode/gui/widget/window/rkScriptPanel.h"

namespace C4 {

bool ScriptPanel::ScriptInit() {
    if (!ScriptObject::ScriptInit()) {
        return false;
    }
    FindScriptCallback(*this, tick_, "Tick");
    return true;
}

void ScriptPanel::ScriptCleanup() {
    tick_.Reset();
    ScriptObject::ScriptCleanup();
}

ScriptCallback ScriptPanel::FindEvent(std::string_view name) const {
    ScriptCallback event;
    FindScriptCallback(*this, event, name);
    return event;
}

void ScriptPanel::RequestClose() {
    if (const ScriptCallback event = FindEvent("CloseEvent"); event.IsSet()) {
        event.Fire();
    } else {
        RequestHide();
    }
}

} // namespace C4
