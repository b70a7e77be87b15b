#pragma once

#include "platform/engine/scene/controller/ProjectileController.h"
#include "rkCode/entity/weapon/rkProjectileMessages.h"

namespace C4 {

class ComponentEntity;
class ProjectileComponent;

/// The velocity, in units per millisecond, with which a projectile leaves a surface; nothing when it comes to rest.
std::optional<Vector3D> CalculateBounce(const Vector3D& velocity, const Vector3D& normal);

/// Flies the node on which a projectile's model rides. Every machine has one, but only the server's acts on what it
/// meets, and tells the others. It stands still once its component is gone.
class ProjectileMover : public ProjectileController {
public:
    static constexpr Type kType = 0x00434350;
    static constexpr float kRadius = 0.1f;

    /// Without an index, as for a projectile that a world file places, each machine decides for itself.
    ProjectileMover(ProjectileComponent& component, int index, const Point3D& position, const Vector3D& velocity);

    /// To this mover on every machine. It may be gone afterwards.
    void Broadcast(const ControllerMessage& message);

    void Preprocess() override;
    void Move() override;
    std::unique_ptr<ControllerMessage> ConstructMessage(uint8_t type) const override;
    void ReceiveMessage(const ControllerMessage& message) override;

private:
    std::optional<CollisionData> DetectGeometryCollision(World& world) override;
    void Travel() override;

    bool Decides() const;
    int32_t GetValue(int index) const;
    void Advance();
    void HandleCollision(const ProjectileCollision& collision);
    void Bounce(const ProjectileCollision& collision);
    void UpdateOrientation();
    void Relaunch(const Point3D& position, const Vector3D& velocity, bool stopped);
    void ReceiveImpact(const ProjectileImpactMessage& message);

    Link<ProjectileComponent> component_;
    Link<ComponentEntity> entity_;
    Matrix3D heading_{1.0f}; ///< The axes along the last velocity that had a direction.
    float spinAngle_ = 0.0f; // rad
    int64_t age_ = 0;        // ms
};

} // namespace C4
