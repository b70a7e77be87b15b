#pragma once

#include "platform/engine/base/Math.h"

namespace C4 {

class FrustumCamera;

/// Where the camera shows a point of the world: x and y in display pixels, z its depth in front of the camera. A point
/// behind the camera comes out mirrored, and one in its plane is not finite.
Point3D WorldToScreen(const FrustumCamera& camera, const Point3D& point);

} // namespace C4
