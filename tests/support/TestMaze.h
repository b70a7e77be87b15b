#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Types.h"

namespace C4::test {

/// The "nav" file of a mesh at y = 0, from 0 to 40 in x and z. Walls at x = 10, 20 and 30 leave gaps at the top, the
/// bottom and the top.
ByteArray MakeMazeData();

constexpr Point3D kMazeEntrance{4.0f, 0.0f, 4.0f};
constexpr Point3D kMazeExit{36.0f, 0.0f, 4.0f};

} // namespace C4::test
