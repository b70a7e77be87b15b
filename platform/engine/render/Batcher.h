#pragma once

#include "platform/engine/render/Renderable.h"
#include "platform/engine/render/ShaderProgram.h"

#include <array>
#include <optional>

namespace C4 {

/// Draws render lists. Vertices are transformed and tinted here rather than in a shader, so that only textures and
/// state split a list into batches. Its arrays only grow: an unchanged frame allocates nothing.
class Batcher {
public:
    Batcher();
    ~Batcher();
    Batcher(const Batcher&) = delete;
    Batcher& operator=(const Batcher&) = delete;

    /// Returns the number of draw calls.
    int Draw(const RenderList& list, const Matrix4D& worldToClip);

private:
    struct Vertex {
        Vector4D position; ///< In clip space.
        ColorRGBA color;
        Vector2D texcoord;
    };

    struct BatchState {
        Texture* texture;
        Texture* emissionTexture;
        bool additive;
        RenderState state;
        bool lines;

        bool operator==(const BatchState&) const = default;
    };

    struct Batch {
        BatchState state;
        size_t firstIndex;
        size_t indexCount;
    };

    void AddIndices(const Renderable& renderable);
    void AddVertices(const Renderable& renderable, const Matrix4D& worldToClip);
    void Upload();
    void DrawBatch(const Batch& batch);
    const ShaderProgram& GetProgram(const BatchState& state);

    Array<Vertex> vertices_;
    Array<uint32_t> indices_;
    Array<Batch> batches_;

    /// With and without each of the two textures, built when first needed.
    std::array<std::optional<ShaderProgram>, 4> programs_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned sampler_ = 0;
};

} // namespace C4
