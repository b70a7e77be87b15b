#pragma once

#include "rkCode/gui/element/control/rkGuiRangeElement.h"

namespace C4 {

/// A vertical scroll bar in the colours of `GuiControlColors`. Its arrows and its track repeat while they are held.
class GuiScrollBar : public GuiRangeElement {
public:
    /// The room that a list leaves for its bar.
    static constexpr float kWidth = 16.0f;

    GuiScrollBar(float height, int maximum);

    /// Keeps the value within a new range.
    void SetMaximum(int maximum) override;
    void SetLineStep(int step) { lineStep_ = step; }
    void SetPageStep(int step) { pageStep_ = step; }

    /// The y of the thumb's top.
    float GetIndicatorPosition() const;
    /// What a click on an arrow or on the track does.
    void Step(GuiPart part);

    std::optional<GuiRect> CalculatePickBox() const override;
    GuiPart TestPickPoint(Point2D point) const override;
    void HandleMouseEvent(EventType type, GuiPart part, Point2D point) override;
    void TrackTask(GuiPart part, Point2D point) override;

private:
    void HandlePress(GuiPart part, Point2D point);
    void HandleMove(Point2D point);
    void SetPressedPart(GuiPart part);
    bool TakeDueRepeat();

    virtual ColorRGBA GetTrackColor(bool pressed) const;
    virtual ColorRGBA GetButtonColor(bool pressed) const;
    void Build() override;
    void BuildTrack(GuiPart part, float top, float bottom);
    void BuildButton(GuiPart part, float top, const GuiRect& region);

    int lineStep_ = 1;
    int pageStep_ = 1;
    GuiPart heldPart_ = GuiPart::kNone;    ///< Took the left button's press.
    GuiPart pressedPart_ = GuiPart::kNone; ///< The held part, while the mouse is on it.
    int64_t repeatTime_ = 0;
    float grabOffset_ = 0.0f;
};

/// The same scroll bar in the interface manager's colours, with an empty range at first.
class GuiListScrollBar : public GuiScrollBar {
public:
    explicit GuiListScrollBar(float height) : GuiScrollBar(height, 0) {}

    void SetRange(int range) { SetMaximum(range); }

private:
    ColorRGBA GetTrackColor(bool pressed) const override { return pressed ? PressedColor(kGuiWhite) : kGuiWhite; }
    ColorRGBA GetButtonColor(bool pressed) const override;
};

} // namespace C4
