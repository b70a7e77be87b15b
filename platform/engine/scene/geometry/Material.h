#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Types.h"

#include <cstdint>
#include <memory>

namespace C4 {

/// Where a material's picture is. Nothing is read or decoded until somebody draws it.
struct TextureSource {
    /// The name of a texture resource, without extension; empty when the picture is embedded.
    String name;
    /// An image file (PNG or JPEG) that was part of the world or model.
    ByteArray embedded;
};

enum class AlphaMode { kOpaque, kMask, kBlend };

constexpr Type kAttributeReflection = FourCC("RFLC");
constexpr Type kAttributeRefraction = FourCC("RFRC");

struct Material {
    ColorRGBA color{1.0f};
    ColorRGB emission{0.0f};
    /// Null for a plain colour. Materials that show the same picture of one file share it.
    std::shared_ptr<const TextureSource> texture;
    AlphaMode alphaMode = AlphaMode::kOpaque;
    float alphaCutoff = 0.5f;
    bool doubleSided = false;
    bool unlit = false;
    /// Costly features that the material asks for, such as `kAttributeReflection`.
    Array<Type> attributes;
};

} // namespace C4
