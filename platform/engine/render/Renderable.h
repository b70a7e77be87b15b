#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Types.h"
#include "platform/engine/base/container/List.h"

#include <cstdint>
#include <memory>
#include <span>

namespace C4 {

class Texture;

enum class RenderType {
    kLines,
    kLineStrip,
    kTriangles,
    kTriangleStrip,
    kIndexedTriangles,
    kQuads,
};

/// Everything is blended by its alpha, in list order, from both sides, and never writes depth.
enum class RenderState {
    kOverlay,   ///< Over whatever has been drawn.
    kDepthTest, ///< Hidden where the world is nearer.
};

/// A pixel's colour is texture x vertex colour x diffuse, plus the emission texture's red, green and blue.
struct RenderMaterial {
    std::shared_ptr<Texture> texture;         ///< None counts as white.
    std::shared_ptr<Texture> emissionTexture; ///< None counts as black.
    ColorRGBA diffuse{1.0f};
    bool additive = false; ///< It brightens what is behind it, like a flame, and hides nothing.
};

/// Unlit geometry for GraphicsMgr::DrawRenderList. The arrays and the transform belong to the renderable's owner and
/// are read each time it is drawn, so writing to them needs no notice.
struct Renderable : ListElement<Renderable> {
    explicit Renderable(RenderType renderType, RenderState renderState = RenderState::kOverlay)
        : type(renderType), state(renderState) {}

    RenderType type;
    RenderState state;
    RenderMaterial material;
    const Transform4D* transform = nullptr; ///< To world space; null is the identity.

    std::span<const Point3D> positions;  ///< Its size is the vertex count.
    std::span<const ColorRGBA> colors;   ///< Vertices without one are white.
    std::span<const Vector2D> texcoords; ///< Vertices without one get (0, 0).
    std::span<const uint16_t> indices;   ///< Three for each triangle of kIndexedTriangles.
};

/// Appending a renderable that is in a list already moves it.
using RenderList = List<Renderable>;

} // namespace C4
