#include "rkCode/gui/element/control/rkGuiScrollBar.h"

#include "platform/engine/base/TimeMgr.h"
#include "rkCode/gui/rkGuiMath.h"

#include <cmath>

namespace C4 {
namespace {

constexpr float kButtonSize = 16.0f; ///< Of the arrows and the thumb.
constexpr float kPickSize = kButtonSize - 1.0f;
constexpr float kThreeButtons = 3.0f * kButtonSize;
constexpr float kTrackTPerPixel = 1.0f / 512.0f;

constexpr Milliseconds kRepeatDelay = 100; ///< Before the first interval starts.
constexpr Milliseconds kRepeatInterval = 50;

} // namespace

GuiScrollBar::GuiScrollBar(float height, int maximum)
    : GuiRangeElement(GuiElementType::kScrollBar, kPickSize, height, maximum) {}

void GuiScrollBar::SetMaximum(int maximum) {
    if (maximum != GetMaximum()) {
        GuiRangeElement::SetMaximum(maximum);
        SetValue(ClampToRange(GetValue(), maximum));
    }
}

float GuiScrollBar::GetIndicatorPosition() const {
    return std::trunc(GetOffsetAlong(GetHeight() - kThreeButtons)) + kButtonSize + 1.0f;
}

void GuiScrollBar::Step(GuiPart part) {
    const int64_t step = part == GuiPart::kUpButton || part == GuiPart::kDownButton ? lineStep_ : pageStep_;
    if (part == GuiPart::kUpButton || part == GuiPart::kPageUp) {
        ChangeValue(std::max(Saturate(GetValue() - step), 0));
    } else if (part == GuiPart::kDownButton || part == GuiPart::kPageDown) {
        ChangeValue(std::min(Saturate(GetValue() + step), GetMaximum()));
    }
}

std::optional<GuiRect> GuiScrollBar::CalculatePickBox() const {
    return GuiRect{0.0f, 0.0f, kPickSize, GetHeight()};
}

GuiPart GuiScrollBar::TestPickPoint(Point2D point) const {
    if (GetMaximum() <= 0) {
        return GuiPart::kNone;
    }
    if (point.y <= kPickSize) {
        return GuiPart::kUpButton;
    }
    if (point.y >= GetHeight() - kPickSize) {
        return GuiPart::kDownButton;
    }
    const float thumb = GetIndicatorPosition();
    if (point.y < thumb) {
        return GuiPart::kPageUp;
    }
    return point.y > thumb + kPickSize ? GuiPart::kPageDown : GuiPart::kIndicator;
}

void GuiScrollBar::HandleMouseEvent(EventType type, GuiPart part, Point2D point) {
    if (type == EventType::kMouseDown) {
        HandlePress(part, point);
    } else if (type == EventType::kMouseMoved && heldPart_ != GuiPart::kNone) {
        HandleMove(point);
    } else if (IsMouseRelease(type)) {
        heldPart_ = GuiPart::kNone;
        SetPressedPart(GuiPart::kNone);
    }
}

void GuiScrollBar::HandlePress(GuiPart part, Point2D point) {
    heldPart_ = part;
    SetPressedPart(part);
    grabOffset_ = point.y - GetIndicatorPosition();
    repeatTime_ = TheTimeMgr->GetAbsoluteTime() + kRepeatDelay;
    Step(part);
}

void GuiScrollBar::HandleMove(Point2D point) {
    if (heldPart_ == GuiPart::kIndicator) {
        // The drag is measured over one pixel more than the thumb travels.
        ChangeValue(GetValueAlong(GetHeight() - kThreeButtons + 1.0f, point.y - grabOffset_ - kButtonSize));
        return;
    }
    const bool onPart = CalculatePickBox()->Contains(point) && TestPickPoint(point) == heldPart_;
    SetPressedPart(onPart ? heldPart_ : GuiPart::kNone);
    if (onPart && TakeDueRepeat()) {
        Step(heldPart_);
    }
}

void GuiScrollBar::TrackTask(GuiPart part, Point2D point) {
    if (TakeDueRepeat() && pressedPart_ == part && TestPickPoint(point) == part) {
        Step(part);
    }
}

bool GuiScrollBar::TakeDueRepeat() {
    if (TheTimeMgr->GetAbsoluteTime() - repeatTime_ < kRepeatInterval) {
        return false;
    }
    repeatTime_ += kRepeatInterval;
    return true;
}

void GuiScrollBar::SetPressedPart(GuiPart part) {
    if (part != pressedPart_) {
        pressedPart_ = part;
        Rebuild();
    }
}

ColorRGBA GuiScrollBar::GetTrackColor(bool) const {
    return GuiSkin::Get().controlColors.background;
}

ColorRGBA GuiScrollBar::GetButtonColor(bool pressed) const {
    return GuiSkin::Get().controlColors.Choose(pressed);
}

void GuiScrollBar::Build() {
    if (GetMaximum() > 0) {
        const float thumb = GetIndicatorPosition();
        const float middle = thumb + kButtonSize * 0.5f;
        BuildTrack(GuiPart::kPageUp, 0.0f, middle);
        BuildTrack(GuiPart::kPageDown, middle, GetHeight());
        BuildButton(GuiPart::kIndicator, thumb - 1.0f, atlas::kThumb);
    } else {
        BuildTrack(GuiPart::kPageDown, 0.0f, GetHeight());
    }
    BuildButton(GuiPart::kUpButton, 0.0f, atlas::kUpArrow);
    BuildButton(GuiPart::kDownButton, GetHeight() - kButtonSize, atlas::kDownArrow);
}

void GuiScrollBar::BuildTrack(GuiPart part, float top, float bottom) {
    GuiRect region = atlas::kTrack;
    region.bottom = std::max(region.top - bottom * kTrackTPerPixel, region.bottom);
    GetMesh().AddQuad({0.0f, top, kWidth, bottom}, GetTrackColor(pressedPart_ == part), region);
}

void GuiScrollBar::BuildButton(GuiPart part, float top, const GuiRect& region) {
    GetMesh().AddQuad({-1.0f, top, kWidth + 1.0f, top + kButtonSize + 2.0f}, GetButtonColor(pressedPart_ == part),
                      region);
}

ColorRGBA GuiListScrollBar::GetButtonColor(bool pressed) const {
    return pressed ? GuiSkin::Get().GetColor(kGuiColorButton) : kGuiWhite;
}

} // namespace C4
