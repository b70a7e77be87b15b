#include "platform/engine/scene/drawing/MeshProgram.h"

#include "platform/engine/scene/geometry/Material.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace C4 {

namespace {

using Feature = MeshProgram::Feature;

constexpr int kRowsPerLight = 3;
static_assert(sizeof(ShaderLight) == kRowsPerLight * sizeof(Vector4D));

// Light is added up in linear colours, which the frame encodes as sRGB. A surface shows its colour times the light of
// its zone, suns and lamps, each of which is what it shows on white; glTF's physical lights are turned into that when
// they are read. The light of zones and suns is worked out for each vertex, and that of lamps for each pixel. A
// two-sided surface is lit alike from both sides, as thin cloth is.

constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec3 vertexNormal;
layout(location = 2) in vec2 vertexTexcoord;
layout(location = 3) in vec4 vertexColor;
layout(location = 4) in vec2 vertexEmissionTexcoord;
uniform mat4 worldToClip, meshToWorld;
uniform mat3 normalToWorld, texcoordTransform, emissionTransform;
uniform vec4 materialColor;
uniform vec3 ambient;
uniform int sunCount;
uniform vec4 suns[LIGHT_ROWS];
out vec4 color;
out vec2 texcoord, emissionTexcoord;
out vec3 position, normal, evenLight;

void main() {
    position = (meshToWorld * vec4(vertexPosition, 1.0)).xyz;
    gl_Position = worldToClip * vec4(position, 1.0);
    color = vertexColor * materialColor;
    texcoord = (texcoordTransform * vec3(vertexTexcoord, 1.0)).xy;
    emissionTexcoord = (emissionTransform * vec3(vertexEmissionTexcoord, 1.0)).xy;
    normal = normalize(normalToWorld * vertexNormal);
    evenLight = ambient * (1.0 + 0.3 * normal.z);
    for (int i = 0; i < sunCount; ++i) {
        evenLight += suns[3 * i + 1].rgb * Facing(-dot(normal, suns[3 * i + 2].xyz));
    }
})";

constexpr std::string_view kFragmentShader = R"(
uniform sampler2D colorMap, emissionMap;
uniform vec3 emission;
uniform float alphaCutoff, exposure;
uniform int lampCount;
uniform vec4 lamps[LIGHT_ROWS];
in vec4 color;
in vec2 texcoord, emissionTexcoord;
in vec3 position, normal, evenLight;
out vec4 result;

// The engine's own lamps light a soft pool that wraps a little round edges, so that a flash on a wall lights that wall.
// A lamp that falls off with the square of the distance lights as a real one does, out to its range.
vec3 LampLight(vec4 place, vec4 colorAndFalloff, vec4 cone) {
    vec3 way = place.xyz - position;
    float distanceSquared = dot(way, way) + LAMP_NEAREST_SQUARED;
    vec3 toLamp = way * inversesqrt(distanceSquared);
    float fraction = distanceSquared * place.w;
    float inCone = clamp((-dot(toLamp, cone.xyz) - cone.w) * 16.0, 0.0, 1.0);
    float cosine = dot(normal, toLamp);
    if (colorAndFalloff.w != 0.0) {
        float window = max(1.0 - fraction * fraction, 0.0);
        return colorAndFalloff.rgb * (window * window / distanceSquared * inCone * Facing(cosine));
    }
    float window = max(1.0 - fraction, 0.0);
    return colorAndFalloff.rgb * (window * window * inCone * Facing(0.8 * cosine + 0.2));
}

void main() {
    vec4 surface = color;
    if (TEXTURE) {
        surface *= texture(colorMap, texcoord);
    }
    if (ALPHA_MASK && surface.a < alphaCutoff) {
        discard;
    }
    vec3 light = LIT ? evenLight : vec3(1.0);
    for (int i = 0; LAMPS && i < lampCount; ++i) {
        light += LampLight(lamps[3 * i], lamps[3 * i + 1], lamps[3 * i + 2]);
    }
    vec3 glow = EMISSION_MAP ? emission * texture(emissionMap, emissionTexcoord).rgb : emission;
    result = vec4(max(surface.rgb * light + glow, 0.0) * exposure, surface.a);
})";

String Define(std::string_view name, std::string_view value) {
    return "#define " + String(name) + ' ' + String(value) + '\n';
}

String Preamble(Flags<Feature> features) {
    String text = Define("LIGHT_ROWS", std::to_string(kRowsPerLight * LightSet::kCapacity)) +
                  Define("LAMP_NEAREST_SQUARED", std::to_string(kLampNearestSquared));
    for (const auto& [feature, name] : {std::pair{Feature::kTexture, "TEXTURE"},
                                        {Feature::kLit, "LIT"},
                                        {Feature::kLamps, "LAMPS"},
                                        {Feature::kAlphaMask, "ALPHA_MASK"},
                                        {Feature::kEmissionMap, "EMISSION_MAP"}}) {
        text += Define(name, features.Has(feature) ? "true" : "false");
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
    features.Set(Feature::kEmissionMap, material.emissionMap.texture != nullptr);
    return features;
}

MeshProgram::MeshProgram(Flags<Feature> features)
    : program_(Preamble(features).append(kVertexShader), Preamble(features).append(kFragmentShader)) {
    program_.Use();
    glUniform1i(Find("colorMap"), kColorUnit);
    glUniform1i(Find("emissionMap"), kEmissionUnit);
}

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
    glUniformMatrix3fv(emissionTransform_, 1, GL_FALSE, glm::value_ptr(material.emissionMap.texcoordTransform));
    glUniform4fv(color_, 1, glm::value_ptr(material.color));
    glUniform3fv(emission_, 1, glm::value_ptr(material.emission));
    glUniform1f(alphaCutoff_, material.alphaCutoff);
    glUniform1i(twoSided_, material.doubleSided);
    glUniform3fv(ambient_, 1, glm::value_ptr(shading.ambient));
    glUniform1f(exposure_, shading.exposure);
    suns_.Set(shading.suns);
    lamps_.Set(shading.lamps);
}

} // namespace C4
