#include "rkCode/gui/widget/rkTextWidgets.h"

namespace C4 {
namespace {

constexpr float kScrollBarGap = 4.0f; ///< Between a log's text and its bar.
constexpr float kSliderGap = 4.0f;    ///< Between a slider and its label.

struct PopupItem : GuiMenuItem {
    PopupItem(std::string_view text, SquirrelObject value) : GuiMenuItem(text), data(std::move(value)) {}

    SquirrelObject data;
};

float GetLineHeight(const gui::Font* font) {
    return font ? static_cast<float>(font->GetHeight()) : 0.0f;
}

} // namespace

TextWidget::TextWidget(std::string_view text, const gui::Font* font)
    : WidgetFor(std::make_unique<GuiText>(text, gui::Font::Unwrap(font))) {}

// A button is clicked where its label is, so these two move its pick box.

void TextWidget::SetText(std::string_view text) {
    GetElement().SetText(text);
    GetElement().PropagateFlags();
}

void TextWidget::SetAlignment(GuiAlignment alignment) {
    GetElement().SetAlignment(alignment);
    GetElement().PropagateFlags();
}

void TextWidget::SetWrap(bool wrap) {
    Flags<GuiTextFlag> flags = GetElement().GetTextFlags();
    flags.Set(kGuiTextWrap, wrap);
    GetElement().SetTextFlags(flags);
}

int TextWidget::CountLines() {
    GetElement().BreakLines();
    return GetElement().GetLineCount();
}

ButtonWidget::ButtonWidget(std::string_view text, const gui::Font* font, int width, int height)
    : LabelledWidget(text, font) {
    GetElement().SetColor(kGuiBlack);
    Widget::SetSize(width, height);
    GetElement().SetElementState(kGuiElementStyled);
}

EditableWidget::EditableWidget(std::string_view text, const gui::Font* font, int width, int height, int maxLength)
    : WidgetFor<GuiEditBox, TextWidget>(
          std::make_unique<GuiEditBox>(gui::Font::Unwrap(font), width, height, maxLength)) {
    GetElement().SetEditFlags(EditFlagOverflow);
    GetElement().SetText(text);
}

PopupWidget::PopupWidget(int width, int height, int listHeight, const gui::Font* font)
    : WidgetFor<GuiPopupMenu, TextWidget>(
          std::make_unique<GuiPopupMenu>(width, height, gui::Font::Unwrap(font), listHeight)) {}

void PopupWidget::AddElement(std::string_view text, SquirrelObject data, bool select) {
    GuiPopupMenu& menu = GetElement();
    menu.AddItem(std::make_unique<PopupItem>(text, std::move(data)));
    if (select) {
        menu.SetSelection(menu.GetItemCount() - 1);
    }
}

SquirrelObject PopupWidget::GetSelectedData() const {
    const auto* item = static_cast<const PopupItem*>(GetElement().GetSelectedItem());
    return item ? item->data : SquirrelObject();
}

MultiTextWidget::MultiTextWidget(int width, int visibleLines, int maxLines, const gui::Font* font)
    : TextWidget("", font), maxLines_(std::max(maxLines, 0)), visibleLines_(std::max(visibleLines, 0)),
      scrollBar_(GetLineHeight(font) * static_cast<float>(visibleLines_), 1) {
    const float barLeft = static_cast<float>(width) - GuiScrollBar::kWidth;
    GuiText& text = GetElement();
    text.SetTextFlags(kGuiTextWrap);
    text.EnableAllTags();
    text.SetLineCount(visibleLines_);
    text.SetElementSize(barLeft - kScrollBarGap, scrollBar_.GetHeight());

    scrollBar_.SetElementPosition({barLeft, 0.0f});
    scrollBar_.SetTriggerProc([this](GuiElement&) { GetElement().SetFirstLine(scrollBar_.GetValue()); });
    text.AppendChild(&scrollBar_);
}

void MultiTextWidget::AddLine(std::string_view text) {
    GetElement().SetText(GetElement().GetText() + "[INIT][LEFT]" + String(text) + "\n");
    UpdateLines();
}

void MultiTextWidget::RemoveAll() {
    GetElement().SetText("");
    UpdateLines();
}

void MultiTextWidget::UpdateLines() {
    GuiText& text = GetElement();
    if (const int surplus = CountLines() - maxLines_; surplus > 0) {
        text.SetText(std::string_view(text.GetText()).substr(text.GetLineStart(surplus)));
    }
    const int hiddenLines = std::max(CountLines() - visibleLines_, 0);
    text.SetFirstLine(hiddenLines);
    UpdateScrollBar(hiddenLines);
}

void MultiTextWidget::UpdateScrollBar(int hiddenLines) {
    if (hiddenLines == 0) {
        scrollBar_.Disable();
        return;
    }
    scrollBar_.Enable();
    scrollBar_.SetMaximum(hiddenLines);
    scrollBar_.SetValue(hiddenLines);
}

SliderWidget::SliderWidget(int width, int maxValue, std::string_view label, const gui::Font* font)
    : TextWidget(label, font), slider_(static_cast<float>(width), maxValue) {
    slider_.SetElementPosition({0.0f, GetLineHeight(font) + kSliderGap});
    GetElement().AppendChild(&slider_);
}

void SliderWidget::SetWidth(int width) {
    slider_.SetElementSize(static_cast<float>(width), 0.0f);
    slider_.PropagateFlags();
}

} // namespace C4
