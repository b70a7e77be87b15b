#pragma once

#include "platform/engine/render/ShaderProgram.h"
#include "platform/engine/scene/drawing/Lighting.h"

namespace C4 {

struct Material;

/// What the surfaces of one geometry are drawn with.
struct Shading {
    Matrix4D worldToClip;
    Transform4D meshToWorld;
    ColorRGB ambient;
    LightSet suns;
    LightSet lamps;
    /// What the light that leaves a surface is multiplied by before the frame encodes it.
    float exposure;
};

/// A shader for one combination of features, so that a software renderer pays only for those that are used.
class MeshProgram {
public:
    enum class Feature { kTexture = 1, kLit = 2, kLamps = 4, kAlphaMask = 8, kEmissionMap = 16 };
    /// The texture units that the material's pictures are expected in.
    static constexpr int kColorUnit = 0;
    static constexpr int kEmissionUnit = 1;

    static Flags<Feature> GetFeatures(const Material& material, const Shading& shading);

    explicit MeshProgram(Flags<Feature> features);

    void Use(const Material& material, const Shading& shading) const;

private:
    struct LightUniforms {
        int count;
        int lights;

        void Set(const LightSet& set) const;
    };

    int Find(const char* uniform) const { return program_.GetUniformLocation(uniform); }

    ShaderProgram program_;
    int worldToClip_ = Find("worldToClip");
    int meshToWorld_ = Find("meshToWorld");
    int normalToWorld_ = Find("normalToWorld");
    int texcoordTransform_ = Find("texcoordTransform");
    int emissionTransform_ = Find("emissionTransform");
    int color_ = Find("materialColor");
    int emission_ = Find("emission");
    int alphaCutoff_ = Find("alphaCutoff");
    int twoSided_ = Find("twoSided");
    int ambient_ = Find("ambient");
    int exposure_ = Find("exposure");
    LightUniforms suns_{Find("sunCount"), Find("suns")};
    LightUniforms lamps_{Find("lampCount"), Find("lamps")};
};

} // namespace C4
