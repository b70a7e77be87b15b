#pragma once

#include "platform/engine/base/Math.h"

#include <cstdint>
#include <optional>

namespace C4 {

/// Which way a side-view character faces. Scripts and peers may store any number; all but kRight face left.
enum class LookDirection : std::int32_t { kLeft = 0, kRight = 1 };

/// Where a character looks.
struct Look {
    LookDirection direction = LookDirection::kLeft;
    float altitude = 0; ///< Radians above the horizontal, on the side that it faces.
};

/// A look that is told from afar: its altitude glides to each new value instead of jumping.
class BlendedLook {
public:
    LookDirection GetDirection() const { return target_.direction; }
    float GetTargetAltitude() const { return target_.altitude; }
    float GetShownAltitude() const { return target_.altitude + offset_ * blend_; }

    void SetDirection(LookDirection direction) { target_.direction = direction; }
    /// An altitude that is not finite would never blend away, and is ignored; so too by BlendTo.
    void SetTargetAltitude(float altitude);
    void BlendTo(const Look& look);
    void Advance(float frameTime);

private:
    Look target_;
    float offset_ = 0;
    float blend_ = 1;
};

/// Where a segment crosses the border of a display of the given size, in pixels. Of two crossings the later in the
/// order right, left, top, bottom counts.
std::optional<Vector2D> FindBorderCrossing(const Vector2D& from, const Vector2D& to, const Vector2D& displaySize);

} // namespace C4
