#include "rkCode/entity/definition/rkEntityDefinition.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/gui/widget/rkGuiMgr.h"
#include "rkCode/gui/widget/rkGuiScriptApi.h"
#include "rkCode/gui/widget/rkListBoxWidgets.h"
#include "rkCode/gui/widget/rkShapeWidgets.h"
#include "rkCode/gui/widget/rkTextWidgets.h"
#include "rkCode/gui/widget/viewport/rkViewportWidget.h"
#include "rkCode/script/binding/rkSQClassDef.h"

namespace C4 {
namespace {

using FontHandle = const gui::Font*;

/// A widget starts pending, and belongs to the GUI manager until it is added to something.
template <class W, class... Params>
W* New(Params... params) {
    return TheGuiMgr->GetPendingWidgets().AddNew(std::make_unique<W>(std::move(params)...));
}

// Most script methods of a widget `W` are methods of its element.

template <class W, auto kMethod, class... Params>
decltype(auto) OnElement(W& widget, Params... params) {
    return (widget.GetElement().*kMethod)(params...);
}

template <class W, auto kSetter>
void SetRgba(W& widget, float red, float green, float blue, float alpha) {
    std::invoke(kSetter, widget.GetElement(), ColorRGBA(red, green, blue, alpha));
}

/// The class, with "SetColor" and "SetAlpha".
template <class W>
SQClassDef<W, Widget> DefineColored(const char* name) {
    return SQClassDef<W, Widget>(name)
        .Method("SetColor", [](W& widget, float r, float g, float b) { widget.GetElement().SetColor({r, g, b, 1.0f}); })
        .Method("SetAlpha", [](W& widget, float alpha) { widget.GetElement().SetAlpha(alpha); });
}

/// The class, with the value and the maximum of the element that `kRange` gives.
template <class W, class Base, auto kRange>
SQClassDef<W, Base> DefineRange(const char* name) {
    return SQClassDef<W, Base>(name)
        .Method("GetValue", [](W& widget) { return (widget.*kRange)().GetValue(); })
        .Method("SetValue", [](W& widget, int value) { (widget.*kRange)().SetValue(value); })
        .Method("GetMaxValue", [](W& widget) { return (widget.*kRange)().GetMaximum(); })
        .Method("SetMaxValue", [](W& widget, int maximum) { (widget.*kRange)().SetMaximum(maximum); });
}

/// The class, with the members that both list boxes have. Each takes only its own class of item.
template <class W, class Item>
SQClassDef<W, Widget> DefineList(const char* name) {
    return SQClassDef<W, Widget>(name)
        .Method("SetSpacing", [](W& list, int spacing) { list.GetElement().SetSpacing(spacing); })
        .Method("Insert", [](W& list, Item* item) { list.Insert(item); })
        .Method("InsertBefore", [](W& list, Item* item, Item* reference) { list.InsertBefore(item, reference); })
        .Method("Remove", [](W& list, Item* item) { list.RemoveItem(item); })
        .Method("SetFirstItem", [](W& list, Item* item) { list.SetFirstItem(item); })
        .Method("GetItemCount", &OnElement<W, &GuiListBoxBase::GetItemCount>)
        .Method("RemoveAll", &OnElement<W, &GuiListBoxBase::RemoveAll>);
}

void RegisterWidget() {
    SQClassDef<Widget>("Widget")
        .Static("New", &New<Widget>)
        .Method("SetPosition", [](Widget& widget, int x, int y) { widget.GetElement().SetElementPosition({x, y}); })
        .Method("SetRotation", &Widget::SetRotation)
        .Method("Enable", &OnElement<Widget, &GuiElement::Enable>)
        .Method("Disable", &OnElement<Widget, &GuiElement::Disable>)
        .Method("Show", &OnElement<Widget, &GuiElement::Show>)
        .Method("Hide", &Widget::Hide)
        .Method("Equals", [](Widget& widget, const Widget* other) { return &widget == other; })
        .Method("Add", &Widget::Add)
        .Method("Remove", [](Widget&, Widget* child) { Widget::Remove(child); })
        .Method("SetCallbackData", &Widget::SetCallbackData)
        .Method("SetCallback", &Widget::SetCallback)
        .Method("SetSize", &Widget::SetSize)
        .Method("GetWidth", [](Widget& widget) { return TruncateToInt(widget.GetElement().GetWidth()); })
        .Method("GetHeight", [](Widget& widget) { return TruncateToInt(widget.GetElement().GetHeight()); })
        .Method("GetXPos", [](Widget& widget) { return TruncateToInt(widget.GetElement().GetElementPosition().x); })
        .Method("GetYPos", [](Widget& widget) { return TruncateToInt(widget.GetElement().GetElementPosition().y); });
}

void RegisterTexts() {
    DefineColored<TextWidget>("TextWidget")
        .Static("New", &New<TextWidget, std::string_view, FontHandle>)
        .Method("SetText", &TextWidget::SetText)
        .Method("GetText", &OnElement<TextWidget, &GuiText::GetText>)
        .Method("SetWrap", &TextWidget::SetWrap)
        .Method("SetAlignCenter", [](TextWidget& text) { text.SetAlignment(GuiAlignment::kCenter); })
        .Method("SetAlignLeft", [](TextWidget& text) { text.SetAlignment(GuiAlignment::kLeft); })
        .Method("SetAlignRight", [](TextWidget& text) { text.SetAlignment(GuiAlignment::kRight); })
        .Method("GetLineCount", &TextWidget::CountLines);

    SQClassDef<MultiTextWidget, TextWidget>("MultiTextWidget")
        .Static("New", &New<MultiTextWidget, int, int, int, FontHandle>)
        .Method("AddLine", &MultiTextWidget::AddLine)
        .Method("RemoveAll", &MultiTextWidget::RemoveAll)
        .Method("GetLineCount", &OnElement<MultiTextWidget, &GuiText::GetLineCount>)
        .Method("GetMaxLineCount", &MultiTextWidget::GetMaxLineCount)
        .Method("SetFirstLine", &OnElement<MultiTextWidget, &GuiText::SetFirstLine, int>)
        .Method("GetFirstLine", &OnElement<MultiTextWidget, &GuiText::GetFirstLine>);

    SQClassDef<EditableWidget, TextWidget>("EditableWidget")
        .Static("New", &New<EditableWidget, std::string_view, FontHandle, int, int, int>)
        .Method("SetBorderColor", &SetRgba<EditableWidget, &GuiEditBox::SetBorderColor>)
        .Method("SetBackgroundColor", &SetRgba<EditableWidget, &GuiEditBox::SetBackgroundColor>)
        .Method("SetHiliteColor", &SetRgba<EditableWidget, &GuiEditBox::SetHiliteColor>)
        .Method("SetCaretColor", &SetRgba<EditableWidget, &GuiEditBox::SetCaretColor>)
        .Method("SetPeddingSize", &OnElement<EditableWidget, &GuiEditBox::SetMargin, float>)
        .Method("SetSelection", &OnElement<EditableWidget, &GuiEditBox::SetSelection, int, int>)
        .Method("SelectAll", &OnElement<EditableWidget, &GuiEditBox::SelectAll>);
}

void RegisterControls() {
    SQClassDef<ButtonWidget, TextWidget>("ButtonWidget")
        .Static("New", &New<ButtonWidget, std::string_view, FontHandle, int, int>);

    SQClassDef<TextButtonWidget, TextWidget>("TextButtonWidget")
        .Static("New", &New<TextButtonWidget, std::string_view, FontHandle>)
        .Method("SetNormalColor", [](TextButtonWidget& button, float r, float g, float b,
                                     float a) { button.GetElement().normalColor = {r, g, b, a}; })
        .Method("SetHiliteColor", [](TextButtonWidget& button, float r, float g, float b, float a) {
            button.GetElement().hiliteColor = {r, g, b, a};
        });

    SQClassDef<CheckBoxWidget, TextWidget>("CheckBoxWidget")
        .Static("New", &New<CheckBoxWidget, std::string_view, FontHandle>)
        .Method("GetChecked", [](CheckBoxWidget& box) { return box.GetElement().GetValue() != 0; })
        .Method("SetChecked", &OnElement<CheckBoxWidget, &GuiCheckBox::SetValue, bool>);

    SQClassDef<RadioButtonWidget, TextWidget>("RadioButtonWidget")
        .Static("New", &New<RadioButtonWidget, std::string_view, FontHandle>)
        .Method("GetChecked", &OnElement<RadioButtonWidget, &GuiRadioButton::IsChecked>)
        .Method("SetChecked", &OnElement<RadioButtonWidget, &GuiRadioButton::SetChecked, bool>);

    SQClassDef<PopupWidget, TextWidget>("PopupWidget")
        .Static("New", &New<PopupWidget, int, int, int, FontHandle>)
        .Method("AddElement", &PopupWidget::AddElement)
        .Method("GetSelectedData", &PopupWidget::GetSelectedData);
}

void RegisterRanges() {
    DefineRange<ScrollBarWidget, Widget, &ScrollBarWidget::GetElement>("ScrollBarWidget")
        .Static("New", &New<ScrollBarWidget, int, int>)
        .Method("SetHeight", [](ScrollBarWidget& bar, int height) { bar.SetSize(0, height); })
        .Method("SetScrollSize", &OnElement<ScrollBarWidget, &GuiScrollBar::SetLineStep, int>)
        .Method("SetPageSize", &OnElement<ScrollBarWidget, &GuiScrollBar::SetPageStep, int>);

    DefineRange<SliderWidget, TextWidget, &SliderWidget::GetSlider>("SliderWidget")
        .Static("New", &New<SliderWidget, int, int, std::string_view, FontHandle>)
        .Method("SetWidth", &SliderWidget::SetWidth);

    DefineRange<ProgressBarWidget, Widget, &ProgressBarWidget::GetElement>("ProgressBarWidget")
        .Static("New", &New<ProgressBarWidget, int, int, int>)
        .Method("SetColor", &SetRgba<ProgressBarWidget, &GuiProgressBar::SetFillColor>);
}

void RegisterShapes() {
    DefineColored<BorderWidget>("BorderWidget")
        .Static("New", &New<BorderWidget, int, int, int>)
        .Method("SetThickness", &OnElement<BorderWidget, &GuiBorder::SetThickness, int>);

    DefineColored<QuadWidget>("QuadWidget").Static("New", &New<QuadWidget, int, int>);

    SQClassDef<ImageWidget, QuadWidget>("ImageWidget")
        .Static("New", &New<ImageWidget, std::string_view, bool>)
        .Method("SetImage", &ImageWidget::SetImage)
        .Method("GetImageWidth", &ImageWidget::GetImageWidth)
        .Method("GetImageHeight", &ImageWidget::GetImageHeight);
}

void RegisterListBox() {
    using Item = ListBoxItemWidget;
    SQClassDef<Item, Widget>("ListBoxItemWidget")
        .Static("New", &New<Item, SquirrelObject>)
        .Method("GetData", &Item::GetData);

    DefineList<ListBoxWidget, Item>("ListBoxWidget")
        .Static("New", &New<ListBoxWidget, int, int, int, int>)
        // Scripts rely on this list's InsertAfter inserting before the reference.
        .Method("InsertAfter", [](ListBoxWidget& list, Item* item, Item* next) { list.InsertBefore(item, next); })
        .Method("GetFirstItem", &ListBoxWidget::GetFirstShownItem)
        .Method("GetFirstItemIndex", &OnElement<ListBoxWidget, &GuiListBox::GetFirstIndex>)
        .Method("SetFirstItemIndex", &OnElement<ListBoxWidget, &GuiListBox::SetFirstIndex, int>);
}

void RegisterListBox2() {
    using Item = ListBoxItemWidget2;
    SQClassDef<Item, Widget>("ListBoxItemWidget2")
        .Static("New", &New<Item, int, SquirrelObject>)
        .Static("Remove", &Item::Delete)
        .Method("GetData", &Item::GetData)
        .Method("SetLeftOffset", &Item::SetLeftOffset);

    DefineList<ListBoxWidget2, Item>("ListBoxWidget2")
        .Static("New", &New<ListBoxWidget2, int, int, int>)
        .Method("InsertAfter", [](ListBoxWidget2& list, Item* item, Item* after) { list.InsertAfter(item, after); })
        .Method("GetPrevItem", &ListBoxWidget2::GetPrevItem)
        .Method("GetNextItem", &ListBoxWidget2::GetNextItem)
        .Method("Delete", [](ListBoxWidget2&, Item* item) { Item::Delete(item); })
        .Method("GetFirstItem", [](ListBoxWidget2& list) { return list.GetItem(0); })
        .Method("GetLastItem", &ListBoxWidget2::GetLastItem)
        .Method("GetFirstItemIndex", &OnElement<ListBoxWidget2, &GuiListBox2::GetFirstShownIndex>)
        .Method("SetFirstItemIndex", &OnElement<ListBoxWidget2, &GuiListBox2::SetFirstItemIndex, int>)
        .Method("ShowScrollbar", &OnElement<ListBoxWidget2, &GuiListBox2::SetScrollBarVisible, bool>)
        .Method("DeleteAll", &ListBoxWidget2::DeleteAll);
}

void RegisterViewport() {
    SQClassDef<ViewportWidget, Widget>("ViewportWidget")
        .Static("New", &New<ViewportWidget, std::string_view, int, int>)
        .Method("AddEntity", &ViewportWidget::AddEntity)
        .Method("RemoveEntity", &ViewportWidget::RemoveEntity)
        .Method("Valid", &ViewportWidget::Valid);
}

} // namespace

void RegisterWidgetScriptClasses() {
    RegisterWidget();
    RegisterTexts();
    RegisterControls();
    RegisterRanges();
    RegisterShapes();
    RegisterListBox();
    RegisterListBox2();
    RegisterViewport();
}

} // namespace C4
