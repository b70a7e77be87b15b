#pragma once

#include "rkCode/gui/element/rkGuiDrawElement.h"

namespace C4 {

/// An element that shows a whole number from 0 to a maximum. Its setters never trigger.
class GuiRangeElement : public GuiDrawElement {
public:
    int GetValue() const { return value_; }
    /// Takes any value, also one outside the range.
    virtual void SetValue(int value);

    int GetMaximum() const { return maximum_; }
    /// Lowers the value to a new maximum.
    virtual void SetMaximum(int maximum);

protected:
    GuiRangeElement(GuiElementType type, float width, float height, int maximum);

    /// How far along a way of that length the value lies.
    float GetOffsetAlong(float length) const;
    /// The value in the range that lies nearest to an offset along a way of that length.
    int GetValueAlong(float length, float offset) const;
    /// A change by the user: triggers, unless the value is the same.
    void ChangeValue(int value);

private:
    int value_ = 0;
    int maximum_;
};

/// A bar that is filled from the left, in `kGuiColorHilite` at first.
class GuiProgressBar : public GuiRangeElement {
public:
    GuiProgressBar(float width, float height, int maximum);

    /// Of the empty part.
    void SetColor(const ColorRGBA& color);
    void SetFillColor(const ColorRGBA& color);

private:
    void Build() override;

    ColorRGBA fillColor_ = GuiSkin::Get().GetColor(kGuiColorHilite);
    ColorRGBA emptyColor_ = kGuiWhite;
};

} // namespace C4
