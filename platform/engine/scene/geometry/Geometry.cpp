#include "platform/engine/scene/geometry/Geometry.h"

#include "platform/engine/scene/World.h"
#include "platform/engine/scene/collision/CollisionScene.h"
#include "platform/engine/scene/node/FieldVisitor.h"

#include <algorithm>

namespace C4 {
namespace {

constexpr FieldWord kSpaces[] = {{"node", Geometry::kMesh}, {"world", Geometry::kWorldMesh}};

constexpr FieldWord kExclusions[] = {
    {"all", kCollisionExcludeAll},
    {"projectiles", static_cast<uint32_t>(CollisionKind::kProjectile)},
    {"navigation", static_cast<uint32_t>(CollisionKind::kCharacter)},
    {"cameras", static_cast<uint32_t>(CollisionKind::kCamera)},
};

void VisitAttribute(FieldVisitor& fields, std::string_view key, Type attribute, Array<Material>& materials) {
    const auto has = [=](const Material& material) { return std::ranges::count(material.attributes, attribute) != 0; };
    bool wanted = std::ranges::any_of(materials, has);
    fields.Field(key, wanted);
    for (Material& material : materials) {
        if (wanted && !has(material)) {
            material.attributes.push_back(attribute);
        }
    }
}

void VisitMaterial(FieldVisitor& fields, Material& material) {
    const Material before = material;
    const String oldTexture = before.texture ? before.texture->name : String();
    String texture = oldTexture;
    fields.Field("color", material.color);
    fields.Field("emission", material.emission);
    fields.Field("texture", texture);
    if (texture != oldTexture) {
        material.texture = std::make_shared<TextureSource>(TextureSource{.name = texture});
    }
    if (material.color.a != before.color.a) {
        material.alphaMode = AlphaMode::kBlend;
    }
}

} // namespace

Geometry::Geometry(std::shared_ptr<const Mesh> mesh, Array<Material> materials, Type subtype)
    : Node(kNodeType, subtype), mesh_(std::move(mesh)), materials_(std::move(materials)) {
    materials_.resize(mesh_ ? mesh_->surfaces.size() : 1);
}

Geometry::Geometry(const Geometry& other)
    : Node(other), mesh_(other.mesh_), materials_(other.materials_), joints_(other.joints_), flags_(other.flags_),
      exclusionMask_(other.exclusionMask_) {}

Geometry::~Geometry() = default;

const Transform4D& Geometry::GetMeshTransform() const {
    static const Transform4D kIdentity;
    return GetSubtype() == kWorldMesh ? kIdentity : GetWorldTransform();
}

BoundingBox Geometry::GetWorldBounds() const {
    return GetMeshBounds().Transformed(GetMeshTransform());
}

bool Geometry::IsDrawn() const {
    return IsEnabled() && !flags_.Has({GeometryFlag::kHidden, GeometryFlag::kInvisible});
}

void Geometry::SetCollisionExclusionMask(uint32_t mask) {
    exclusionMask_ = mask;
    StartColliding();
}

/// A geometry that excludes everything again keeps its proxy: hitboxes are switched off and on for every shot.
void Geometry::StartColliding() {
    if (!proxy_ && GetWorld() && exclusionMask_ != kCollisionExcludeAll) {
        proxy_ = std::make_unique<CollisionProxy>(*GetWorld()->collision_, *this);
    }
}

void Geometry::VisitFields(FieldVisitor& fields) {
    Node::VisitFields(fields);
    if (GetSubtype() != kBox) {
        VisitSubtype(fields, "space", kSpaces);
    }
    fields.Mask("exclude", exclusionMask_, kExclusions);
    fields.Flag("hidden", flags_, GeometryFlag::kHidden);
    fields.Flag("invisible", flags_, GeometryFlag::kInvisible);
    VisitAttribute(fields, "reflection", kAttributeReflection, materials_);
    VisitAttribute(fields, "refraction", kAttributeRefraction, materials_);
}

std::unique_ptr<Node> Geometry::Replicate() const {
    return std::unique_ptr<Node>(new Geometry(*this));
}

void Geometry::Relink(const NodeMapping& mapping) {
    Node::Relink(mapping);
    for (Joint& joint : joints_) {
        joint.node = mapping(joint.node);
    }
}

void Geometry::EnterWorld() {
    StartColliding();
}

void Geometry::ExitWorld() {
    proxy_.reset();
}

void Geometry::HandleMotion() {
    if (proxy_) {
        proxy_->MarkMoved();
    }
}

BoxGeometry::BoxGeometry(const Vector3D& size) : Geometry(nullptr, {}, kBox), size_(size) {}

const std::shared_ptr<const Mesh>& BoxGeometry::GetSharedMesh() const {
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>(Mesh::MakeBox(size_));
    }
    return mesh_;
}

BoundingBox BoxGeometry::GetMeshBounds() const {
    return {glm::min(size_, 0.0f), glm::max(size_, 0.0f)};
}

void BoxGeometry::VisitFields(FieldVisitor& fields) {
    fields.Size("box", size_);
    VisitMaterial(fields, GetMaterials().front());
    Geometry::VisitFields(fields);
}

std::unique_ptr<Node> BoxGeometry::Replicate() const {
    auto copy = std::make_unique<BoxGeometry>(*this);
    if (copy->IsDrawn()) {
        copy->mesh_ = GetSharedMesh(); // One mesh for all copies.
    }
    return copy;
}

} // namespace C4
