#include "rkCode/gui/rkGuiTooltip.h"

#include "platform/engine/base/TimeMgr.h"
#include "rkCode/gui/element/rkGuiWindow.h"
#include "rkCode/gui/rkGuiInterfaceMgr.h"

namespace C4 {
namespace {

constexpr Milliseconds kDelay = 500;
constexpr Milliseconds kDelayAfterAnother = 200;
constexpr Vector2D kOffsetFromMouse{10.0f, 16.0f};
constexpr float kPadding = 2.0f;
constexpr ColorRGBA kBoxColor{0.0f, 0.0f, 0.0f, 0.5f};

class TooltipBox : public GuiQuad {
public:
    TooltipBox(std::string_view text, const std::shared_ptr<Font>& font)
        : GuiQuad(font->GetTextWidth(text) + 2.0f * kPadding, font->GetHeight() + kPadding), label_(text, font) {
        SetColor(kBoxColor);
        label_.SetColor(kGuiWhite);
        label_.SetElementPosition(Point2D(kPadding));
        AppendChild(&label_);
    }

private:
    GuiText label_;
};

} // namespace

void GuiTooltip::Update(GuiElement* element, Point2D mouse) {
    if (element != hovered_) {
        hoverTime_ = hovered_ && hovered_->tooltipBox_ ? kDelay - kDelayAfterAnother : 0;
        Reset();
        hovered_ = element;
    } else if (element && !element->tooltipBox_ && !element->GetTooltipText().empty()) {
        hoverTime_ += TheTimeMgr->GetDeltaTime();
        if (hoverTime_ > kDelay) {
            Open(mouse);
        }
    }
}

void GuiTooltip::Reset() {
    if (hovered_) {
        hovered_->tooltipBox_.reset();
        hovered_ = nullptr;
    }
}

void GuiTooltip::Open(Point2D mouse) {
    const std::shared_ptr<Font> font = Font::Get("font/Gui");
    if (!font) {
        return;
    }
    auto box = std::make_unique<TooltipBox>(hovered_->GetTooltipText(), font);
    const Point2D limit = GuiInterfaceMgr::GetDisplaySize() - Vector2D(box->GetWidth(), box->GetHeight());
    GuiWindow& window = *hovered_->GetOwningWindow();
    box->SetElementPosition(glm::min(mouse + kOffsetFromMouse, limit) - window.GetWorldPosition());
    window.AppendChild(box.get());
    hovered_->tooltipBox_ = std::move(box);
}

} // namespace C4
