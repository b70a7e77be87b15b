#pragma once

#include "platform/engine/scene/animation/Vertices.h"
#include "platform/engine/scene/controller/Controller.h"
#include "platform/engine/scene/geometry/Bounds.h"

namespace C4 {

struct Mesh;

/// Lets a geometry's mesh hang and wave like a flag. The vertices with x <= 0 in the node's space stay where they are.
/// It is for show: it touches nothing, collisions use the mesh as it was modelled, and a dedicated server skips it.
class ClothController : public Controller {
public:
    static constexpr Type kType = FourCC("CLTH");

    ClothController();
    static bool ValidNode(const Node& node);

    /// In world space and units per millisecond; a light breeze along +x at first.
    const Vector3D& GetWindVelocity() const { return wind_; }
    void SetWindVelocity(const Vector3D& velocity) { wind_ = velocity; }

    std::unique_ptr<Controller> Replicate() const override;
    void Move() override;

    /// Around the cloth as it hangs now.
    BoundingBox GetWorldBounds() const;
    /// In the node's space.
    void Deform(Vertices& vertices) const;

private:
    /// All the mesh's vertices at one place, so that the cloth does not tear along its seams.
    struct Knot {
        Point3D position;
        Point3D previous;
        Vector3D normal;
        bool pinned;
    };

    struct Thread {
        size_t from;
        size_t to;
        float length;
    };

    const Mesh& GetMesh() const;
    void Weave();
    void Blow(const Vector3D& wind, const Vector3D& gravity);
    void Tighten();
    void UpdateNormals();

    Vector3D wind_{0.007f, 0.002f, 0.0f};
    float pendingTime_ = 0.0f;
    float gustPhase_ = 0.0f;
    Array<Knot> knots_;
    Array<size_t> knotOfVertex_;
    Array<Thread> threads_;
};

} // namespace C4
