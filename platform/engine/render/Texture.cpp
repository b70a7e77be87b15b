#include "platform/engine/render/Texture.h"

#include "platform/engine/render/GraphicsMgr.h"
#include "platform/engine/resource/ResourceMgr.h"
#include "platform/engine/resource/StringTable.h"

#include <epoxy/gl.h>

#include <cstdio>

namespace C4 {
namespace {

Image MakeChequers() {
    constexpr int kSize = 32;
    constexpr int kSquare = 8;
    constexpr Pixel kLight{255, 0, 255, 255};
    constexpr Pixel kDark{48, 0, 48, 255};

    Image image{kSize, kSize, {}};
    for (int i = 0; i < kSize * kSize; ++i) {
        image.pixels.push_back((i % kSize / kSquare + i / kSize / kSquare) % 2 == 0 ? kLight : kDark);
    }
    return image;
}

} // namespace

std::shared_ptr<Texture> Texture::Get(std::string_view name, TexelEncoding encoding) {
    return TheGraphicsMgr->GetTextureCache(encoding).Get(
        name, [encoding](std::string_view key) { return Load(key, encoding); });
}

std::shared_ptr<Texture> Texture::GetOrSubstitute(std::string_view name, TexelEncoding encoding) {
    return LoadOrSubstitute(name, encoding, Load);
}

std::shared_ptr<Texture> Texture::GetFileOrSubstitute(std::string_view file, TexelEncoding encoding) {
    return LoadOrSubstitute(file, encoding, LoadFile);
}

std::shared_ptr<Texture> Texture::LoadOrSubstitute(std::string_view name, TexelEncoding encoding, Loader load) {
    const auto loadEncoded = [encoding, load](std::string_view key) { return load(key, encoding); };
    if (std::shared_ptr<Texture> texture = TheGraphicsMgr->GetTextureCache(encoding).Get(name, loadEncoded)) {
        return texture;
    }
    TheGraphicsMgr->GetTextureCache(encoding).ReportFailure(name, "is missing");
    std::shared_ptr<Texture>& substitute = TheGraphicsMgr->substitute_;
    if (!substitute) {
        substitute = std::make_shared<Texture>(MakeChequers());
    }
    return substitute;
}

std::shared_ptr<Texture> Texture::Load(std::string_view name, TexelEncoding encoding) {
    const auto file = TheResourceMgr->GetFirstResource(name, {"png", "jpg", "tga"});
    std::shared_ptr<Texture> texture = file ? Decode(name, *file, encoding) : nullptr;
    if (!texture) {
        return nullptr;
    }
    const StringTable settings(name, "texture");
    if (settings.GetString("type") == "RECT") {
        texture->type_ = TextureType::kRectangle;
    }
    std::sscanf(String(settings.GetString("hotSpot")).c_str(), "%5d %5d", &texture->hotSpot_.x, &texture->hotSpot_.y);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadFile(std::string_view file, TexelEncoding encoding) {
    const auto bytes = TheResourceMgr->GetResource(file, "");
    return bytes ? Decode(file, *bytes, encoding) : nullptr;
}

std::shared_ptr<Texture> Texture::Decode(std::string_view name, const ByteArray& file, TexelEncoding encoding) {
    std::optional<Image> image = TheGraphicsMgr->HasDevice() ? Image::Decode(file) : Image::ReadSize(file);
    if (!image) {
        TheGraphicsMgr->GetTextureCache(encoding).ReportFailure(name, "is corrupt or too large");
        return nullptr;
    }
    return std::make_shared<Texture>(std::move(*image), TextureFilter::kMipmapped, encoding);
}

Texture::Texture(Image image, TextureFilter filter, TexelEncoding encoding)
    : image_(std::move(image)), filter_(filter), encoding_(encoding) {}

Texture::~Texture() {
    Unload();
}

void Texture::Bind(int unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (handle_ == 0) {
        Upload();
    } else {
        glBindTexture(GL_TEXTURE_2D, handle_);
    }
}

void Texture::Unload() {
    if (handle_ != 0) {
        glDeleteTextures(1, &handle_);
        handle_ = 0;
        Detach();
    }
}

void Texture::Upload() {
    TheGraphicsMgr->uploadedTextures_.Append(this);
    glGenTextures(1, &handle_);
    glBindTexture(GL_TEXTURE_2D, handle_);
    glTexImage2D(GL_TEXTURE_2D, 0, encoding_ == TexelEncoding::kSrgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, image_.width,
                 image_.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image_.pixels.data());
    if (filter_ == TextureFilter::kLinear) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        return;
    }

    glGenerateMipmap(GL_TEXTURE_2D);
    if (const int level = TheGraphicsMgr->GetTextureDetailLevel(); level > 0) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_LOD, level);
    }
    const Minification minification = Minification::Current();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minification.filter);
    if (minification.anisotropy > 1) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, minification.anisotropy);
    }
}

Minification Minification::Current() {
    const int anisotropy = TheGraphicsMgr->GetTextureAnisotropy();
    if (anisotropy > 1 && epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
        return {GL_LINEAR_MIPMAP_LINEAR, anisotropy};
    }
    return {GL_LINEAR_MIPMAP_NEAREST, 1};
}

} // namespace C4
