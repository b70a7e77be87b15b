#include "rkCode/gui/widget/window/rkScriptPanel.h"

namespace C4 {

void ScriptPanel::BindEvents() {
    FindScriptCallback(*this, tick_, "Tick");
}

void ScriptPanel::UnbindEvents() {
    tick_.Reset();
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
