#pragma once

#include "rkCode/gui/element/control/rkGuiRangeElement.h"

namespace C4 {

/// A horizontal slider in the colours of `GuiControlColors`.
class GuiSlider : public GuiRangeElement {
public:
    /// The value of a slider that shows no indicator.
    static constexpr int kNoValue = -1;

    GuiSlider(float width, int maximum) : GuiRangeElement(GuiElementType::kSlider, width, 0.0f, maximum) {}

    /// Any value but `kNoValue` is kept within the range.
    void SetValue(int value) override;

    /// The x of the indicator's centre.
    float GetIndicatorPosition() const;
    int GetValueAt(float x) const;

    std::optional<GuiRect> CalculatePickBox() const override;
    GuiPart TestPickPoint(Point2D point) const override;
    void HandleMouseEvent(EventType type, GuiPart part, Point2D point) override;

private:
    virtual ColorRGBA GetBarColor() const;
    virtual ColorRGBA GetIndicatorColor(bool held) const;
    void Build() override;

    float grabOffset_ = 0.0f;
};

/// The same slider in the interface manager's colours.
class GuiSlider2 : public GuiSlider {
public:
    using GuiSlider::GuiSlider;

private:
    ColorRGBA GetBarColor() const override { return kGuiWhite; }
    ColorRGBA GetIndicatorColor(bool held) const override;
};

} // namespace C4
