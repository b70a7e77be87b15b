#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/container/Link.h"
#include "platform/engine/input/InputEvent.h"

#include <memory>

namespace C4 {

class Canvas;

/// A rectangle in one of the engine's own windows, measured in display pixels. A plain element groups its children.
class Element : public LinkTarget {
public:
    explicit Element(Vector2D size = Vector2D(0.0f)) : size_(size) {}
    virtual ~Element() = default;

    /// Makes a child, which this element owns. Later children lie over earlier ones.
    template <typename T, typename... Arguments>
    T& AddChild(Point2D position, Arguments&&... arguments) {
        auto owned = std::make_unique<T>(std::forward<Arguments>(arguments)...);
        T& child = *owned;
        Adopt(std::move(owned), position);
        return child;
    }
    const Array<std::unique_ptr<Element>>& GetChildren() const { return children_; }

    /// Relative to the parent.
    Point2D GetElementPosition() const { return position_; }
    void SetElementPosition(Point2D position) { position_ = position; }
    /// On the display.
    Point2D GetWorldPosition() const;
    Vector2D GetElementSize() const { return size_; }
    void SetElementSize(Vector2D size) { size_ = size; }

    void Show() { visible_ = true; }
    void Hide() { visible_ = false; }
    void Enable() { enabled_ = true; }
    void Disable() { enabled_ = false; }
    /// An element is hidden, or disabled, also when one of its ancestors is.
    bool IsVisible() const;
    bool IsEnabled() const;

    /// The topmost element of this subtree that takes a mouse press at the display point; null when none does.
    Element* Pick(Point2D point);
    void DrawTree(Canvas& canvas);

    /// A press of the left button on the element, and then every move until the release. The point is relative to the
    /// element.
    virtual void HandleMouseEvent(EventType /*type*/, Point2D /*point*/) {}
    /// True when the element used the key.
    virtual bool HandleKeyboardEvent(const KeyboardEvent& /*event*/) { return false; }
    virtual bool IsFocusable() const { return false; }

protected:
    /// Whether a press at the point, relative to the element, is the element's.
    virtual bool TakesMouseAt(Point2D /*point*/) const { return false; }
    /// `origin` is the element's position on the display.
    virtual void Draw(Canvas& /*canvas*/, Point2D /*origin*/) {}

    bool Contains(Point2D point) const;
    const ColorRGBA& GetTextColor() const;

private:
    void Adopt(std::unique_ptr<Element> child, Point2D position);

    Element* parent_ = nullptr;
    Array<std::unique_ptr<Element>> children_;
    Point2D position_{0.0f};
    Vector2D size_;
    bool visible_ = true;
    bool enabled_ = true;
};

} // namespace C4
