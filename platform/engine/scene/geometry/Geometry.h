#pragma once

#include "platform/engine/scene/collision/Collision.h"
#include "platform/engine/scene/geometry/Material.h"
#include "platform/engine/scene/geometry/Mesh.h"
#include "platform/engine/scene/node/Node.h"

namespace C4 {

class CollisionProxy;

/// The controller that a skinned geometry gets when it is loaded, provided that the type is registered.
constexpr Type kControllerSkin = FourCC("SKIN");
/// Marks a geometry as the surface of a liquid.
constexpr Type kControllerFluid = FourCC("FLUD");

enum class GeometryFlag : uint32_t {
    kHidden = 0x1,    ///< Not drawn for now.
    kInvisible = 0x2, ///< Never drawn: it is there to collide or to mark a place.
    kShadowInhibit = 0x10000,
    kDynamic = 0x80000, ///< A controller moves it.
};

/// A node that bends a skinned mesh.
struct Joint {
    Link<Node> node;
    /// From the mesh's space to the node's, in the pose that the mesh was modelled in.
    Transform4D inverseBind;
};

/// Something that is drawn and collided with.
class Geometry : public Node {
public:
    static constexpr Type kNodeType = FourCC("GEOM");
    /// The subtypes: vertices in the node's space, vertices in world space, and a `BoxGeometry`.
    static constexpr Type kMesh = FourCC("MESH");
    static constexpr Type kWorldMesh = FourCC("WRLD");
    static constexpr Type kBox = FourCC("BOX ");

    /// Takes one material for each surface; those left out are plain white.
    explicit Geometry(std::shared_ptr<const Mesh> mesh, Array<Material> materials = {}, Type subtype = kMesh);
    ~Geometry() override;

    const Mesh& GetMesh() const { return *GetSharedMesh(); }
    virtual const std::shared_ptr<const Mesh>& GetSharedMesh() const { return mesh_; }
    /// From the mesh's vertices to world space: the world transform or, for `kWorldMesh`, the identity.
    const Transform4D& GetMeshTransform() const;
    /// In world space, around the mesh as it was modelled.
    BoundingBox GetWorldBounds() const;

    Array<Material>& GetMaterials() { return materials_; }
    const Array<Material>& GetMaterials() const { return materials_; }

    /// Empty unless the mesh is skinned; then it covers every joint index of the mesh.
    const Array<Joint>& GetJoints() const { return joints_; }
    void SetJoints(Array<Joint> joints) { joints_ = std::move(joints); }

    Flags<GeometryFlag> GetGeometryFlags() const { return flags_; }
    void SetGeometryFlags(Flags<GeometryFlag> flags) { flags_ = flags; }
    /// Enabled, and neither hidden nor invisible.
    bool IsDrawn() const;

    /// The `CollisionKind` bits that pass through. It starts at 0, but in a model file at `kCollisionExcludeAll`.
    uint32_t GetCollisionExclusionMask() const { return exclusionMask_; }
    void SetCollisionExclusionMask(uint32_t mask);
    bool Excludes(CollisionKind kind) const { return (exclusionMask_ & static_cast<uint32_t>(kind)) != 0; }

    void VisitFields(FieldVisitor& fields) override;

protected:
    Geometry(const Geometry& other);

    virtual BoundingBox GetMeshBounds() const { return mesh_->bounds; }

    std::unique_ptr<Node> Replicate() const override;
    void Relink(const NodeMapping& mapping) override;
    void EnterWorld() override;
    void ExitWorld() override;
    void HandleMotion() override;

    mutable std::shared_ptr<const Mesh> mesh_;

private:
    void StartColliding();

    Array<Material> materials_;
    Array<Joint> joints_;
    Flags<GeometryFlag> flags_;
    uint32_t exclusionMask_ = 0;
    std::unique_ptr<CollisionProxy> proxy_;
};

/// A box from the node's origin to its size.
class BoxGeometry : public Geometry {
public:
    static constexpr Type kSubtype = kBox;

    explicit BoxGeometry(const Vector3D& size = Vector3D(1.0f));

    const Vector3D& GetBoxSize() const { return size_; }
    /// Made when first asked for; collision tests do without.
    const std::shared_ptr<const Mesh>& GetSharedMesh() const override;

    void VisitFields(FieldVisitor& fields) override;

private:
    BoundingBox GetMeshBounds() const override;
    std::unique_ptr<Node> Replicate() const override;

    Vector3D size_;
};

} // namespace C4
