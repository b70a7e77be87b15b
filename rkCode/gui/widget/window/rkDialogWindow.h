#pragma once

#include "rkCode/gui/widget/window/rkFramedWindow.h"

#include <array>

namespace C4 {

/// From right to left.
enum DialogButton { kButton1, kButton2, kButton3, kDialogButtonCount };

/// A framed sub-window with up to three buttons, any of which deletes it. Enter stands for the first button, and Escape
/// for the second if there is one.
class DialogWindow : public FramedWindow {
public:
    /// A button without a label is left out; the first then reads "OK".
    using Labels = std::array<std::string_view, kDialogButtonCount>;
    /// Runs when the dialog is gone.
    using Completion = std::function<void(DialogButton)>;

    /// The size grows to the next one that the frame's tiles fit.
    DialogWindow(const FrameSetup& setup, int width, int height, const Labels& labels, Completion completion);

    bool HandleKeyboardEvent(const KeyboardEvent& event) override;

protected:
    const std::shared_ptr<Font>& GetFont() const { return font_; }
    /// Null when it is left out.
    GuiButton* GetButton(DialogButton button) const { return buttons_[button].get(); }

private:
    void AddButton(DialogButton button, std::string_view label, float x);
    void Complete(DialogButton button);

    std::shared_ptr<Font> font_;
    std::array<std::unique_ptr<GuiButton>, kDialogButtonCount> buttons_;
    Completion completion_;
};

/// A dialog that shows a text.
class MessageBoxWindow : public DialogWindow {
public:
    MessageBoxWindow(const FrameSetup& setup, std::string_view text, const Labels& labels, Completion completion);

private:
    GuiText text_;
};

} // namespace C4
