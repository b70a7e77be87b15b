#include "rkCode/gui/widget/window/rkDialogWindow.h"

namespace C4 {
namespace {

// Where the buttons start: from the bottom, the right or the left edge.
constexpr float kButtonsFromBottom = 28.0f;
constexpr float kButton1FromRight = 76.0f;
constexpr float kButton2FromRight = 146.0f;
constexpr float kButton3FromLeft = 12.0f;

// Before fitting to whole tiles. With no width of its own, a box would be as narrow as its frame's corner, and its
// buttons and text would lie outside it.
constexpr int kMessageBoxWidth = 320;
constexpr int kMessageBoxHeight = 120;
constexpr Point2D kMessagePosition{88.0f, 16.0f};
constexpr float kMessageRightMargin = 12.0f;
constexpr float kMessageButton3Width = 80.0f;
constexpr Vector2D kMessageButton3Shift{10.0f, 0.0f};

float FitIfTiled(const FrameSetup::Axis& axis, int size) {
    return static_cast<float>(axis.tileSize != 0 ? axis.Fit(size) : size);
}

} // namespace

DialogWindow::DialogWindow(const FrameSetup& setup, int width, int height, const Labels& labels, Completion completion)
    : FramedWindow(&setup, FitIfTiled(setup.GetHorizontal(), width), FitIfTiled(setup.GetVertical(), height)),
      font_(Font::Get("font/Times20")), completion_(std::move(completion)) {
    BuildFrame();
    BuildDragBar();
    AddButton(kButton1, labels[kButton1].empty() ? "OK" : labels[kButton1], GetWidth() - kButton1FromRight);
    AddButton(kButton2, labels[kButton2], GetWidth() - kButton2FromRight);
    AddButton(kButton3, labels[kButton3], kButton3FromLeft);
}

void DialogWindow::AddButton(DialogButton button, std::string_view label, float x) {
    if (label.empty()) {
        return;
    }
    buttons_[button] = std::make_unique<GuiButton>(label, font_);
    GuiButton& element = *buttons_[button];
    element.SetElementPosition({x, GetHeight() - kButtonsFromBottom});
    element.SetElementState(kGuiElementStyled);
    element.SetTriggerProc([this, button](GuiElement&) { Complete(button); });
    AppendChild(&element);
}

void DialogWindow::Complete(DialogButton button) {
    const Completion completion = std::move(completion_);
    Close();
    completion(button);
}

bool DialogWindow::HandleKeyboardEvent(const KeyboardEvent& event) {
    if (event.type != EventType::kKeyUp || (event.keyCode != kKeyEnter && event.keyCode != kKeyEscape)) {
        return false;
    }
    GetButton(event.keyCode == kKeyEscape && GetButton(kButton2) ? kButton2 : kButton1)->Trigger();
    return true;
}

MessageBoxWindow::MessageBoxWindow(const FrameSetup& setup, std::string_view text, const Labels& labels,
                                   Completion completion)
    : DialogWindow(setup, kMessageBoxWidth, kMessageBoxHeight, labels, std::move(completion)), text_(text, GetFont()) {
    if (GuiButton* button = GetButton(kButton3)) {
        button->SetElementSize(kMessageButton3Width, button->GetHeight());
        button->SetElementPosition(button->GetElementPosition() + kMessageButton3Shift);
    }
    text_.SetColor(kGuiWhite);
    text_.SetTextFlags(kGuiTextWrap);
    text_.SetElementSize(GetWidth() - kMessagePosition.x - kMessageRightMargin, 0.0f);
    text_.SetElementPosition(kMessagePosition);
    AppendChild(&text_);
}

} // namespace C4
