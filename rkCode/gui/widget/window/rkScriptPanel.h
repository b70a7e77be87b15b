#pragma once

#include "rkCode/gui/element/rkGuiWindow.h"
#include "rkCode/gui/widget/rkWidget.h"
#include "rkCode/script/rkScriptObject.h"

namespace C4 {

/// What the scripts' windows and interfaces share: a script instance that owns them, and the widgets that they own.
/// Any event may delete the panel.
class ScriptPanel : public ScriptObject, public ListElement<ScriptPanel> {
public:
    using ScriptObject::ScriptObject;

    /// The script's function of that name as it is now, if any. An unbound panel is reported.
    ScriptCallback FindEvent(std::string_view name) const;

    virtual void RequestHide() = 0;
    virtual GuiInterface& GetPanelElement() = 0;
    /// The root of its widgets.
    Widget& GetWidgets() { return widgets_; }

protected:
    void BindEvents() override;
    void UnbindEvents() override;

    void FireTick() const { tick_.Fire(); }
    /// Fires "CloseEvent", which leaves the rest to the script; without one the panel hides.
    void RequestClose();

private:
    ScriptCallback tick_;
    Widget widgets_;
};

} // namespace C4
