#include "platform/engine/scene/drawing/WorldRenderer.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/render/GraphicsMgr.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/scene/animation/ClothController.h"
#include "platform/engine/scene/animation/SkinController.h"
#include "platform/engine/scene/node/Camera.h"
#include "platform/engine/scene/node/Light.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_access.hpp>

#include <algorithm>
#include <cmath>

namespace C4 {

WorldRenderer* TheWorldRenderer = nullptr;

namespace {

/// The postBrightness setting scales what is shown, here as it does the colours of effects. The frame's encoding raises
/// linear light to about this power's inverse.
constexpr float kDisplayGamma = 2.2f;

/// The frame holds sRGB. A world's surfaces are lit in linear light, so the device encodes what they write; the GUI and
/// effects, whose colours were chosen as they show, are written as they are.
void EncodeAsSrgb(bool encodes) {
    (encodes ? glEnable : glDisable)(GL_FRAMEBUFFER_SRGB);
}

/// The six planes around what a camera sees, facing inwards.
class Frustum {
public:
    explicit Frustum(const Matrix4D& worldToClip) {
        for (int side = 0; side < kSides; ++side) {
            planes_[side] = glm::row(worldToClip, 3) + (side % 2 ? 1.0f : -1.0f) * glm::row(worldToClip, side / 2);
        }
    }

    /// False for a box that is empty or not finite.
    bool MaySee(const BoundingBox& box) const {
        return IsFinite(box.GetCenter()) && std::ranges::all_of(planes_, [&](const Vector4D& plane) {
                   const float reach = 0.5f * glm::dot(glm::abs(Vector3D(plane)), box.GetSize());
                   return glm::dot(plane, Vector4D(box.GetCenter(), 1.0f)) + reach >= 0.0f;
               });
    }

private:
    static constexpr int kSides = 6;

    Vector4D planes_[kSides];
};

BoundingBox GetShownBounds(const Geometry& geometry) {
    if (const auto* skin = geometry.GetController<SkinController>()) {
        return skin->GetWorldBounds();
    }
    const auto* cloth = geometry.GetController<ClothController>();
    return cloth ? cloth->GetWorldBounds() : geometry.GetWorldBounds();
}

std::shared_ptr<Texture> LoadTexture(const TextureSource& source) {
    if (!source.name.empty()) {
        return Texture::GetOrSubstitute(source.name, TexelEncoding::kSrgb);
    }
    if (!source.file.empty()) {
        return Texture::GetFileOrSubstitute(source.file, TexelEncoding::kSrgb);
    }
    std::optional<Image> image = Image::Decode(source.embedded);
    if (!image) {
        ReportProblem("A picture inside a world or model is corrupt or too large.");
        image = Image{1, 1, {Pixel{255, 255, 255, 255}}};
    }
    return std::make_shared<Texture>(std::move(*image), TextureFilter::kMipmapped, TexelEncoding::kSrgb);
}

} // namespace

void WorldRenderer::Begin(const World& world) {
    CameraView view{.viewport = TheGraphicsMgr->GetCamera().viewport};
    outerCameras_.push_back(TheGraphicsMgr->GetCamera());
    if (const FrustumCamera* camera = world.GetCamera()) {
        view.transform = camera->GetWorldTransform();
        view.nearDepth = FrustumCamera::kNearDepth;
        view.farDepth = FrustumCamera::kFarDepth;
        view.focalLength = camera->GetFocalLength();
        view.aspectRatio = camera->GetAspectRatio();
    }
    TheGraphicsMgr->SetCamera(view);
    const bool keepsBackdrop = world.GetWorldFlags().Has(WorldFlag::kViewport);
    if (TheGraphicsMgr->HasDevice()) {
        EncodeAsSrgb(true);
        TheGraphicsMgr->Clear(keepsBackdrop ? ColorRGBA(0.0f) : world.GetRootNode()->GetBackgroundColor());
        EncodeAsSrgb(false);
    }
}

void WorldRenderer::End() {
    TheGraphicsMgr->SetCamera(outerCameras_.back());
    outerCameras_.pop_back();
}

void WorldRenderer::Draw(const World& world) {
    if (!TheGraphicsMgr->HasDevice()) {
        return;
    }
    meshes_.DropOrphans();
    textures_.DropOrphans();
    shading_.worldToClip = TheGraphicsMgr->GetCamera().WorldToClip();
    shading_.exposure = std::pow(TheGraphicsMgr->GetBrightness(), kDisplayGamma);
    Gather(world);
    shading_.suns = lighting_.GetSuns();
    EncodeAsSrgb(true);

    // Near ones first, so that what they hide is never shaded.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const Visible& item : visible_) {
        DrawGeometry(world, item, Pass::kSolid);
    }

    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    std::for_each(visible_.rbegin(), visible_.rend(),
                  [&](const Visible& item) { DrawGeometry(world, item, Pass::kTranslucent); });
    glBindVertexArray(0);
    EncodeAsSrgb(false);

