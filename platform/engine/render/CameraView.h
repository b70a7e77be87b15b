#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/render/Rect.h"

namespace C4 {

enum class Projection { kOrthographic, kFrustum };

/// What the renderer needs to know of a camera. Camera space has x to the right, y down and z forward.
struct CameraView {
    /// The camera of the interfaces: world x and y are the pixels of a display of that size.
    static CameraView Pixels(int width, int height);

    /// From world space to OpenGL's clip space.
    Matrix4D WorldToClip() const;
    /// False only when the sphere, in world space, lies wholly outside the view.
    bool SphereVisible(const Point3D& center, float radius) const;

    Projection projection = Projection::kFrustum;
    Transform4D transform; ///< From camera space to world space.
    Rect viewport;         ///< The part of the display that is drawn to.
    float nearDepth = 0.1f;
    float farDepth = 1000.0f;

    float focalLength = 1.0f; ///< Frustum: 1 / tan(half the horizontal field of view).
    float aspectRatio = 1.0f; ///< Frustum: height / width.

    Vector2D orthoMin{-1.0f}; ///< Orthographic: camera-space x and y at the viewport's top-left corner...
    Vector2D orthoMax{1.0f};  ///< ...and at its bottom-right corner.
};

} // namespace C4
