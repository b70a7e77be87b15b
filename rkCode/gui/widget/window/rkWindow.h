#pragma once

#include "rkCode/gui/widget/window/rkDialogWindow.h"
#include "rkCode/gui/widget/window/rkScriptPanel.h"

namespace C4::gui {

/// A script's menu or dialog. It turns keys and the use of its widgets into calls of its instance's functions. It
/// starts hidden, at 640 x 480, with the frame setup that is active.
class Window : public ScriptPanel, public FramedWindow {
public:
    explicit Window(std::string_view name);

    /// Binds at once, to the instance that the root table's table `tableName` holds under the window's name.
    void Init(std::string_view tableName);
    /// These take effect in the next frame, and the later one wins.
    void RequestShow() { request_ = Request::kShow; }
    void RequestHide() override { request_ = Request::kHide; }
    void Center();

    /// Null does nothing.
    void Add(Widget* widget) { GetWidgets().Adopt(widget, GetClientElement()); }
    void AddBackground(Widget* widget) { GetWidgets().Adopt(widget, GetBackground()); }
    void SetFocus(const Widget* widget);

    /// Opens a box over the window. The instance's function `functionName` then gets the button and `data`.
    void MessageBox(std::string_view text, std::string_view button1, std::string_view button2, std::string_view button3,
                    std::string_view functionName, SquirrelObject data);

    GuiInterface& GetPanelElement() override { return *this; }
    void Close() override { RequestClose(); }
    void InterfaceTask() override;
    bool HandleKeyboardEvent(const KeyboardEvent& event) override;
    void HandleElementTrigger(GuiElement& element) override;

private:
    void BindEvents() override;
    void UnbindEvents() override;

    enum class Request { kNone, kShow, kHide };

    void HandleCompletion(const String& functionName, DialogButton button, const SquirrelObject& data) const;

    Request request_ = Request::kNone;
    ScriptCallback keyDown_;
    ScriptCallback keyUp_;
};

} // namespace C4::gui
