#pragma once

#include "platform/engine/scene/node/Camera.h"
#include "rkCode/core/camera/rkCameraView.h"

#include <array>
#include <optional>

namespace C4 {

/// A free side view, which slides in x and z through anything.
class SpectatorCamera2D : public FrustumCamera {
public:
    SpectatorCamera2D();

    /// Looks at a point from a standstill.
    void Place(const Point3D& lookPoint);
    void SetDistance(float distance) { distance_ = distance; }
    void SetMoving(SpectatorMoves moves, bool held) { moves_.Set(moves, held); }
    void Stop() { moves_ = {}; }

    void Move() override;

private:
    SpectatorMoves moves_;
    Point3D lookPoint_{0.0f};
    float distance_ = 28.0f;
};

/// A flying camera in a small sphere, which slides along up to two surfaces at once.
class SpectatorCamera3D : public OrientedCamera {
public:
    SpectatorCamera3D();

    /// Stands at a point and faces the angles, in radians.
    void Place(const Point3D& position, float azimuth, float altitude);
    /// Sets the turn that the next frame makes; several calls in a frame do not add up.
    void Turn(float azimuth, float altitude);
    void SetMoving(SpectatorMoves moves, bool held) { moves_.Set(moves, held); }
    /// Lets go of all directions and surfaces.
    void Stop();

    void Move() override;

private:
    /// The normal of a surface that the sphere touches.
    using Contact = std::optional<Vector3D>;

    bool StillTouching(const Vector3D& normal, const Contact& other) const;
    void Fly(const Vector3D& wanted);
    /// What the touched surfaces leave of a motion.
    Vector3D Deflect(const Vector3D& motion) const;
    /// The offset that holds the sphere a thin skin away from the touched surfaces.
    Vector3D PushOut() const;
    /// Keeps a new surface in place of one that the motion is leaving, or else in a free slot. False if there is none.
    bool AddContact(const Vector3D& normal, const Vector3D& motion);
    void Orient();

    SpectatorMoves moves_;
    float speed_ = 0.0f; ///< Metres per ms.
    std::array<Contact, 2> contacts_;
    Vector3D sphereOffset_{0.0f}; ///< From the camera to the sphere's centre.
    float targetAzimuth_ = 0.0f;
    float targetAltitude_ = 0.0f;
};

} // namespace C4
