#include "platform/engine/scene/drawing/ParticleRenderer.h"

#include "platform/engine/render/GraphicsMgr.h"
#include "platform/engine/scene/effect/EffectSystemNode.h"

namespace C4 {

namespace {

constexpr Vector2D kCorners[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};

struct Quad {
    Point3D center;
    Vector3D length;
    Vector3D width;
};

Quad Shape(const eff::Particle& particle, const Transform4D& camera) {
    const float size = particle.GetSize();
    const Vector3D toCamera = NormalizeOr(camera.GetTranslation() - particle.position, K::z_unit);
    const Vector3D stretch = particle.beam - particle.velocity * (particle.emitter->streak * K::seconds);
    const Vector3D turned = camera.TransformVector({std::cos(particle.angle), std::sin(particle.angle), 0.0f});
    const Vector3D across = NormalizeOr(glm::cross(stretch, toCamera), turned);
    // It is drawn where its near side would be, so that the wall it stands on does not cut it in half.
    return {particle.position + 0.5f * (stretch + toCamera * size), stretch + glm::cross(toCamera, across) * size,
            across * size};
}

} // namespace

void ParticleRenderer::Add(const eff::Particle& particle) {
    const eff::Emitter& emitter = *particle.emitter;
    Batch& batch = batches_[{emitter.additive, emitter.textureName}];
    if (batch.positions.empty()) {
        batch.renderable.material.texture = emitter.texture;
        batch.renderable.material.additive = emitter.additive;
    }
    const Quad quad = Shape(particle, TheGraphicsMgr->GetCamera().transform);
    const ColorRGBA color = particle.GetColor();
    for (const Vector2D& corner : kCorners) {
        batch.positions.push_back(quad.center + quad.length * (corner.x - 0.5f) + quad.width * (corner.y - 0.5f));
        batch.colors.push_back(color);
        batch.texcoords.emplace_back(emitter.beam ? 0.5f : corner.x, corner.y); // A beam is even along its length.
    }
}

void ParticleRenderer::Draw(const eff::EffectScene& effects) {
    for (const eff::Particle& particle : effects.GetLooseParticles().GetAll()) {
        Add(particle);
    }
    for (const eff::EffectSystemNode& instance : effects.GetInstances()) {
        for (const eff::Particle& particle : instance.GetAttachedParticles().GetAll()) {
            if (instance.IsEnabled()) {
                Add(particle.Transformed(instance.GetWorldTransform()));
            }
        }
    }

    RenderList list;
    for (auto& [key, batch] : batches_) {
        batch.renderable.material.diffuse = {ColorRGB(TheGraphicsMgr->GetBrightness()), 1.0f};
        batch.renderable.positions = batch.positions;
        batch.renderable.colors = batch.colors;
        batch.renderable.texcoords = batch.texcoords;
        list.Append(&batch.renderable);
    }
    TheGraphicsMgr->DrawRenderList(list);
    for (auto& [key, batch] : batches_) {
        batch.positions.clear();
        batch.colors.clear();
        batch.texcoords.clear();
    }
}

} // namespace C4
