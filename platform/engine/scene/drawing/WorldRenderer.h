#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/render/CameraView.h"
#include "platform/engine/scene/drawing/DerivedCache.h"
#include "platform/engine/scene/drawing/MeshBuffers.h"
#include "platform/engine/scene/drawing/MeshProgram.h"
#include "platform/engine/scene/drawing/ParticleRenderer.h"
#include "platform/engine/scene/drawing/Samplers.h"

namespace C4 {

class Geometry;
class World;
class WorldRenderer;
struct TextureSource;
extern WorldRenderer* TheWorldRenderer;

/// Draws worlds for `World::Render`, and keeps what the graphics device needs for that.
class WorldRenderer : public Singleton<WorldRenderer> {
public:
    WorldRenderer() : Singleton(TheWorldRenderer) {}

    /// Makes the world's camera the graphics manager's, and clears its viewport. `End` brings the one before back.
    void Begin(const World& world);
    void End();
    /// Through the graphics manager's camera: solid surfaces, then translucent ones, then particles.
    void Draw(const World& world);

    /// How many geometries were in view at the last `Draw`.
    size_t GetVisibleCount() const { return visible_.size(); }

private:
    enum class Pass { kSolid, kTranslucent };

    struct Visible {
        const Geometry* geometry;
        BoundingBox bounds;
        float depth;
    };

    void Gather(const World& world);
    void DrawGeometry(const World& world, const Visible& item, Pass pass);
    /// Null for a geometry that keeps its shape.
    const Vertices* Deform(const Geometry& geometry);
    void UseMaterial(const Material& material);

    Array<CameraView> outerCameras_;
    Array<Visible> visible_;
    Lighting lighting_;
    Shading shading_{};
    Vertices deformed_;

    std::map<Flags<MeshProgram::Feature>::Bits, MeshProgram> programs_;
    DerivedCache<Mesh, MeshBuffers> meshes_;
    DerivedCache<TextureSource, Texture> textures_;
    Samplers samplers_;
    ParticleRenderer particles_;
};

} // namespace C4
