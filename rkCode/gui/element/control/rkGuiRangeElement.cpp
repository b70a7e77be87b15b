#include "rkCode/gui/element/control/rkGuiRangeElement.h"

#include "rkCode/gui/rkGuiMath.h"

namespace C4 {

GuiRangeElement::GuiRangeElement(GuiElementType type, float width, float height, int maximum)
    : GuiDrawElement(type, width, height), maximum_(maximum) {
    GetMesh().UseSkin();
}

void GuiRangeElement::SetValue(int value) {
    if (value != value_) {
        value_ = value;
        Rebuild();
    }
}

void GuiRangeElement::SetMaximum(int maximum) {
    if (maximum != maximum_) {
        maximum_ = maximum;
        value_ = std::min(value_, maximum);
        Rebuild();
    }
}

float GuiRangeElement::GetOffsetAlong(float length) const {
    return DivideOrZero(length * static_cast<float>(value_), static_cast<float>(maximum_));
}

int GuiRangeElement::GetValueAlong(float length, float offset) const {
    return TruncateToRange(DivideOrZero(offset * static_cast<float>(maximum_), length) + 0.5f, maximum_);
}

void GuiRangeElement::ChangeValue(int value) {
    if (value != value_) {
        SetValue(value);
        Trigger();
    }
}

GuiProgressBar::GuiProgressBar(float width, float height, int maximum)
    : GuiRangeElement(GuiElementType::kProgressBar, width, height, maximum) {}

void GuiProgressBar::SetColor(const ColorRGBA& color) {
    emptyColor_ = color;
    Rebuild();
}

void GuiProgressBar::SetFillColor(const ColorRGBA& color) {
    fillColor_ = color;
    Rebuild();
}

void GuiProgressBar::Build() {
    const float fill = GetOffsetAlong(GetWidth());
    GetMesh().AddQuad({0.0f, 0.0f, fill, GetHeight()}, fillColor_, atlas::kProgress);
    GetMesh().AddQuad({fill, 0.0f, GetWidth(), GetHeight()}, emptyColor_, atlas::kProgress);
}

} // namespace C4
