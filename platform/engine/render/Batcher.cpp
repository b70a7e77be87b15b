#include "platform/engine/render/Batcher.h"

#include "platform/engine/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

namespace C4 {
namespace {

constexpr int kColorUnit = 0;
constexpr int kEmissionUnit = 1;

constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec4 vertexPosition;
layout(location = 1) in vec4 vertexColor;
layout(location = 2) in vec2 vertexTexcoord;
out vec4 color;
out vec2 texcoord;

void main() {
    gl_Position = vertexPosition;
    color = vertexColor;
    texcoord = vertexTexcoord;
})";

constexpr std::string_view kFragmentShader = R"(
uniform sampler2D colorMap;
uniform sampler2D emissionMap;
in vec4 color;
in vec2 texcoord;
out vec4 result;

void main() {
    result = color;
#ifdef COLOR_MAP
    result *= texture(colorMap, texcoord);
#endif
#ifdef EMISSION_MAP
    result.rgb += texture(emissionMap, texcoord).rgb;
#endif
})";

const void* BufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes); // NOLINT(performance-no-int-to-ptr): OpenGL takes offsets so.
}

Vector2D TexcoordScale(const Texture* texture) {
    if (texture && texture->GetType() == TextureType::kRectangle) {
        return 1.0f / Vector2D(texture->GetWidth(), texture->GetHeight());
    }
    return Vector2D(1.0f);
}

} // namespace

Batcher::Batcher() {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);

    const auto describe = [](GLuint location, GLint components, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(Vertex), BufferOffset(offset));
    };
    describe(0, 4, offsetof(Vertex, position));
    describe(1, 4, offsetof(Vertex, color));
    describe(2, 2, offsetof(Vertex, texcoord));
    glBindVertexArray(0);

    // Overrides the textures' own filtering, so that the interface stays sharp at a low texture detail.
    glGenSamplers(1, &sampler_);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
}

Batcher::~Batcher() {
    glDeleteSamplers(1, &sampler_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

int Batcher::Draw(const RenderList& list, const Matrix4D& worldToClip) {
    vertices_.clear();
    indices_.clear();
    batches_.clear();

    for (const Renderable& renderable : list) {
        const size_t firstIndex = indices_.size();
        AddIndices(renderable);
        if (indices_.size() == firstIndex) {
            continue;
        }
        AddVertices(renderable, worldToClip);

        const BatchState state{renderable.material.texture.get(), renderable.material.emissionTexture.get(),
                               renderable.material.additive, renderable.state,
                               renderable.type == RenderType::kLines || renderable.type == RenderType::kLineStrip};
        if (batches_.empty() || batches_.back().state != state) {
            batches_.push_back({state, firstIndex, 0});
        }
        batches_.back().indexCount += indices_.size() - firstIndex;
    }
    if (batches_.empty()) {
        return 0;
    }

    Upload();
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindSampler(kColorUnit, sampler_);
    glBindSampler(kEmissionUnit, sampler_);
    for (const Batch& batch : batches_) {
        DrawBatch(batch);
    }
    glBindSampler(kColorUnit, 0);
    glBindSampler(kEmissionUnit, 0);
    glBindVertexArray(0);
    return static_cast<int>(batches_.size());
}

void Batcher::AddIndices(const Renderable& renderable) {
    const size_t base = vertices_.size();
    const size_t count = renderable.positions.size();
    const auto add = [&](std::initializer_list<size_t> corners, size_t first) {
        for (const size_t corner : corners) {
            indices_.push_back(static_cast<uint32_t>(base + first + corner));
        }
    };
    const auto repeat = [&](std::initializer_list<size_t> corners, size_t step) {
        for (size_t first = 0; first + std::max(corners) < count; first += step) {
            add(corners, first);
        }
    };

    switch (renderable.type) {
    case RenderType::kLines:
        return repeat({0, 1}, 2);
    case RenderType::kLineStrip:
        return repeat({0, 1}, 1);
    case RenderType::kTriangles:
        return repeat({0, 1, 2}, 3);
    case RenderType::kTriangleStrip:
        return repeat({0, 1, 2}, 1);
    case RenderType::kQuads:
        return repeat({0, 1, 2, 0, 2, 3}, 4);
    case RenderType::kIndexedTriangles:
        for (auto rest = renderable.indices; rest.size() >= 3; rest = rest.subspan(3)) {
            if (std::max({rest[0], rest[1], rest[2]}) < count) {
                add({rest[0], rest[1], rest[2]}, 0);
            }
        }
    }
}

void Batcher::AddVertices(const Renderable& renderable, const Matrix4D& worldToClip) {
    const Matrix4D toClip = renderable.transform ? worldToClip * renderable.transform->GetMatrix() : worldToClip;
    const ColorRGBA& diffuse = renderable.material.diffuse;
    const Vector2D scale = TexcoordScale(renderable.material.texture.get());

    for (size_t i = 0; i < renderable.positions.size(); ++i) {
        vertices_.push_back({toClip * Vector4D(renderable.positions[i], 1.0f),
                             i < renderable.colors.size() ? renderable.colors[i] * diffuse : diffuse,
                             i < renderable.texcoords.size() ? renderable.texcoords[i] * scale : Vector2D(0.0f)});
    }
}

void Batcher::Upload() {
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(vertices_).size_bytes()), vertices_.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(indices_).size_bytes()), indices_.data(),
                 GL_STREAM_DRAW);
}

void Batcher::DrawBatch(const Batch& batch) {
    const BatchState& state = batch.state;
    GetProgram(state).Use();
    glBlendFunc(GL_SRC_ALPHA, state.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    if (state.texture) {
        state.texture->Bind(kColorUnit);
    }
    if (state.emissionTexture) {
        state.emissionTexture->Bind(kEmissionUnit);
    }
    (state.state == RenderState::kDepthTest ? glEnable : glDisable)(GL_DEPTH_TEST);
    glDrawElements(state.lines ? GL_LINES : GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   BufferOffset(batch.firstIndex * sizeof(uint32_t)));
}

const ShaderProgram& Batcher::GetProgram(const BatchState& state) {
    std::optional<ShaderProgram>& program = programs_[(state.texture ? 1 : 0) + (state.emissionTexture ? 2 : 0)];
    if (!program) {
        const String defines = String(state.texture ? "#define COLOR_MAP\n" : "") +
                               (state.emissionTexture ? "#define EMISSION_MAP\n" : "");
        program.emplace(kVertexShader, defines + String(kFragmentShader));
        program->Use();
        glUniform1i(program->GetUniformLocation("colorMap"), kColorUnit);
        glUniform1i(program->GetUniformLocation("emissionMap"), kEmissionUnit);
    }
    return *program;
}

} // namespace C4
