#pragma once

#include "platform/engine/render/Renderable.h"

#include <map>

namespace C4 {

namespace eff {
class EffectScene;
struct Particle;
} // namespace eff

/// Draws particles as quads that face the graphics manager's camera: first smoke, then all that glows, with one draw
/// call for each texture. They are not sorted by depth.
class ParticleRenderer {
public:
    void Draw(const eff::EffectScene& effects);

private:
    struct Batch {
        Renderable renderable{RenderType::kQuads, RenderState::kDepthTest};
        Array<Point3D> positions;
        Array<ColorRGBA> colors;
        Array<Vector2D> texcoords;
    };

    void Add(const eff::Particle& particle);

    /// By whether they are additive, and by their texture's name.
    std::map<std::pair<bool, std::string_view>, Batch> batches_;
};

} // namespace C4
