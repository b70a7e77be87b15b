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
        .template Method<&OnElement<W, &GuiListBoxBase::GetItemCount>>("GetItemCount")
        .template Method<&OnElement<W, &GuiListBoxBase::RemoveAll>>("RemoveAll");
}

void RegisterWidget() {
    SQClassDef<Widget>("Widget")
        .Static<&New<Widget>>("New")
        .Method("SetPosition", [](Widget& widget, int x, int y) { widget.GetElement().SetElementPosition({x, y}); })
        .Method<&Widget::SetRotation>("SetRotation")
        .Method<&OnElement<Widget, &GuiElement::Enable>>("Enable")
        .Method<&OnElement<Widget, &GuiElement::Disable>>("Disable")
        .Method<&OnElement<Widget, &GuiElement::Show>>("Show")
        .Method<&Widget::Hide>("Hide")
        .Method("Equals", [](Widget& widget, const Widget* other) { return &widget == other; })
        .Method<&Widget::Add>("Add")
        .Method("Remove", [](Widget&, Widget* child) { Widget::Remove(child); })
        .Method<&Widget::SetCallbackData>("SetCallbackData")
        .Method<&Widget::SetCallback>("SetCallback")
        .Method<&Widget::SetSize>("SetSize")
        .Method("GetWidth", [](Widget& widget) { return TruncateToInt(widget.GetElement().GetWidth()); })
        .Method("GetHeight", [](Widget& widget) { return TruncateToInt(widget.GetElement().GetHeight()); })
        .Method("GetXPos", [](Widget& widget) { return TruncateToInt(widget.GetElement().GetElementPosition().x); })
        .Method("GetYPos", [](Widget& widget) { return TruncateToInt(widget.GetElement().GetElementPosition().y); });
}

void RegisterTexts() {
    DefineColored<TextWidget>("TextWidget")
        .Static<&New<TextWidget, std::string_view, FontHandle>>("New")
        .Method<&TextWidget::SetText>("SetText")
        .Method<&OnElement<TextWidget, &GuiText::GetText>>("GetText")
        .Method<&TextWidget::SetWrap>("SetWrap")
        .Method("SetAlignCenter", [](TextWidget& text) { text.SetAlignment(GuiAlignment::kCenter); })
        .Method("SetAlignLeft", [](TextWidget& text) { text.SetAlignment(GuiAlignment::kLeft); })
        .Method("SetAlignRight", [](TextWidget& text) { text.SetAlignment(GuiAlignment::kRight); })
        .Method<&TextWidget::CountLines>("GetLineCount");

    SQClassDef<MultiTextWidget, TextWidget>("MultiTextWidget")
        .Static<&New<MultiTextWidget, int, int, int, FontHandle>>("New")
        .Method<&MultiTextWidget::AddLine>("AddLine")
        .Method<&MultiTextWidget::RemoveAll>("RemoveAll")
        .Method<&OnElement<MultiTextWidget, &GuiText::GetLineCount>>("GetLineCount")
        .Method<&MultiTextWidget::GetMaxLineCount>("GetMaxLineCount")
        .Method<&OnElement<MultiTextWidget, &GuiText::SetFirstLine, int>>("SetFirstLine")
        .Method<&OnElement<MultiTextWidget, &GuiText::GetFirstLine>>("GetFirstLine");

    SQClassDef<EditableWidget, TextWidget>("EditableWidget")
        .Static<&New<EditableWidget, std::string_view, FontHandle, int, int, int>>("New")
        .Method<&SetRgba<EditableWidget, &GuiEditBox::SetBorderColor>>("SetBorderColor")
        .Method<&SetRgba<EditableWidget, &GuiEditBox::SetBackgroundColor>>("SetBackgroundColor")
        .Method<&SetRgba<EditableWidget, &GuiEditBox::SetHiliteColor>>("SetHiliteColor")
        .Method<&SetRgba<EditableWidget, &GuiEditBox::SetCaretColor>>("SetCaretColor")
        .Method<&OnElement<EditableWidget, &GuiEditBox::SetMargin, float>>("SetPeddingSize")
        .Method<&OnElement<EditableWidget, &GuiEditBox::SetSelection, int, int>>("SetSelection")
        .Method<&OnElement<EditableWidget, &GuiEditBox::SelectAll>>("SelectAll");
}

void RegisterControls() {
    SQClassDef<ButtonWidget, TextWidget>("ButtonWidget")
        .Static<&New<ButtonWidget, std::string_view, FontHandle, int, int>>("New");

    SQClassDef<TextButtonWidget, TextWidget>("TextButtonWidget")
        .Static<&New<TextButtonWidget, std::string_view, FontHandle>>("New")
        .Method("SetNormalColor", [](TextButtonWidget& button, float r, float g, float b,
                                     float a) { button.GetElement().normalColor = {r, g, b, a}; })
        .Method("SetHiliteColor", [](TextButtonWidget& button, float r, float g, float b, float a) {
            button.GetElement().hiliteColor = {r, g, b, a};
        });

    SQClassDef<CheckBoxWidget, TextWidget>("CheckBoxWidget")
        .Static<&New<CheckBoxWidget, std::string_view, FontHandle>>("New")
        .Method("GetChecked", [](CheckBoxWidget& box) { return box.GetElement().GetValue() != 0; })
        .Method<&OnElement<CheckBoxWidget, &GuiCheckBox::SetValue, bool>>("SetChecked");

    SQClassDef<RadioButtonWidget, TextWidget>("RadioButtonWidget")
        .Static<&New<RadioButtonWidget, std::string_view, FontHandle>>("New")
        .Method<&OnElement<RadioButtonWidget, &GuiRadioButton::IsChecked>>("GetChecked")
        .Method<&OnElement<RadioButtonWidget, &GuiRadioButton::SetChecked, bool>>("SetChecked");

    SQClassDef<PopupWidget, TextWidget>("PopupWidget")
        .Static<&New<PopupWidget, int, int, int, FontHandle>>("New")
        .Method<&PopupWidget::AddElement>("AddElement")
        .Method<&PopupWidget::GetSelectedData>("GetSelectedData");
}

