#include "platform/engine/scene/drawing/Samplers.h"

#include "platform/engine/render/GraphicsMgr.h"
#include "platform/engine/render/Texture.h"

#include <epoxy/gl.h>

namespace C4 {
namespace {

constexpr GLint kDefaultMagnification = GL_LINEAR;

GLint ToFilter(TextureFiltering filtering, GLint fallback) {
    return filtering == TextureFiltering::kDefault ? fallback : static_cast<GLint>(filtering);
}

} // namespace

Samplers::~Samplers() {
    for (const auto& [sampler, handle] : handles_) {
        glDeleteSamplers(1, &handle);
    }
}

void Samplers::Bind(int unit, const TextureSampler& sampler) {
    if (sampler == TextureSampler()) {
        Unbind(unit);
        return;
    }
    auto [entry, isNew] = handles_.try_emplace(sampler, 0);
    unsigned& handle = entry->second;
    if (isNew) {
        glGenSamplers(1, &handle);
        glSamplerParameteri(handle, GL_TEXTURE_MAG_FILTER, ToFilter(sampler.magnification, kDefaultMagnification));
        glSamplerParameteri(handle, GL_TEXTURE_WRAP_S, static_cast<GLint>(sampler.wrapS));
        glSamplerParameteri(handle, GL_TEXTURE_WRAP_T, static_cast<GLint>(sampler.wrapT));
    }
    // The detail level and the anisotropy may have changed since; a texture's own settings follow them alike.
    const Minification minification = Minification::Current();
    glSamplerParameteri(handle, GL_TEXTURE_MIN_FILTER, ToFilter(sampler.minification, minification.filter));
    if (minification.anisotropy > 1) {
        glSamplerParameterf(handle, GL_TEXTURE_MAX_ANISOTROPY_EXT, static_cast<float>(minification.anisotropy));
    }
    glSamplerParameterf(handle, GL_TEXTURE_MIN_LOD, static_cast<float>(TheGraphicsMgr->GetTextureDetailLevel()));
    glBindSampler(static_cast<GLuint>(unit), handle);
}

void Samplers::Unbind(int unit) {
    glBindSampler(static_cast<GLuint>(unit), 0);
}

} // namespace C4
