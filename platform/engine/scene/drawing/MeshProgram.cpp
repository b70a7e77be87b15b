#include "platform/engine/scene/drawing/MeshProgram.h"

#include "platform/engine/scene/geometry/Material.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace C4 {

namespace {

using Feature = MeshProgram::Feature;

constexpr int kRowsPerLight = 3;
static_assert(sizeof(ShaderLight) == kRowsPerLight * sizeof(Vector4D));

// Light is added up in linear colours. Squares and square roots stand in for the sRGB curve, at a fraction of its cost.
// The even light of zones and suns is worked out for each vertex, and that of lamps for each pixel. A two-sided
// surface is lit alike from both sides, as thin cloth is.

constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec3 vertexNormal;
layout(location = 2) in vec2 vertexTexcoord;
layout(location = 3) in vec4 vertexColor;
uniform mat4 worldToClip, meshToWorld;
uniform mat3 normalToWorld, texcoordTransform;
uniform vec4 materialColor;
uniform vec3 ambient;
uniform int sunCount;
uniform vec4 suns[LIGHT_ROWS];
out vec4 color;
out vec2 texcoord;
out vec3 position, normal, evenLight;

void main() {
    position = (meshToWorld * vec4(vertexPosition, 1.0)).xyz;
    gl_Position = worldToClip * vec4(position, 1.0);
    color = vertexColor * materialColor;
    texcoord = (texcoordTransform * vec3(vertexTexcoord, 1.0)).xy;
    normal = normalize(normalToWorld * vertexNormal);
    evenLight = ambient * (1.0 + 0.3 * normal.z);
    for (int i = 0; i < sunCount; ++i) {
        evenLight += suns[3 * i + 1].rgb * Facing(-dot(normal, suns[3 * i + 2].xyz));
    }
})";

constexpr std::string_view kFragmentShader = R"(
uniform sampler2D colorMap;
uniform vec3 emission;
uniform float alphaCutoff, brightness;
uniform int lampCount;
uniform vec4 lamps[LIGHT_ROWS];
in vec4 color;
in vec2 texcoord;
in vec3 position, normal, evenLight;
out vec4 result;

vec3 LampLight(vec4 place, vec3 lampColor, vec4 cone) {
    vec3 way = place.xyz - position;
    float distanceSquared = dot(way, way) + 1e-4;
    vec3 toLamp = way * inversesqrt(distanceSquared);
    float reach = max(1.0 - distanceSquared * place.w, 0.0);
    float inCone = clamp((-dot(toLamp, cone.xyz) - cone.w) * 16.0, 0.0, 1.0);
    // It wraps a little round edges, so that a flash on a wall lights that wall.
    return lampColor * (reach * reach * inCone * Facing(0.8 * dot(normal, toLamp) + 0.2));
}

void main() {
    vec4 surface = color;
    if (TEXTURE) {
        vec4 texel = texture(colorMap, texcoord);
        surface *= vec4(texel.rgb * texel.rgb, texel.a);
    }
    if (ALPHA_MASK && surface.a < alphaCutoff) {
        discard;
    }
    vec3 light = LIT ? evenLight : vec3(1.0);
    for (int i = 0; LAMPS && i < lampCount; ++i) {
        light += LampLight(lamps[3 * i], lamps[3 * i + 1].rgb, lamps[3 * i + 2]);
    }
    result = vec4(sqrt(max(surface.rgb * light + emission, 0.0)) * brightness, surface.a);
})";

String Preamble(Flags<Feature> features) {
    String text = "#define LIGHT_ROWS " + std::to_string(kRowsPerLight * LightSet::kCapacity) + '\n';
    for (const auto& [feature, name] : {std::pair{Feature::kTexture, "TEXTURE"},
                                        {Feature::kLit, "LIT"},
                                        {Feature::kLamps, "LAMPS"},
                                        {Feature::kAlphaMask, "ALPHA_MASK"}}) {
        text += String("#define ") + name + (features.Has(feature) ? " true\n" : " false\n");
    }
    return text + "uniform bool twoSided;\n"
                  "float Facing(float cosine) { return twoSided ? abs(cosine) : max(cosine, 0.0); }\n";
}

} // namespace

Flags<Feature> MeshProgram::GetFeatures(const Material& material, const Shading& shading) {
    Flags<Feature> features;
    features.Set(Feature::kTexture, material.texture != nullptr);
    features.Set(Feature::kLit, !material.unlit);
    features.Set(Feature::kLamps, !material.unlit && shading.lamps.count > 0);
    features.Set(Feature::kAlphaMask, material.alphaMode == AlphaMode::kMask);
    return features;
}

MeshProgram::MeshProgram(Flags<Feature> features)
    : program_(Preamble(features).append(kVertexShader), Preamble(features).append(kFragmentShader)) {}

void MeshProgram::LightUniforms::Set(const LightSet& set) const {
    glUniform1i(count, static_cast<GLint>(set.count));
    glUniform4fv(lights, kRowsPerLight * static_cast<GLsizei>(set.count),
                 reinterpret_cast<const float*>(set.lights.data()));
}

void MeshProgram::Use(const Material& material, const Shading& shading) const {
    const Matrix3D normalToWorld = glm::transpose(glm::inverse(shading.meshToWorld.GetMatrix3D()));
    program_.Use();
    glUniformMatrix4fv(worldToClip_, 1, GL_FALSE, glm::value_ptr(shading.worldToClip));
    glUniformMatrix4fv(meshToWorld_, 1, GL_FALSE, glm::value_ptr(shading.meshToWorld.GetMatrix()));
    glUniformMatrix3fv(normalToWorld_, 1, GL_FALSE, glm::value_ptr(normalToWorld));
    glUniformMatrix3fv(texcoordTransform_, 1, GL_FALSE, glm::value_ptr(material.texcoordTransform));
    glUniform4fv(color_, 1, glm::value_ptr(material.color));
    glUniform3fv(emission_, 1, glm::value_ptr(material.emission));
    glUniform1f(alphaCutoff_, material.alphaCutoff);
    glUniform1i(twoSided_, material.doubleSided);
    glUniform3fv(ambient_, 1, glm::value_ptr(shading.ambient));
    glUniform1f(brightness_, shading.brightness);
    suns_.Set(shading.suns);
    lamps_.Set(shading.lamps);
}

} // namespace C4
