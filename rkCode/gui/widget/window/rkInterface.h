#pragma once

#include "rkCode/gui/widget/window/rkScriptPanel.h"

namespace C4::gui {

/// A script's overlay, such as a HUD. It lies behind all windows, takes no input and ticks even while it is hidden, as
/// it is at first.
class Interface : public ScriptPanel, public GuiInterface {
public:
    explicit Interface(std::string_view name);

    /// Shows it in the next frame, and fires "OpenEvent" then.
    void RequestShow() { openPending_ = true; }
    /// Hides it at once.
    void RequestHide() override;
    void Add(Widget* widget) { GetWidgets().Adopt(widget, *this); }

    GuiInterface& GetPanelElement() override { return *this; }
    void Close() override { RequestClose(); }
    void InterfaceTask() override;

private:
    bool openPending_ = false;
};

} // namespace C4::gui
