#include "platform/engine/scene/animation/SkinController.h"

namespace C4 {

SkinController::SkinController() : Controller(kType) {
    SetControllerFlags(ControllerFlag::kLocal);
}

bool SkinController::ValidNode(const Node& node) {
    const auto* geometry = node.As<Geometry>();
    return geometry && !geometry->GetMesh().influences.empty();
}

std::unique_ptr<Controller> SkinController::Replicate() const {
    return std::make_unique<SkinController>();
}

const Geometry& SkinController::GetGeometry() const {
    return *GetTargetNode()->As<Geometry>();
}

Transform4D SkinController::GetMeshToWorld(const Joint& joint) const {
    return joint.node ? joint.node->GetWorldTransform() * joint.inverseBind : GetGeometry().GetMeshTransform();
}

BoundingBox SkinController::GetWorldBounds() const {
    BoundingBox bounds;
    for (const Joint& joint : GetGeometry().GetJoints()) {
        bounds.Include(GetGeometry().GetMesh().bounds.Transformed(GetMeshToWorld(joint)));
    }
    return bounds;
}

void SkinController::Deform(Vertices& vertices) const {
    Array<glm::mat4> transforms;
    transforms.reserve(GetGeometry().GetJoints().size());
    for (const Joint& joint : GetGeometry().GetJoints()) {
        transforms.push_back(GetMeshToWorld(joint).GetMatrix());
    }

    const Mesh& mesh = GetGeometry().GetMesh();
    vertices.positions.resize(mesh.positions.size());
    vertices.normals.resize(mesh.positions.size());
    for (size_t vertex = 0; vertex < mesh.positions.size(); ++vertex) {
        const Mesh::Influence& influence = mesh.influences[vertex];
        glm::mat4 blend(0.0f);
        for (size_t slot = 0; slot < influence.joints.size(); ++slot) {
            if (influence.weights[slot] > 0.0f) {
                blend += transforms[influence.joints[slot]] * influence.weights[slot];
            }
        }
        vertices.positions[vertex] = blend * Vector4D(mesh.positions[vertex], 1.0f);
        vertices.normals[vertex] = blend * Vector4D(mesh.normals[vertex], 0.0f);
    }
}

} // namespace C4
