#include "platform/engine/scene/node/Camera.h"

#include "platform/engine/scene/World.h"

namespace C4 {

Camera::Camera() : Node(kNodeType) {
    SetNodeFlags(kRuntimeNodeFlags);
}

void Camera::LookAtPoint(const Point3D& point) {
    const Node* super = GetSuperNode();
    LookAlong((super ? super->GetInverseWorldTransform().TransformPoint(point) : point) - GetNodePosition());
}

void Camera::LookAlong(const Vector3D& direction) {
    const Vector3D forward = NormalizeOr(direction, Vector3D(0.0f));
    if (forward != Vector3D(0.0f)) {
        const Vector3D right = NormalizeOr(glm::cross(forward, K::z_unit), K::x_unit);
        SetNodeMatrix3D({right, glm::cross(forward, right), forward});
    }
}

std::optional<CollisionData> Camera::DetectCollision(const Point3D& from, const Point3D& to, float radius) const {
    return viewedWorld_ ? viewedWorld_->DetectCollision(from, to, radius, CollisionKind::kCamera) : std::nullopt;
}

bool FrustumCamera::SphereVisible(const Point3D& center, float radius) const {
    const Transform4D& transform = GetWorldTransform();
    const Point3D point = (center - transform.GetTranslation()) * transform.GetMatrix3D();
    const auto isWithin = [&](float offset, float halfExtent) {
        return std::abs(offset) * focalLength_ - point.z * halfExtent <= radius * std::hypot(focalLength_, halfExtent);
    };
    return point.z + radius >= kNearDepth && point.z - radius <= kFarDepth && isWithin(point.x, 1.0f) &&
           isWithin(point.y, aspectRatio_);
}

Vector3D FrustumCamera::CastRay(float x, float y) const {
    const Vector3D direction(2.0f * x - 1.0f, (2.0f * y - 1.0f) * aspectRatio_, focalLength_);
    return NormalizeOr(GetWorldTransform().TransformVector(direction), K::z_unit);
}

void OrientedCamera::Move() {
    const float level = std::cos(altitude_);
    LookAlong({std::cos(azimuth_) * level, std::sin(azimuth_) * level, std::sin(altitude_)});
}

} // namespace C4
