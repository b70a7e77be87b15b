#pragma once

#include "platform/engine/scene/collision/Collision.h"
#include "platform/engine/scene/node/Node.h"

namespace C4 {

/// A sphere that tests one straight step at a time against a world's geometry.
class SphereCollider {
public:
    SphereCollider(float radius, CollisionKind kind) : radius_(radius), kind_(kind) {}
    virtual ~SphereCollider() = default;

protected:
    /// In world space.
    void SetStep(const Point3D& origin, const Vector3D& motion);
    /// The first geometry that the step touches.
    virtual std::optional<CollisionData> DetectGeometryCollision(World& world);

private:
    float radius_;
    CollisionKind kind_;
    Point3D stepOrigin_{0.0f};
    Vector3D stepMotion_{0.0f};
};

enum class ProjectileFlag : uint32_t {
    kStopped = 1, ///< At rest: it does not travel.
    kGravity = 2,
};

enum class CollisionState { kNone = 0, kGeometry = 1 };

/// What the last step of a projectile met.
struct ProjectileCollision {
    CollisionState state = CollisionState::kNone;
    /// The sphere's centre at the touch, from which it can fly off again.
    Point3D position{0.0f};
    Vector3D normal{0.0f};
    Link<Node> node;
};

/// Flies a sphere along a line or, with gravity, a parabola. Positions are in world space, velocities in units per
/// millisecond.
///
/// A subclass overrides `Travel`: it calls this class's, looks at `GetCollision`, and calls `CompleteStep` to let the
/// node follow. A projectile that hits something stays at the touch until it is told otherwise.
class ProjectileController : public Controller, public SphereCollider {
public:
    static constexpr float kGravity = 9.81e-6f; // units per millisecond squared

    ProjectileController(Type type, float radius, const Point3D& position, const Vector3D& velocity);

    Flags<ProjectileFlag> GetProjectileFlags() const { return flags_; }
    void SetProjectileFlags(Flags<ProjectileFlag> flags) { flags_ = flags; }

    /// Starts a new segment of flight, with no time elapsed, and puts the node (if there is one yet) at its start.
    void Launch(const Point3D& position, const Vector3D& velocity);
    const Point3D& GetStartPosition() const { return startPosition_; }
    Vector3D GetVelocity() const;

    /// Travels, unless stopped. `Travel` may destroy the controller, so an override that goes on afterwards holds a
    /// link to itself.
    void Move() override;

protected:
    /// Makes the step of this frame and fills the collision record. It does not move the node.
    virtual void Travel();
    const ProjectileCollision& GetCollision() const { return collision_; }
    /// Takes the projectile and its node to the end of the step, through whatever the step met.
    void CompleteStep();

private:
    Vector3D GetAcceleration() const;
    Point3D GetPositionAt(float time) const;

    Flags<ProjectileFlag> flags_;
    Point3D startPosition_;
    Vector3D startVelocity_;
    float elapsed_ = 0.0f; // ms
    float stepEnd_ = 0.0f; // ms
    ProjectileCollision collision_;
};

} // namespace C4
