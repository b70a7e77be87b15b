#include "platform/engine/render/CameraView.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_access.hpp>

#include <initializer_list>

namespace C4 {

CameraView CameraView::Pixels(int width, int height) {
    CameraView view;
    view.projection = Projection::kOrthographic;
    view.viewport = {0, 0, width, height};
    view.nearDepth = -1.0f;
    view.farDepth = 1.0f;
    view.orthoMin = Vector2D(0.0f);
    view.orthoMax = Vector2D(width, height);
    return view;
}

Matrix4D CameraView::WorldToClip() const {
    // Left-handed for z forward, and with the bottom at the larger y.
    const Vector2D half = Vector2D(1.0f, aspectRatio) * (nearDepth / focalLength);
    const Matrix4D cameraToClip =
        projection == Projection::kFrustum
            ? glm::frustumLH_NO(-half.x, half.x, half.y, -half.y, nearDepth, farDepth)
            : glm::orthoLH_NO(orthoMin.x, orthoMax.x, orthoMax.y, orthoMin.y, nearDepth, farDepth);
    return cameraToClip * Inverse(transform).GetMatrix();
}

bool CameraView::SphereVisible(const Point3D& center, float radius) const {
    const Matrix4D toClip = WorldToClip();
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            const Vector4D plane = glm::row(toClip, 3) + side * glm::row(toClip, axis);
            if (glm::dot(plane, Vector4D(center, 1.0f)) < -radius * glm::length(Vector3D(plane))) {
                return false;
            }
        }
    }
    return true;
}

} // namespace C4
