#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/container/Link.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace C4::physics {

class System;

/// Queries work in double precision: a resting capsule must keep its gap to a hundredth of a millimetre, anywhere in
/// a large level.
using Vector = glm::dvec3;

/// Every actor is in one of 32 collision groups; a query names the groups it sees by a mask of their bits.
using Group = unsigned;
using GroupMask = std::uint32_t;

/// Three indices into a mesh's vertices.
using Triangle = std::array<std::uint32_t, 3>;

/// An upright capsule: all points within `radius` of a vertical segment.
struct Capsule {
    Vector center;
    double radius;
    double halfHeight; ///< From the centre to either end of the segment.
};

/// Where a moving capsule first touches an actor.
struct Contact {
    double fraction; ///< Of the motion, 0 to 1.
    Vector point;    ///< On the actor.
    Vector normal;   ///< Unit length, from the actor to the capsule.
};

/// The static actors of one world. A pose takes a shape's coordinates to the world's, and may scale or mirror them.
class Scene : public LinkTarget {
public:
    static constexpr float kMaxTimeStep = 1.0f / 30.0f; // s
    static constexpr int kMaxSubSteps = 8;

    explicit Scene(System& system);
    ~Scene();

    /// Adds a solid box that runs from the origin to `size`. Bad data is reported and gives false.
    bool AddBox(const Vector3D& size, const Transform4D& pose, Group group);
    /// Cooks and adds a mesh of two-sided triangles. Bad data is reported and gives false.
    bool AddMesh(std::span<const Point3D> vertices, std::span<const Triangle> triangles, const Transform4D& pose,
                 Group group);
    int GetActorCount() const;

    /// Lets time pass and returns the number of sub-steps that it spans. Static actors need no simulation, so the
    /// only work is to balance the search tree after actors were added.
    int Step(float seconds);

    /// The first actor in the way. Surfaces that the capsule merely grazes, or moves away from, are not in the way.
    std::optional<Contact> Sweep(const Capsule& capsule, const Vector& motion, GroupMask groups) const;
    /// The shortest move that takes the capsule out of the actor in which it is deepest; none when it is clear.
    std::optional<Vector> FindWayOut(const Capsule& capsule, GroupMask groups) const;

    System& GetSystem() const { return system_; }

private:
    struct Actors;

    System& system_;
    std::unique_ptr<Actors> actors_;
};

} // namespace C4::physics
