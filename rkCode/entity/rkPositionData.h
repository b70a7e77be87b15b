#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/container/Link.h"
#include "platform/engine/scene/World.h"

namespace C4 {

/// Where a shot came from and where it ended, in world space. Scripts are given copies.
struct PositionData {
    Point3D impact{0.0f};
    Point3D start{0.0f};
    /// Set only for a shot in another world than the current one. It is not sent.
    Link<World> world{};

    void Fields(auto& stream) { stream(impact, start); }
};

} // namespace C4
