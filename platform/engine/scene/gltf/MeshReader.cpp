#include "platform/engine/scene/gltf/MeshReader.h"

#include "platform/engine/Engine.h"

#include <numeric>

namespace C4::gltf {
namespace {

constexpr std::string_view kTexcoordPrefix = "TEXCOORD_";
/// Far brighter than anything shows, but finite in every sum.
constexpr float kMaxEmissiveStrength = 1000.0f;

constexpr TextureFiltering kMagnifications[] = {TextureFiltering::kNearest, TextureFiltering::kLinear};
constexpr TextureFiltering kMinifications[] = {
    TextureFiltering::kNearest,
    TextureFiltering::kLinear,
    TextureFiltering::kNearestMipmapNearest,
    TextureFiltering::kLinearMipmapNearest,
    TextureFiltering::kNearestMipmapLinear,
    TextureFiltering::kLinearMipmapLinear,
};
constexpr TextureWrap kWraps[] = {TextureWrap::kRepeat, TextureWrap::kClampToEdge, TextureWrap::kMirroredRepeat};

/// The value of that code, or nothing when it is none of them. A code that the file leaves out keeps `fallback`.
template <class Enum, size_t N>
std::optional<Enum> FindCode(int code, const Enum (&values)[N], Enum fallback) {
    if (code == kAbsent) {
        return fallback;
    }
    const auto* value = std::ranges::find(values, static_cast<Enum>(code));
    return value != std::end(values) ? std::optional(*value) : std::nullopt;
}

/// The offset, rotation and scale of KHR_texture_transform, applied in the reverse order.
Matrix3D ReadTextureTransform(const Json& transform) {
    const auto numbers = [&](const char* key) {
        const Json& value = Member(transform, key);
        return value.is_array() && std::ranges::all_of(value, &Json::is_number) ? value.get<Array<double>>()
                                                                                : Array<double>();
    };
    const Vector2D offset = ToVector(numbers("offset"), Vector2D(0.0f));
    const Vector2D scale = ToVector(numbers("scale"), Vector2D(1.0f));
    const Json& rotation = Member(transform, "rotation");
    const float angle = rotation.is_number() ? rotation.get<float>() : 0.0f;
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    return {scale.x * cosine, -scale.x * sine, 0.0f, scale.y * sine, scale.y * cosine, 0.0f, offset.x, offset.y, 1.0f};
}

const Json& GetTransform(const Json& textureInfo) {
    return Member(Member(textureInfo, "extensions"), "KHR_texture_transform");
}

/// The coordinates that a texture is read with: its own, or those that its transform names.
int GetTexcoordSet(const Json& textureInfo) {
    const Json& transformed = Member(GetTransform(textureInfo), "texCoord");
    const Json& set = transformed.is_number_unsigned() ? transformed : Member(textureInfo, "texCoord");
    return set.is_number_unsigned() ? set.get<int>() : 0;
}

/// A dedicated server draws nothing, so it keeps of a mesh only what collides and moves: no normals, texture
/// coordinates, colours or pictures.
bool IsDrawn() {
    return !TheEngine || !TheEngine->IsDedicated();
}

int FindAttribute(const tinygltf::Primitive& primitive, const String& name) {
    const auto attribute = primitive.attributes.find(name);
    return attribute != primitive.attributes.end() ? attribute->second : kAbsent;
}

bool HasTriangles(const tinygltf::Primitive& primitive) {
    return FindAttribute(primitive, "POSITION") != kAbsent &&
           (primitive.mode == TINYGLTF_MODE_TRIANGLES || primitive.mode == TINYGLTF_MODE_TRIANGLE_STRIP ||
            primitive.mode == TINYGLTF_MODE_TRIANGLE_FAN);
}

/// Gives each vertex the mean of its triangles' normals, by their areas.
void CalculateNormals(Mesh& mesh) {
    mesh.normals.assign(mesh.positions.size(), Vector3D(0.0f));
    for (const auto& [a, b, c] : mesh.triangles) {
        const Vector3D normal =
            glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        for (const uint32_t vertex : {a, b, c}) {
            mesh.normals[vertex] += normal;
        }
    }
    for (Vector3D& normal : mesh.normals) {
        const float length = glm::length(normal);
        normal = std::isnormal(length) ? normal / length : Vector3D(0.0f, 0.0f, 1.0f);
    }
}

/// Appends a part's values to the whole's, where either may have none for its vertices.
template <class T>
void AppendAttribute(Array<T>& whole, size_t wholeCount, const Array<T>& part, size_t partCount, const T& fallback) {
    if (!whole.empty() || !part.empty()) {
        whole.resize(wholeCount, fallback);
        whole.insert(whole.end(), part.begin(), part.end());
        whole.resize(wholeCount + partCount, fallback);
    }
}

void AppendSurface(Mesh& mesh, const Mesh& part) {
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    const size_t count = part.positions.size();
    AppendAttribute(mesh.positions, base, part.positions, count, {});
    AppendAttribute(mesh.normals, base, part.normals, count, {});
    AppendAttribute(mesh.texcoords, base, part.texcoords, count, {});
    AppendAttribute(mesh.emissionTexcoords, base, part.emissionTexcoords, count, {});
    AppendAttribute(mesh.colors, base, part.colors, count, ColorRGBA(1.0f));
    AppendAttribute(mesh.influences, base, part.influences, count, {});
    mesh.surfaces.push_back(
        {static_cast<uint32_t>(mesh.triangles.size()), static_cast<uint32_t>(part.triangles.size())});
    for (const auto& [a, b, c] : part.triangles) {
        mesh.triangles.push_back({base + a, base + b, base + c});
    }
}

} // namespace

const MeshReader::Result& MeshReader::Read(int index) {
    Result& result = meshes_[index];
    if (result.mesh) {
        return result;
    }
    auto mesh = std::make_shared<Mesh>();
    if (const auto* source = document_.At(document_.GetModel().meshes, index, "mesh")) {
        for (const tinygltf::Primitive& primitive : source->primitives) {
            if (HasTriangles(primitive)) {
                result.materials.push_back(ReadMaterial(primitive.material));
                AppendSurface(*mesh, ReadPrimitive(primitive, GetTexcoordSets(primitive.material)));
            }
        }
    }
    for (const Mesh::Influence& influence : mesh->influences) {
        result.jointCount = std::max<size_t>(result.jointCount, std::ranges::max(influence.joints) + 1u);
    }
    mesh->CalculateBounds();
    result.mesh = std::move(mesh);
    return result;
}

Mesh MeshReader::ReadPrimitive(const tinygltf::Primitive& primitive, TexcoordSets sets) {
    Mesh part;
    part.positions = document_.ReadVectors<Point3D>(FindAttribute(primitive, "POSITION"));
    const size_t count = part.positions.size();
    part.triangles = ReadTriangles(primitive, count);
    if (const int accessor = FindAttribute(primitive, "NORMAL"); accessor != kAbsent) {
        part.normals = document_.ReadVectors<Vector3D>(accessor);
    }
    const auto readTexcoords = [&](int set) {
        const int accessor = FindAttribute(primitive, String(kTexcoordPrefix) + std::to_string(set));
        return accessor != kAbsent ? document_.ReadVectors<Vector2D>(accessor) : Array<Vector2D>();
    };
    part.texcoords = readTexcoords(sets.color);
    if (sets.emission != kAbsent) {
        part.emissionTexcoords = readTexcoords(sets.emission);
    }
    if (const int accessor = FindAttribute(primitive, "COLOR_0"); accessor != kAbsent) {
        part.colors = ReadColors(accessor);
    }
    if (const int accessor = FindAttribute(primitive, "JOINTS_0"); accessor != kAbsent) {
        part.influences = ReadInfluences(accessor, FindAttribute(primitive, "WEIGHTS_0"));
    }
    for (const size_t size : {part.normals.size(), part.texcoords.size(), part.emissionTexcoords.size(),
                              part.colors.size(), part.influences.size()}) {
        if (size != 0 && size != count) {
            document_.Fail("the attributes of a mesh differ in length");
        }
    }
    if (document_.Failed()) {
        return {};
    }

    for (Array<Vector3D>* vectors : {&part.positions, &part.normals}) {
        for (Vector3D& vector : *vectors) {
            vector = ToEngineAxes(vector);
        }
    }
    if (!IsDrawn()) {
        return {.positions = std::move(part.positions),
                .influences = std::move(part.influences),
                .triangles = std::move(part.triangles)};
    }
    if (part.normals.empty()) {
        CalculateNormals(part);
    }
    part.texcoords.resize(count, Vector2D(0.0f));
    if (sets.emission != kAbsent) {
        part.emissionTexcoords.resize(count, Vector2D(0.0f));
    }
    return part;
}

Array<ColorRGBA> MeshReader::ReadColors(int accessor) {
    if (document_.GetAccessorWidth(accessor) != Vector3D::length()) {
        return document_.ReadVectors<ColorRGBA>(accessor);
    }
    Array<ColorRGBA> colors;
    for (const Vector3D& color : document_.ReadVectors<Vector3D>(accessor)) {
        colors.emplace_back(color, 1.0f);
    }
    return colors;
}

Array<Mesh::Influence> MeshReader::ReadInfluences(int jointAccessor, int weightAccessor) {
    const auto joints = document_.ReadVectors<glm::vec4>(jointAccessor);
    const auto weights = document_.ReadVectors<glm::vec4>(weightAccessor);
    if (joints.size() != weights.size()) {
        document_.Fail("the joints and the weights of a mesh differ in length");
        return {};
    }
    Array<Mesh::Influence> influences(joints.size());
    for (size_t vertex = 0; vertex < influences.size(); ++vertex) {
        const glm::vec4 weight = glm::clamp(weights[vertex], 0.0f, 1.0f);
        const float total = weight.x + weight.y + weight.z + weight.w;
        for (int i = 0; i < weight.length() && total > 0.0f; ++i) {
            // An index beyond 16 bits stays beyond every skin. One without weight means nothing.
            const float joint = weight[i] > 0.0f ? std::clamp(joints[vertex][i], 0.0f, float{UINT16_MAX}) : 0.0f;
            influences[vertex].joints[static_cast<size_t>(i)] = static_cast<uint16_t>(joint);
            influences[vertex].weights[static_cast<size_t>(i)] = weight[i] / total;
        }
    }
    return influences;
}

Array<Mesh::Triangle> MeshReader::ReadTriangles(const tinygltf::Primitive& primitive, size_t vertexCount) {
    Array<uint32_t> indices;
    if (primitive.indices == kAbsent) {
        indices.resize(vertexCount);
        std::iota(indices.begin(), indices.end(), 0u);
    } else {
        for (const double index : document_.ReadAccessor(primitive.indices, 1)) {
            if (index < 0.0 || index >= static_cast<double>(vertexCount)) {
                document_.Fail("a vertex index of a mesh is out of range");
                return {};
            }
            indices.push_back(static_cast<uint32_t>(index));
        }
    }

    Array<Mesh::Triangle> triangles;
    for (size_t i = 0; i + 2 < indices.size(); i += primitive.mode == TINYGLTF_MODE_TRIANGLES ? 3 : 1) {
        Mesh::Triangle triangle{indices[primitive.mode == TINYGLTF_MODE_TRIANGLE_FAN ? 0 : i], indices[i + 1],
                                indices[i + 2]};
        if (primitive.mode == TINYGLTF_MODE_TRIANGLE_STRIP && i % 2 != 0) {
            std::swap(triangle[1], triangle[2]);
        }
        triangles.push_back(triangle);
    }
    return triangles;
}

Material MeshReader::ReadMaterial(int index) {
    Material material;
    const tinygltf::Model& model = document_.GetModel();
    const auto* source = index != kAbsent ? document_.At(model.materials, index, "material") : nullptr;
    if (!source) {
        return material;
    }
    material.color = ToVector(source->pbrMetallicRoughness.baseColorFactor, material.color);
    const Json& strength =
        Member(Member(GetMaterialExtensions(index), "KHR_materials_emissive_strength"), "emissiveStrength");
    material.emission = ToVector(source->emissiveFactor, material.emission) *
                        (strength.is_number() ? std::clamp(strength.get<float>(), 0.0f, kMaxEmissiveStrength) : 1.0f);
    const int texture = source->pbrMetallicRoughness.baseColorTexture.index;
    material.texture = ReadTexture(texture);
    if (material.texture) {
        material.sampler = ReadSampler(model.textures[static_cast<size_t>(texture)].sampler);
        material.texcoordTransform = ReadTextureTransform(GetTransform(GetBaseColorInfo(index)));
    }
    const int emissionTexture = source->emissiveTexture.index;
    EmissionMap& map = material.emissionMap;
    map.texture = ReadTexture(emissionTexture);
    if (map.texture) {
        map.sampler = ReadSampler(model.textures[static_cast<size_t>(emissionTexture)].sampler);
        map.texcoordTransform = ReadTextureTransform(GetTransform(GetEmissionInfo(index)));
    }
    material.alphaMode = source->alphaMode == "BLEND"  ? AlphaMode::kBlend
                         : source->alphaMode == "MASK" ? AlphaMode::kMask
                                                       : AlphaMode::kOpaque;
    material.alphaCutoff = static_cast<float>(std::clamp(source->alphaCutoff, 0.0, 1.0));
    material.doubleSided = source->doubleSided;
    material.unlit = source->extensions.contains("KHR_materials_unlit");
    return material;
}

const Json& MeshReader::GetMaterialExtensions(int material) const {
    return Member(Member(document_.GetJson(), "materials")[static_cast<size_t>(material)], "extensions");
}

const Json& MeshReader::GetBaseColorInfo(int material) const {
    const Json& source = Member(document_.GetJson(), "materials")[static_cast<size_t>(material)];
    return Member(Member(source, "pbrMetallicRoughness"), "baseColorTexture");
}

const Json& MeshReader::GetEmissionInfo(int material) const {
    return Member(Member(document_.GetJson(), "materials")[static_cast<size_t>(material)], "emissiveTexture");
}

MeshReader::TexcoordSets MeshReader::GetTexcoordSets(int material) {
    const tinygltf::Model& model = document_.GetModel();
    if (material == kAbsent || !document_.At(model.materials, material, "material")) {
        return {};
    }
    const tinygltf::Material& source = model.materials[static_cast<size_t>(material)];
    return {.color = GetTexcoordSet(GetBaseColorInfo(material)),
            .emission = source.emissiveTexture.index != kAbsent ? GetTexcoordSet(GetEmissionInfo(material)) : kAbsent};
}

TextureSampler MeshReader::ReadSampler(int index) {
    TextureSampler sampler;
    const auto* source = index != kAbsent ? document_.At(document_.GetModel().samplers, index, "sampler") : nullptr;
    if (!source) {
        return sampler;
    }
    const auto magnification = FindCode(source->magFilter, kMagnifications, sampler.magnification);
    const auto minification = FindCode(source->minFilter, kMinifications, sampler.minification);
    const auto wrapS = FindCode(source->wrapS, kWraps, sampler.wrapS);
    const auto wrapT = FindCode(source->wrapT, kWraps, sampler.wrapT);
    if (!magnification || !minification || !wrapS || !wrapT) {
        document_.Fail("sampler " + std::to_string(index) + " has an unknown filter or wrap mode");
        return sampler;
    }
    return {*magnification, *minification, *wrapS, *wrapT};
}

std::shared_ptr<const TextureSource> MeshReader::ReadTexture(int index) {
    const tinygltf::Model& model = document_.GetModel();
    const auto* texture = index != kAbsent ? document_.At(model.textures, index, "texture") : nullptr;
    if (!texture || texture->source == kAbsent) {
        return nullptr;
    }
    const auto* image = document_.At(model.images, texture->source, "image");
    auto& shared = images_[texture->source];
    if (image && !shared) {
        TextureSource source;
        if (image->bufferView != kAbsent) {
            const std::span<const uint8_t> bytes = document_.ReadBufferView(image->bufferView);
            source.embedded.assign(bytes.begin(), bytes.end());
        } else if (image->uri.empty()) {
            source.embedded = image->image;
        } else {
            source.file = document_.ResolveUri(image->uri);
        }
        if (!IsDrawn()) {
            source.embedded = {};
        }
        shared = std::make_shared<TextureSource>(std::move(source));
    }
    return shared;
}

} // namespace C4::gltf