void RegisterRanges() {
    DefineRange<ScrollBarWidget, Widget, &ScrollBarWidget::GetElement>("ScrollBarWidget")
        .Static<&New<ScrollBarWidget, int, int>>("New")
        .Method("SetHeight", [](ScrollBarWidget& bar, int height) { bar.SetSize(0, height); })
        .Method<&OnElement<ScrollBarWidget, &GuiScrollBar::SetLineStep, int>>("SetScrollSize")
        .Method<&OnElement<ScrollBarWidget, &GuiScrollBar::SetPageStep, int>>("SetPageSize");

    DefineRange<SliderWidget, TextWidget, &SliderWidget::GetSlider>("SliderWidget")
        .Static<&New<SliderWidget, int, int, std::string_view, FontHandle>>("New")
        .Method<&SliderWidget::SetWidth>("SetWidth");

    DefineRange<ProgressBarWidget, Widget, &ProgressBarWidget::GetElement>("ProgressBarWidget")
        .Static<&New<ProgressBarWidget, int, int, int>>("New")
        .Method<&SetRgba<ProgressBarWidget, &GuiProgressBar::SetFillColor>>("SetColor");
}

void RegisterShapes() {
    DefineColored<BorderWidget>("BorderWidget")
        .Static<&New<BorderWidget, int, int, int>>("New")
        .Method<&OnElement<BorderWidget, &GuiBorder::SetThickness, int>>("SetThickness");

    DefineColored<QuadWidget>("QuadWidget").Static<&New<QuadWidget, int, int>>("New");

    SQClassDef<ImageWidget, QuadWidget>("ImageWidget")
        .Static<&New<ImageWidget, std::string_view, bool>>("New")
        .Method<&ImageWidget::SetImage>("SetImage")
        .Method<&ImageWidget::GetImageWidth>("GetImageWidth")
        .Method<&ImageWidget::GetImageHeight>("GetImageHeight");
}

void RegisterListBox() {
    using Item = ListBoxItemWidget;
    SQClassDef<Item, Widget>("ListBoxItemWidget")
        .Static<&New<Item, SquirrelObject>>("New")
        .Method<&Item::GetData>("GetData");

    DefineList<ListBoxWidget, Item>("ListBoxWidget")
        .Static<&New<ListBoxWidget, int, int, int, int>>("New")
        // Scripts rely on this list's InsertAfter inserting before the reference.
        .Method("InsertAfter", [](ListBoxWidget& list, Item* item, Item* next) { list.InsertBefore(item, next); })
        .Method<&ListBoxWidget::GetFirstShownItem>("GetFirstItem")
        .Method<&OnElement<ListBoxWidget, &GuiListBox::GetFirstIndex>>("GetFirstItemIndex")
        .Method<&OnElement<ListBoxWidget, &GuiListBox::SetFirstIndex, int>>("SetFirstItemIndex");
}

void RegisterListBox2() {
    using Item = ListBoxItemWidget2;
    SQClassDef<Item, Widget>("ListBoxItemWidget2")
        .Static<&New<Item, int, SquirrelObject>>("New")
        .Static<&Item::Delete>("Remove")
        .Method<&Item::GetData>("GetData")
        .Method<&Item::SetLeftOffset>("SetLeftOffset");

    DefineList<ListBoxWidget2, Item>("ListBoxWidget2")
        .Static<&New<ListBoxWidget2, int, int, int>>("New")
        .Method("InsertAfter", [](ListBoxWidget2& list, Item* item, Item* after) { list.InsertAfter(item, after); })
        .Method<&ListBoxWidget2::GetPrevItem>("GetPrevItem")
        .Method<&ListBoxWidget2::GetNextItem>("GetNextItem")
        .Method("Delete", [](ListBoxWidget2&, Item* item) { Item::Delete(item); })
        .Method("GetFirstItem", [](ListBoxWidget2& list) { return list.GetItem(0); })
        .Method<&ListBoxWidget2::GetLastItem>("GetLastItem")
        .Method<&OnElement<ListBoxWidget2, &GuiListBox2::GetFirstShownIndex>>("GetFirstItemIndex")
        .Method<&OnElement<ListBoxWidget2, &GuiListBox2::SetFirstItemIndex, int>>("SetFirstItemIndex")
        .Method<&OnElement<ListBoxWidget2, &GuiListBox2::SetScrollBarVisible, bool>>("ShowScrollbar")
        .Method<&ListBoxWidget2::DeleteAll>("DeleteAll");
}

void RegisterViewport() {
    SQClassDef<ViewportWidget, Widget>("ViewportWidget")
        .Static<&New<ViewportWidget, std::string_view, int, int>>("New")
        .Method<&ViewportWidget::AddEntity>("AddEntity")
        .Method<&ViewportWidget::RemoveEntity>("RemoveEntity")
        .Method<&ViewportWidget::Valid>("Valid");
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
