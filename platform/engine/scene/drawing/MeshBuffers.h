#pragma once

#include "platform/engine/scene/animation/Vertices.h"
#include "platform/engine/scene/geometry/Mesh.h"

namespace C4 {

/// The graphics device's copy of a mesh.
class MeshBuffers {
public:
    explicit MeshBuffers(const Mesh& mesh);
    ~MeshBuffers();
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;

    /// Makes it the mesh that is drawn, with the positions and normals of `deformed` unless that is null.
    void Bind(const Vertices* deformed);
    void Draw(const Mesh::Surface& surface) const;

private:
    /// The attributes' numbers are their locations in the vertex shader.
    enum Buffer {
        kPositions,
        kNormals,
        kTexcoords,
        kColors,
        kEmissionTexcoords,
        kTriangles,
        kBentPositions,
        kBentNormals,
        kBufferCount
    };

    void Source(Buffer attribute, Buffer buffer, int components) const;

    unsigned vertexArray_ = 0;
    std::array<unsigned, kBufferCount> buffers_{};
    bool bent_ = false;
};

} // namespace C4
