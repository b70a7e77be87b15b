#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Types.h"

#include <cmath>

// What the game's cameras share.

namespace C4 {

/// The directions in which scripts fly a spectator.
enum class SpectatorMove : uint32_t {
    kForward = 1,
    kBackward = 2,
    kLeft = 4,
    kRight = 8,
    kUp = 16,
    kDown = 32,
};
using SpectatorMoves = Flags<SpectatorMove>;

/// 1, -1 or 0, by which of two opposite directions is held.
inline float GetAxis(SpectatorMoves moves, SpectatorMove positive, SpectatorMove negative) {
    return static_cast<float>(moves.Has(positive) - moves.Has(negative));
}

/// The focal length of a view 55 degrees wide.
inline float GetStandardFocalLength() {
    constexpr float kFieldOfView = 55.0f * K::radians;
    return 1.0f / std::tan(kFieldOfView / 2);
}

/// The transform of a camera that looks along +y, at the plane in which the game is played.
inline Transform4D MakeSideView(const Point3D& position) {
    return {K::x_unit, -K::z_unit, K::y_unit, position};
}

} // namespace C4
