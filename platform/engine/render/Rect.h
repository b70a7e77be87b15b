#pragma once

#include <glm/vec2.hpp>

namespace C4 {

/// A position in whole pixels; y grows downward.
using Point = glm::ivec2;

/// The pixels from (left, top) up to, but without, (right, bottom).
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

} // namespace C4
