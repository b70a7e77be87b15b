#pragma once

#include "platform/engine/interface/Element.h"
#include "platform/engine/render/Font.h"

#include <functional>

namespace C4 {

class PushButtonElement : public Element {
public:
    /// `action` runs when the left button is released over the button, and may destroy it.
    PushButtonElement(Vector2D size, std::string_view text, std::shared_ptr<Font> font, std::function<void()> action);

    /// A highlighted button looks pressed.
    bool IsHighlighted() const { return highlighted_; }
    void SetHighlighted(bool highlighted) { highlighted_ = highlighted; }

    void HandleMouseEvent(EventType type, Point2D point) override;

private:
    bool TakesMouseAt(Point2D point) const override { return Contains(point); }
    void Draw(Canvas& canvas, Point2D origin) override;

    String text_;
    std::shared_ptr<Font> font_;
    std::function<void()> action_;
    bool pressed_ = false;
    bool highlighted_ = false;
};

} // namespace C4
