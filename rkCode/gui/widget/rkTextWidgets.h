#pragma once

#include "rkCode/gui/element/control/rkGuiButtons.h"
#include "rkCode/gui/element/control/rkGuiEditBox.h"
#include "rkCode/gui/element/control/rkGuiScrollBar.h"
#include "rkCode/gui/element/control/rkGuiSlider.h"
#include "rkCode/gui/element/list/rkGuiPopupMenu.h"
#include "rkCode/gui/widget/rkFont.h"
#include "rkCode/gui/widget/rkWidget.h"

// The widgets whose element is a text. Without a font they draw none.

namespace C4 {

class TextWidget : public WidgetFor<GuiText> {
public:
    TextWidget(std::string_view text, const gui::Font* font);

    void SetText(std::string_view text);
    void SetWrap(bool wrap);
    void SetAlignment(GuiAlignment alignment);
    /// As the text would wrap now.
    int CountLines();

protected:
    using WidgetFor::WidgetFor;
};

/// A control that is made from nothing but its label.
template <class Element>
class LabelledWidget : public WidgetFor<Element, TextWidget> {
public:
    LabelledWidget(std::string_view text, const gui::Font* font)
        : WidgetFor<Element, TextWidget>(std::make_unique<Element>(text, gui::Font::Unwrap(font))) {}
};

using TextButtonWidget = LabelledWidget<GuiTextButton>;
using CheckBoxWidget = LabelledWidget<GuiCheckBox>;
using RadioButtonWidget = LabelledWidget<GuiRadioButton>;

class ButtonWidget : public LabelledWidget<GuiButton> {
public:
    ButtonWidget(std::string_view text, const gui::Font* font, int width, int height);
};

/// One line that scrolls when the text outgrows it.
class EditableWidget : public WidgetFor<GuiEditBox, TextWidget> {
public:
    EditableWidget(std::string_view text, const gui::Font* font, int width, int height, int maxLength);
};

/// A popup menu whose items carry script values.
class PopupWidget : public WidgetFor<GuiPopupMenu, TextWidget> {
public:
    /// `listHeight` is that of one row of the open list.
    PopupWidget(int width, int height, int listHeight, const gui::Font* font);

    void AddElement(std::string_view text, SquirrelObject data, bool select);
    /// Null while nothing is selected.
    SquirrelObject GetSelectedData() const;
};

/// A log with a scroll bar, which drops its oldest lines and shows the newest.
class MultiTextWidget : public TextWidget {
public:
    MultiTextWidget(int width, int visibleLines, int maxLines, const gui::Font* font);

    void AddLine(std::string_view text);
    void RemoveAll();
    int GetMaxLineCount() const { return maxLines_; }

private:
    void UpdateLines();
    void UpdateScrollBar(int hiddenLines);

    int maxLines_;
    int visibleLines_;
    GuiScrollBar scrollBar_;
};

/// A label with a slider below it.
class SliderWidget : public TextWidget {
public:
    SliderWidget(int width, int maxValue, std::string_view label, const gui::Font* font);

    GuiSlider& GetSlider() { return slider_; }
    void SetWidth(int width);

private:
    bool AnswersFor(const GuiElement& element) const override {
        return &element == &slider_ || &element == &GetElement();
    }

    GuiSlider slider_;
};

} // namespace C4