    particles_.Draw(world.GetEffectScene());
}

void WorldRenderer::Gather(const World& world) {
    const Frustum frustum(shading_.worldToClip);
    const Vector3D forward = TheGraphicsMgr->GetCamera().transform.GetColumn(2);
    visible_.clear();
    lighting_.Clear();
    for (const Node& node : world.GetRootNode()->Subtree()) {
        if (const auto* geometry = node.As<Geometry>(); geometry && geometry->IsDrawn()) {
            if (const BoundingBox bounds = GetShownBounds(*geometry); frustum.MaySee(bounds)) {
                visible_.push_back({geometry, bounds, glm::dot(bounds.GetCenter(), forward)});
            }
        } else if (const auto* light = node.As<Light>(); light && light->IsEnabled()) {
            const Point3D place = light->GetWorldPosition();
            if (light->IsDirectional() || frustum.MaySee({place - light->GetRange(), place + light->GetRange()})) {
                lighting_.Add(*light);
            }
        }
    }
    std::ranges::stable_sort(visible_, {}, &Visible::depth);
}

void WorldRenderer::DrawGeometry(const World& world, const Visible& item, Pass pass) {
    const Geometry& geometry = *item.geometry;
    const auto inPass = [pass](const Material& material) {
        return (material.alphaMode == AlphaMode::kBlend) == (pass == Pass::kTranslucent);
    };
    if (std::ranges::none_of(geometry.GetMaterials(), inPass)) {
        return;
    }

    const Mesh& mesh = geometry.GetMesh();
    MeshBuffers& buffers = meshes_.Get(geometry.GetSharedMesh(), [&] { return std::make_unique<MeshBuffers>(mesh); });
    buffers.Bind(Deform(geometry));
    shading_.meshToWorld = geometry.GetController<SkinController>() ? Transform4D() : geometry.GetMeshTransform();
    shading_.ambient = world.FindZone(item.bounds.GetCenter())->GetAmbientColor();
    shading_.lamps = lighting_.GetLampsNear(item.bounds);
    glFrontFace(glm::determinant(geometry.GetMeshTransform().GetMatrix3D()) < 0.0f ? GL_CW : GL_CCW);

    for (size_t index = 0; index < mesh.surfaces.size(); ++index) {
        if (const Material& material = geometry.GetMaterials()[index]; inPass(material)) {
            UseMaterial(material);
            buffers.Draw(mesh.surfaces[index]);
        }
    }
}

const Vertices* WorldRenderer::Deform(const Geometry& geometry) {
    if (const auto* skin = geometry.GetController<SkinController>()) {
        skin->Deform(deformed_);
    } else if (const auto* cloth = geometry.GetController<ClothController>()) {
        cloth->Deform(deformed_);
    } else {
        return nullptr;
    }
    return &deformed_;
}

void WorldRenderer::UseMaterial(const Material& material) {
    const auto features = MeshProgram::GetFeatures(material, shading_);
    programs_.try_emplace(features.GetBits(), features).first->second.Use(material, shading_);
    const auto bind = [this](const std::shared_ptr<const TextureSource>& source, const TextureSampler& sampler,
                             int unit) {
        textures_.Get(source, [&] { return LoadTexture(*source); }).Bind(unit);
        samplers_.Bind(unit, sampler);
    };
    if (material.texture) {
        bind(material.texture, material.sampler, MeshProgram::kColorUnit);
    }
    if (const EmissionMap& map = material.emissionMap; map.texture) {
        bind(map.texture, map.sampler, MeshProgram::kEmissionUnit);
    }
    (material.doubleSided ? glDisable : glEnable)(GL_CULL_FACE);
}

} // namespace C4
