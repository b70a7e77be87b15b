#include "platform/engine/scene/geometry/Mesh.h"

namespace C4 {
namespace {

/// A side of a box as it is seen from outside.
struct BoxSide {
    Vector3D right;
    Vector3D up;
};

constexpr BoxSide kBoxSides[] = {
    {{1, 0, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}},
    {{0, -1, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 1, 0}},  {{1, 0, 0}, {0, -1, 0}},
};

constexpr Vector2D kSideCorners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

} // namespace

Mesh Mesh::MakeBox(const Vector3D& size) {
    Mesh mesh;
    for (const auto& [right, up] : kBoxSides) {
        const Vector3D normal = glm::cross(right, up);
        const auto first = static_cast<uint32_t>(mesh.positions.size());
        for (const Vector2D& corner : kSideCorners) {
            const Point3D position = (normal + right * corner.x + up * corner.y + 1.0f) * 0.5f * size;
            mesh.positions.push_back(position);
            mesh.normals.push_back(normal);
            mesh.texcoords.emplace_back(glm::dot(position, right), -glm::dot(position, up));
        }
        mesh.triangles.push_back({first, first + 1, first + 2});
        mesh.triangles.push_back({first, first + 2, first + 3});
    }
    mesh.surfaces.push_back({0, static_cast<uint32_t>(mesh.triangles.size())});
    mesh.CalculateBounds();
    return mesh;
}

void Mesh::CalculateBounds() {
    bounds = {};
    for (const Point3D& position : positions) {
        bounds.Include(position);
    }
}

} // namespace C4
