#pragma once

#include "platform/engine/base/Math.h"

namespace C4 {

/// A rectangle in pixels, or a region of a texture given by the coordinates at its four edges.
struct GuiRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    /// The edges are inside.
    bool Contains(Point2D point) const {
        return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
    }

    GuiRect Moved(Vector2D offset) const {
        return {left + offset.x, top + offset.y, right + offset.x, bottom + offset.y};
    }
    GuiRect Grown(float margin) const { return {left - margin, top - margin, right + margin, bottom + margin}; }

    GuiRect Merged(const GuiRect& other) const {
        return {glm::min(left, other.left), glm::min(top, other.top), glm::max(right, other.right),
                glm::max(bottom, other.bottom)};
    }

    bool operator==(const GuiRect&) const = default;
};

} // namespace C4
