#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/scene/geometry/Bounds.h"

#include <array>
#include <cstdint>
#include <memory>

namespace C4 {

class TriangleTree;

/// Triangles, shared between the geometries that show them and unchanging once shared.
struct Mesh {
    /// Vertex indices, counter-clockwise when seen from the front.
    using Triangle = std::array<uint32_t, 3>;

    /// A run of triangles with one material: surface `i` takes material `i` of the geometry.
    struct Surface {
        uint32_t firstTriangle;
        uint32_t triangleCount;
    };

    /// The joints that move a vertex, as indices into the geometry's joints, and their weights, whose sum is 1.
    struct Influence {
        std::array<uint16_t, 4> joints{};
        std::array<float, 4> weights{1.0f, 0.0f, 0.0f, 0.0f};
    };

    /// A box from the origin to `size`, with one surface, whose texture repeats every unit.
    static Mesh MakeBox(const Vector3D& size);

    /// Call it when the positions are complete.
    void CalculateBounds();

    Array<Point3D> positions;
    Array<Vector3D> normals;   ///< One for each position.
    Array<Vector2D> texcoords; ///< One for each position; (0, 0) is the picture's top left.
    /// What emission maps are read with: one for each position, or none where they use `texcoords`.
    Array<Vector2D> emissionTexcoords;
    Array<ColorRGBA> colors;     ///< One for each position, or none.
    Array<Influence> influences; ///< One for each position, or none.
    Array<Triangle> triangles;
    Array<Surface> surfaces;
    BoundingBox bounds;

    /// Built by the first collision test that needs it.
    mutable std::shared_ptr<const TriangleTree> tree;
};

} // namespace C4
