#include "rkCode/gui/element/control/rkGuiButtons.h"

#include <algorithm>

namespace C4 {
namespace {

constexpr float kDisabledLabelAlpha = 0.625f;
constexpr Vector2D kButtonSize{64.0f, 24.0f};

constexpr float kMarkSize = 16.0f;
constexpr float kMarkBeforeLabel = -19.0f;
constexpr float kMarkAfterLabel = 6.0f;
constexpr float kMarkReach = 18.0f; ///< How far from the label a click still counts.

constexpr float kCheckBoxMinTop = 4.0f;
constexpr float kCheckBoxPickTop = 5.0f;
constexpr float kCheckBoxPickBottom = 18.0f;
constexpr float kRadioMinTop = -1.0f;
constexpr float kRadioPickBottom = 13.0f;

} // namespace

bool GuiClickTracker::HandleMouseEvent(GuiElement& button, EventType type, Point2D point) {
    const std::optional<GuiRect> box = button.CalculatePickBox();
    const bool held = pressed_ && box && box->Contains(point);
    if (type == EventType::kMouseDown) {
        pressed_ = true;
        button.SetStateFlag(kGuiElementHilited, true);
    } else if (type == EventType::kMouseMoved) {
        button.SetStateFlag(kGuiElementHilited, held);
    } else if (IsMouseRelease(type)) {
        pressed_ = false;
        button.SetStateFlag(kGuiElementHilited, false);
    }
    return held && type == EventType::kMouseUp;
}

GuiIconButton::GuiIconButton(float width, float height, const GuiRect& region, GuiPart part)
    : GuiDrawElement(GuiElementType::kIconButton, width, height), region_(region), part_(part) {
    GetMesh().UseSkin();
}

void GuiIconButton::SetColor(const ColorRGBA& color) {
    color_ = color;
    Rebuild();
}

void GuiIconButton::HandleMouseEvent(EventType type, GuiPart, Point2D point) {
    if (tracker_.HandleMouseEvent(*this, type, point)) {
        Trigger();
    }
}

void GuiIconButton::Build() {
    GetMesh().AddQuad(GetBounds(), GetFaceColor(color_), region_);
}

void GuiClickText::HandleMouseEvent(EventType type, GuiPart, Point2D point) {
    if (tracker_.HandleMouseEvent(*this, type, point)) {
        HandleClick();
        Trigger();
    }
}

std::optional<GuiRect> GuiTextButton::CalculatePickBox() const {
    const float width = GetTextWidth();
    float left = 0.0f;
    if (GetAlignment() != GuiAlignment::kLeft) {
        left = GetAlignment() == GuiAlignment::kCenter ? -width * 0.5f : -width;
    }
    return GuiRect{left, 0.0f, left + width, GetFontHeight()};
}

void GuiTextButton::Build() {
    SetColor(GuiSkin::Get().controlColors.Choose(HasState(kGuiElementHilited)));
    GuiText::Build();
}

GuiFacedButton::GuiFacedButton(GuiElementType type, std::string_view text, std::shared_ptr<Font> font)
    : GuiClickText(type, text, std::move(font)) {
    face_.UseSkin();
}

GuiRect GuiFacedButton::GetMarkArea(float top) const {
    const float left = GetAlignment() == GuiAlignment::kRight ? kMarkAfterLabel : kMarkBeforeLabel;
    return {left, top, left + kMarkSize, top + kMarkSize};
}

GuiRect GuiFacedButton::GetMarkAndLabelBox(float top, float bottom) const {
    return GetAlignment() == GuiAlignment::kRight ? GuiRect{-GetTextWidth(), top, kMarkReach, bottom}
                                                  : GuiRect{-kMarkReach, top, GetTextWidth(), bottom};
}

void GuiFacedButton::Build() {
    SetAlpha(HasState(kGuiElementDisabled) ? kDisabledLabelAlpha : 1.0f);
    GuiText::Build();
    face_.Clear();
    BuildFace(face_);
}

void GuiFacedButton::Render(RenderList& list) {
    face_.Render(list);
    GuiText::Render(list);
}

GuiButton::GuiButton(std::string_view text, std::shared_ptr<Font> font)
    : GuiFacedButton(GuiElementType::kButton, text, std::move(font)) {
    GuiText::SetElementSize(kButtonSize.x, kButtonSize.y);
    SetColor(GuiSkin::Get().GetColor(kGuiColorButtonTitle));
    SetAlignment(GuiAlignment::kCenter);
}

GuiRect GuiButton::GetFaceBox() const {
    return GetBounds().Moved({0.0f, (GetFontHeight() - GetHeight()) * 0.5f});
}

void GuiButton::BuildFace(GuiMesh& face) const {
    const GuiRect area = GetFaceBox().Grown(1.0f).Moved({0.0f, 1.0f});
    const float cap = (area.bottom - area.top) * 0.5f;
    face.AddStrip(area, cap, cap, GetFaceColor(kGuiWhite), atlas::kButton);
}

void GuiCheckBox::SetValue(int value) {
    value_ = value;
    Rebuild();
}

std::optional<GuiRect> GuiCheckBox::CalculatePickBox() const {
    return GetMarkAndLabelBox(kCheckBoxPickTop, kCheckBoxPickBottom);
}

void GuiCheckBox::BuildFace(GuiMesh& face) const {
    ColorRGBA color = GuiSkin::Get().controlColors.Choose(HasState(kGuiElementHilited));
    if (HasState(kGuiElementDisabled)) {
        color.a = GetFaceAlpha();
    }
    const GuiRect& marked = value_ > 0 ? atlas::kCheckBoxChecked : atlas::kCheckBoxMixed;
    face.AddQuad(GetMarkArea(std::max((GetFontHeight() - kMarkSize) * 0.5f, kCheckBoxMinTop)), color,
                 value_ == 0 ? atlas::kCheckBoxClear : marked);
}

GuiRadioButton::GuiRadioButton(std::string_view text, std::shared_ptr<Font> font)
    : GuiFacedButton(GuiElementType::kRadioButton, text, std::move(font)) {
    GuiText::SetElementState(kGuiElementRadio);
}

void GuiRadioButton::SetChecked(bool checked) {
    checked_ = checked;
    Rebuild();
}

std::optional<GuiRect> GuiRadioButton::CalculatePickBox() const {
    return GetMarkAndLabelBox(0.0f, kRadioPickBottom);
}

void GuiRadioButton::HandleClick() {
    if (const GuiElement* parent = GetParent()) {
        for (GuiElement& sibling : parent->GetSubnodes()) {
            if (sibling.GetType() == GuiElementType::kRadioButton && sibling.HasState(kGuiElementRadio)) {
                static_cast<GuiRadioButton&>(sibling).SetChecked(false);
            }
        }
    }
    SetChecked(true);
}

void GuiRadioButton::BuildFace(GuiMesh& face) const {
    const float baseline = GetFont() ? GetFont()->GetBaseline() : 0.0f;
    face.AddQuad(GetMarkArea(std::max((baseline - kMarkSize) * 0.5f, kRadioMinTop)),
                 GetFaceColor(checked_ ? GuiSkin::Get().GetColor(kGuiColorButton) : kGuiWhite),
                 checked_ ? atlas::kRadioOn : atlas::kRadioOff);
}

} // namespace C4
