#include "platform/engine/interface/Element.h"

#include "platform/engine/interface/Canvas.h"

namespace C4 {

void Element::Adopt(std::unique_ptr<Element> child, Point2D position) {
    child->parent_ = this;
    child->position_ = position;
    children_.push_back(std::move(child));
}

Point2D Element::GetWorldPosition() const {
    return parent_ ? parent_->GetWorldPosition() + position_ : position_;
}

bool Element::IsVisible() const {
    return visible_ && (!parent_ || parent_->IsVisible());
}

bool Element::IsEnabled() const {
    return enabled_ && (!parent_ || parent_->IsEnabled());
}

Element* Element::Pick(Point2D point) {
    if (!visible_ || !enabled_) {
        return nullptr;
    }
    for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
        if (Element* picked = (*child)->Pick(point)) {
            return picked;
        }
    }
    return TakesMouseAt(point - GetWorldPosition()) ? this : nullptr;
}

void Element::DrawTree(Canvas& canvas) {
    if (visible_) {
        Draw(canvas, GetWorldPosition());
        for (const auto& child : children_) {
            child->DrawTree(canvas);
        }
    }
}

bool Element::Contains(Point2D point) const {
    return point.x >= 0.0f && point.y >= 0.0f && point.x <= size_.x && point.y <= size_.y;
}

const ColorRGBA& Element::GetTextColor() const {
    return IsEnabled() ? palette::kText : palette::kDimText;
}

} // namespace C4
