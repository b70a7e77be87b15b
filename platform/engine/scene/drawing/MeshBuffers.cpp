#include "platform/engine/scene/drawing/MeshBuffers.h"

#include <epoxy/gl.h>

namespace C4 {

namespace {

template <class T>
void Fill(GLuint buffer, const Array<T>& items, GLenum usage = GL_STATIC_DRAW) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data(), usage);
}

} // namespace

MeshBuffers::MeshBuffers(const Mesh& mesh) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(kBufferCount, buffers_.data());
    Fill(buffers_[kPositions], mesh.positions);
    Fill(buffers_[kNormals], mesh.normals);
    Fill(buffers_[kTexcoords], mesh.texcoords);
    Fill(buffers_[kColors],
         mesh.colors.empty() ? Array<ColorRGBA>(mesh.positions.size(), ColorRGBA(1.0f)) : mesh.colors);
    Fill(buffers_[kEmissionTexcoords], mesh.emissionTexcoords);
    Fill(buffers_[kTriangles], mesh.triangles);

    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[kTriangles]);
    Source(kPositions, kPositions, Point3D::length());
    Source(kNormals, kNormals, Vector3D::length());
    Source(kTexcoords, kTexcoords, Vector2D::length());
    Source(kColors, kColors, ColorRGBA::length());
    Source(kEmissionTexcoords, mesh.emissionTexcoords.empty() ? kTexcoords : kEmissionTexcoords, Vector2D::length());
}

MeshBuffers::~MeshBuffers() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(kBufferCount, buffers_.data());
}

void MeshBuffers::Source(Buffer attribute, Buffer buffer, int components) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[buffer]);
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, components, GL_FLOAT, GL_FALSE, 0, nullptr);
}

void MeshBuffers::Bind(const Vertices* deformed) {
    glBindVertexArray(vertexArray_);
    if (deformed) {
        Fill(buffers_[kBentPositions], deformed->positions, GL_STREAM_DRAW);
        Fill(buffers_[kBentNormals], deformed->normals, GL_STREAM_DRAW);
    }
    if (bent_ != (deformed != nullptr)) {
        bent_ = !bent_;
        Source(kPositions, bent_ ? kBentPositions : kPositions, Point3D::length());
        Source(kNormals, bent_ ? kBentNormals : kNormals, Vector3D::length());
    }
}

void MeshBuffers::Draw(const Mesh::Surface& surface) const {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): OpenGL takes offsets so.
    const auto* offset = reinterpret_cast<const void*>(surface.firstTriangle * sizeof(Mesh::Triangle));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(3 * surface.triangleCount), GL_UNSIGNED_INT, offset);
}

} // namespace C4
