#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/base/container/List.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/Rect.h"

#include <memory>
#include <string_view>

namespace C4 {

enum class TextureType : Type {
    k2D = FourCC("2D2D"),        ///< Texture coordinates run from 0 to 1.
    kRectangle = FourCC("RECT"), ///< Texture coordinates count texels.
};

enum class TextureFilter { kMipmapped, kLinear };

/// How a texture's texels are read. The pictures on a world's surfaces hold sRGB, which the device decodes into the
/// linear light that the world is lit in; those of the GUI and effects are drawn as they are stored.
enum class TexelEncoding { kStored, kSrgb };

/// How a mipmapped texture is filtered where it shrinks, for a texture and for a sampler that leaves it to the engine.
/// Blending two mipmaps doubles a software renderer's work, so it comes only with anisotropic filtering, which the
/// setting "textureAnisotropy" asks for and which not every renderer has.
struct Minification {
    int filter;     ///< A GL minification filter.
    int anisotropy; ///< 1 for none.

    static Minification Current();
};

/// An image that can be drawn. It repeats in both directions, and t = 0 is its top row.
///
/// The texture "Gui/Cursor" is the resource Gui/Cursor.png (or .jpg, .tga). An optional Gui/Cursor.texture may hold
/// the lines `hotSpot = 3 4` and `type = RECT`. A dedicated server knows the size of a texture but keeps no pixels.
class Texture : public ListElement<Texture> {
public:
    /// Null when there is no such texture (not reported: callers probe) or when its file is corrupt (reported).
    static std::shared_ptr<Texture> Get(std::string_view name, TexelEncoding encoding = TexelEncoding::kStored);
    /// Never null: a texture that cannot be had is reported, and a chequered one stands in for it.
    static std::shared_ptr<Texture> GetOrSubstitute(std::string_view name,
                                                    TexelEncoding encoding = TexelEncoding::kStored);
    /// The same for a picture's file, named with its extension, whatever that is: the contents tell the format.
    static std::shared_ptr<Texture> GetFileOrSubstitute(std::string_view file, TexelEncoding encoding);

    explicit Texture(Image image, TextureFilter filter = TextureFilter::kMipmapped,
                     TexelEncoding encoding = TexelEncoding::kStored);
    ~Texture();

    int GetWidth() const { return image_.width; }
    int GetHeight() const { return image_.height; }
    TextureType GetType() const { return type_; }
    /// The texel that points, when the texture is a cursor.
    Point GetHotSpot() const { return hotSpot_; }

    /// Makes this the texture of an OpenGL texture unit, uploading it first if need be.
    void Bind(int unit);
    /// Frees the graphics device's copy; the next Bind makes a new one.
    void Unload();

private:
    using Loader = std::shared_ptr<Texture> (*)(std::string_view, TexelEncoding);
    static std::shared_ptr<Texture> LoadOrSubstitute(std::string_view name, TexelEncoding encoding, Loader load);
    static std::shared_ptr<Texture> Load(std::string_view name, TexelEncoding encoding);
    static std::shared_ptr<Texture> LoadFile(std::string_view file, TexelEncoding encoding);
    /// Null, and reported, when the bytes are no picture that can be decoded.
    static std::shared_ptr<Texture> Decode(std::string_view name, const ByteArray& file, TexelEncoding encoding);
    void Upload();

    Image image_;
    TextureFilter filter_;
    TexelEncoding encoding_;
    TextureType type_ = TextureType::k2D;
    Point hotSpot_{0, 0};
    unsigned handle_ = 0;
};

} // namespace C4
