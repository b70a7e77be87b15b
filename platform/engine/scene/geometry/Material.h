#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Types.h"

#include <cstdint>
#include <memory>

namespace C4 {

/// Where a material's picture is. Nothing is read or decoded until somebody draws it.
struct TextureSource {
    /// The name of a texture resource, without extension.
    String name;
    /// Else a picture's file in the data folders, with its extension, as a world or a model names it.
    String file;
    /// An image file (PNG or JPEG) that was part of the world or model.
    ByteArray embedded;
};

/// How texels are blended when a texture is drawn larger or smaller than it is. glTF's codes, which are OpenGL's.
enum class TextureFiltering {
    kDefault = 0, ///< The engine's choice: smooth, and mipmapped from afar.
    kNearest = 9728,
    kLinear = 9729,
    kNearestMipmapNearest = 9984,
    kLinearMipmapNearest = 9985,
    kNearestMipmapLinear = 9986,
    kLinearMipmapLinear = 9987,
};

/// What a texture shows beyond its edges. glTF's codes, which are OpenGL's.
enum class TextureWrap { kRepeat = 10497, kClampToEdge = 33071, kMirroredRepeat = 33648 };

/// How a material reads its texture, as a glTF sampler says.
struct TextureSampler {
    /// Up close; only the two filters without mipmaps are valid here.
    TextureFiltering magnification = TextureFiltering::kDefault;
    TextureFiltering minification = TextureFiltering::kDefault;
    TextureWrap wrapS = TextureWrap::kRepeat;
    TextureWrap wrapT = TextureWrap::kRepeat;

    auto operator<=>(const TextureSampler&) const = default;
};

enum class AlphaMode { kOpaque, kMask, kBlend };

constexpr Type kAttributeReflection = FourCC("RFLC");
constexpr Type kAttributeRefraction = FourCC("RFRC");

/// A picture of the light that a surface gives off, read with the mesh's emission coordinates.
struct EmissionMap {
    /// Null for none: then the emission is even.
    std::shared_ptr<const TextureSource> texture;
    TextureSampler sampler;
    /// From the mesh's emission coordinates to the texture's, in homogeneous 2D coordinates.
    Matrix3D texcoordTransform{1.0f};
};

/// Colours are linear, as glTF's are. Pictures hold sRGB, which the renderer decodes.
struct Material {
    ColorRGBA color{1.0f};
    /// Light that the surface gives off, unlit; the emission map's colours are multiplied by it.
    ColorRGB emission{0.0f};
    /// Null for a plain colour. Materials that show the same picture of one file share it.
    std::shared_ptr<const TextureSource> texture;
    TextureSampler sampler;
    /// From the mesh's texture coordinates to the texture's, in homogeneous 2D coordinates.
    Matrix3D texcoordTransform{1.0f};
    EmissionMap emissionMap;
    AlphaMode alphaMode = AlphaMode::kOpaque;
    float alphaCutoff = 0.5f;
    bool doubleSided = false;
    bool unlit = false;
    /// Costly features that the material asks for, such as `kAttributeReflection`.
    Array<Type> attributes;
};

} // namespace C4
