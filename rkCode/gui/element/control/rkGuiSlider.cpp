#include "rkCode/gui/element/control/rkGuiSlider.h"

#include "rkCode/gui/rkGuiMath.h"

#include <cmath>

namespace C4 {
namespace {

constexpr float kEndMargin = 4.0f; ///< From an end of the bar to where the indicator stops.
constexpr float kCapWidth = 3.0f;
constexpr float kBarTop = -1.0f;
constexpr float kBarBottom = 5.0f;
constexpr GuiRect kIndicatorArea{-8.0f, -5.0f, 8.0f, 11.0f};

} // namespace

void GuiSlider::SetValue(int value) {
    GuiRangeElement::SetValue(value == kNoValue ? value : ClampToRange(value, GetMaximum()));
}

float GuiSlider::GetIndicatorPosition() const {
    return GetOffsetAlong(GetWidth() - 2.0f * kEndMargin) + kEndMargin;
}

int GuiSlider::GetValueAt(float x) const {
    return GetValueAlong(GetWidth() - 2.0f * kEndMargin, x - kEndMargin);
}

std::optional<GuiRect> GuiSlider::CalculatePickBox() const {
    return GuiRect{0.0f, kIndicatorArea.top - 1.0f, GetWidth(), kIndicatorArea.bottom};
}

GuiPart GuiSlider::TestPickPoint(Point2D point) const {
    if (GetValue() != kNoValue && std::abs(point.x - GetIndicatorPosition()) <= kIndicatorArea.right) {
        return GuiPart::kIndicator;
    }
    return point.y >= kBarTop && point.y <= kBarBottom + 1.0f ? GuiPart::kSliderBar : GuiPart::kNone;
}

void GuiSlider::HandleMouseEvent(EventType type, GuiPart part, Point2D point) {
    if (type == EventType::kMouseDown && part == GuiPart::kIndicator) {
        grabOffset_ = point.x - GetIndicatorPosition();
        SetStateFlag(kGuiElementHilited, true);
    } else if (type == EventType::kMouseDown) {
        ChangeValue(GetValueAt(point.x));
    } else if (type == EventType::kMouseMoved && HasState(kGuiElementHilited)) {
        ChangeValue(GetValueAt(point.x - grabOffset_));
    } else if (IsMouseRelease(type)) {
        SetStateFlag(kGuiElementHilited, false);
    }
}

ColorRGBA GuiSlider::GetBarColor() const {
    return GuiSkin::Get().controlColors.background;
}

ColorRGBA GuiSlider::GetIndicatorColor(bool held) const {
    return GuiSkin::Get().controlColors.Choose(held);
}

void GuiSlider::Build() {
    GetMesh().AddStrip({-1.0f, kBarTop, GetWidth() + 1.0f, kBarBottom}, kCapWidth, kCapWidth, GetBarColor(),
                       atlas::kSliderBar);
    if (GetValue() != kNoValue) {
        GetMesh().AddQuad(kIndicatorArea.Moved({std::round(GetIndicatorPosition()), 0.0f}),
                          GetIndicatorColor(HasState(kGuiElementHilited)), atlas::kSliderKnob);
    }
}

ColorRGBA GuiSlider2::GetIndicatorColor(bool held) const {
    const ColorRGBA& color = GuiSkin::Get().GetColor(kGuiColorButton);
    return held ? PressedColor(color) : color;
}

} // namespace C4
