#pragma once

#include "platform/engine/scene/animation/Vertices.h"
#include "platform/engine/scene/geometry/Geometry.h"

namespace C4 {

/// Bends a geometry's mesh with its joints. It works only when asked, so a mesh that nobody draws costs nothing.
/// Collisions use the mesh as it was modelled.
class SkinController : public Controller {
public:
    static constexpr Type kType = kControllerSkin;

    SkinController();
    static bool ValidNode(const Node& node);

    std::unique_ptr<Controller> Replicate() const override;

    /// Both are in world space, for the joints as they stand now.
    BoundingBox GetWorldBounds() const;
    void Deform(Vertices& vertices) const;

private:
    const Geometry& GetGeometry() const;
    Transform4D GetMeshToWorld(const Joint& joint) const;
};

} // namespace C4
