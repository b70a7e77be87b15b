#pragma once

#include "platform/engine/scene/collision/Collision.h"
#include "platform/engine/scene/node/Node.h"

namespace C4 {

/// A point of view. It looks along its +z axis, with +x to the right and +y down. A camera need not be in a world's
/// tree: whoever made it keeps it, and `World::SetCamera` only links to it.
class Camera : public Node {
public:
    static constexpr Type kNodeType = FourCC("CAMR");

    /// Runs every frame, after the controllers, while this is a world's camera.
    virtual void Move() {}

    /// Turns the camera towards a point of the world, with +z up.
    void LookAtPoint(const Point3D& point);
    /// Turns the camera to look along `direction`, in the super node's space and with +z up. A zero vector does
    /// nothing.
    void LookAlong(const Vector3D& direction);

    /// Sweeps a sphere through the world that was last given this camera.
    std::optional<CollisionData> DetectCollision(const Point3D& from, const Point3D& to, float radius) const;

protected:
    Camera();

private:
    friend class World;

    Link<World> viewedWorld_;
};

/// A camera with perspective. A point q of its space is seen at (q.x, q.y / aspect) * focal length / q.z, where -1 and
/// 1 are the edges of the picture.
class FrustumCamera : public Camera {
public:
    static constexpr float kNearDepth = 0.1f;
    static constexpr float kFarDepth = 1000.0f;

    /// The focal length is 1 / tan(half the horizontal field of view); the aspect ratio is height / width.
    FrustumCamera(float focalLength, float aspectRatio) : focalLength_(focalLength), aspectRatio_(aspectRatio) {}

    float GetFocalLength() const { return focalLength_; }
    void SetFocalLength(float focalLength) { focalLength_ = focalLength; }
    /// A world keeps its camera's ratio at that of its render size.
    float GetAspectRatio() const { return aspectRatio_; }
    void SetAspectRatio(float aspectRatio) { aspectRatio_ = aspectRatio; }

    /// Whether any of a sphere of the world is in view.
    bool SphereVisible(const Point3D& center, float radius) const;
    /// The unit direction, in world space, through a point of the picture: (0, 0) is top left, (1, 1) bottom right.
    Vector3D CastRay(float x, float y) const;

private:
    float focalLength_;
    float aspectRatio_;
};

/// A camera that takes its orientation from two angles, in radians: the azimuth about +z from +x, and the altitude
/// above the horizon.
class OrientedCamera : public FrustumCamera {
public:
    using FrustumCamera::FrustumCamera;

    float GetCameraAzimuth() const { return azimuth_; }
    void SetCameraAzimuth(float azimuth) { azimuth_ = azimuth; }
    float GetCameraAltitude() const { return altitude_; }
    void SetCameraAltitude(float altitude) { altitude_ = altitude; }

    /// Applies the angles.
    void Move() override;

private:
    float azimuth_ = 0.0f;
    float altitude_ = 0.0f;
};

} // namespace C4
