#pragma once

#include "platform/engine/scene/geometry/Material.h"

#include <map>

namespace C4 {

/// The graphics device's sampler objects, one for each way of reading a texture that materials ask for.
class Samplers {
public:
    Samplers() = default;
    ~Samplers();
    Samplers(const Samplers&) = delete;
    Samplers& operator=(const Samplers&) = delete;

    /// Reads the texture of `unit` as `sampler` says. The default sampler leaves that to the texture's own settings.
    void Bind(int unit, const TextureSampler& sampler);
    /// Gives the unit back to its textures' own settings, for whatever is drawn next.
    void Unbind(int unit);

private:
    std::map<TextureSampler, unsigned> handles_;
};

} // namespace C4
