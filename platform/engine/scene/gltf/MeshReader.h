#pragma once

#include "platform/engine/scene/geometry/Material.h"
#include "platform/engine/scene/geometry/Mesh.h"
#include "platform/engine/scene/gltf/Document.h"

#include <map>

namespace C4::gltf {

/// Turns a document's meshes and materials into the engine's, each once.
class MeshReader {
public:
    struct Result {
        std::shared_ptr<const Mesh> mesh;
        Array<Material> materials;
        /// One more than the highest joint index.
        size_t jointCount = 0;
    };

    explicit MeshReader(Document& document) : document_(document) {}

    /// The mesh is never null; after a failure it is empty.
    const Result& Read(int index);

private:
    /// The sets of texture coordinates that a material's pictures are read with.
    struct TexcoordSets {
        int color = 0;
        int emission = kAbsent; ///< Without an emission map.
    };

    /// A mesh with no surfaces and no bounds.
    Mesh ReadPrimitive(const tinygltf::Primitive& primitive, TexcoordSets sets);
    Array<ColorRGBA> ReadColors(int accessor);
    Array<Mesh::Influence> ReadInfluences(int jointAccessor, int weightAccessor);
    Array<Mesh::Triangle> ReadTriangles(const tinygltf::Primitive& primitive, size_t vertexCount);
    Material ReadMaterial(int index);
    /// Of a material that exists.
    const Json& GetMaterialExtensions(int material) const;
    const Json& GetBaseColorInfo(int material) const;
    const Json& GetEmissionInfo(int material) const;
    TexcoordSets GetTexcoordSets(int material);
    TextureSampler ReadSampler(int index);
    std::shared_ptr<const TextureSource> ReadTexture(int index);

    Document& document_;
    std::map<int, Result> meshes_;
    std::map<int, std::shared_ptr<const TextureSource>> images_;
};

} // namespace C4::gltf
