#include "platform/engine/interface/PushButtonElement.h"

#include "platform/engine/interface/Canvas.h"

namespace C4 {

PushButtonElement::PushButtonElement(Vector2D size, std::string_view text, std::shared_ptr<Font> font,
                                     std::function<void()> action)
    : Element(size), text_(text), font_(std::move(font)), action_(std::move(action)) {}

void PushButtonElement::HandleMouseEvent(EventType type, Point2D point) {
    const bool inside = Contains(point);
    pressed_ = inside && type != EventType::kMouseUp;
    if (inside && type == EventType::kMouseUp && IsEnabled()) {
        const std::function<void()> action = action_; // A copy outlives the button.
        action();
    }
}

void PushButtonElement::Draw(Canvas& canvas, Point2D origin) {
    const Vector2D size = GetElementSize();
    canvas.Box(origin, size, pressed_ || highlighted_ ? palette::kAccent : palette::kControl, palette::kOutline);
    if (font_) {
        const Vector2D textSize(font_->GetTextWidth(text_), font_->GetHeight());
        canvas.DrawText(origin + (size - textSize) / 2.0f, text_, *font_, GetTextColor());
    }
}

} // namespace C4
