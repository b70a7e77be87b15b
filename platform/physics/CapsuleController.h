#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/base/container/Link.h"
#include "platform/physics/Scene.h"

#include <memory>

namespace C4::physics {

/// Where a capsule touched something during a move.
enum class Collision : std::uint32_t {
    kSides = 1, ///< A wall, or a slope too steep to stand on.
    kAbove = 2,
    kBelow = 4,
};

struct CapsuleDescription {
    Point3D position{0.0f}; ///< Of the centre.
    float radius = 0.5f;
    float height = 1.0f;     ///< Between the centres of the two caps.
    float skinWidth = 0.1f;  ///< The gap that the capsule keeps to everything.
    float stepOffset = 0.5f; ///< The highest obstacle that it walks over.
    float slopeLimit = 0.7f; ///< The cosine of the steepest slope that it stands on.
    GroupMask blockedBy = ~GroupMask{0};
};

/// A character's body: an upright capsule that goes where it is told as far as the scene allows, sliding along walls
/// and climbing steps and slopes. It has no velocity or gravity of its own, and passes through other capsules.
class CapsuleController : public LinkTarget {
public:
    CapsuleController(Scene& scene, const CapsuleDescription& description);

    Point3D GetPosition() const { return Point3D(position_); }

    /// Rises, then goes sideways, then sinks. Only a move that presses down reports kBelow.
    Flags<Collision> Move(const Vector3D& displacement);
    /// Pushes the capsule out of any actor that it overlaps.
    void Recover();

private:
    CapsuleDescription description_;
    Link<Scene> scene_;
    Vector position_;
};

/// Owns the capsules of one world. They end with it, so hold them by Link; end it before their scene.
class ControllerManager : public LinkTarget {
public:
    /// Null, with a report, when the description makes no sense.
    CapsuleController* CreateController(Scene& scene, const CapsuleDescription& description);
    void ReleaseController(CapsuleController* controller);

    /// Call after the scene has stepped: frees the capsules that have come to overlap it.
    void UpdateControllers();

private:
    Array<std::unique_ptr<CapsuleController>> controllers_;
};

} // namespace C4::physics
