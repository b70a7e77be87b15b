#pragma once

#include "platform/engine/scene/geometry/Geometry.h"
#include "platform/engine/scene/gltf/Extras.h"
#include "platform/engine/scene/gltf/MeshReader.h"
#include "platform/engine/scene/node/Model.h"

#include <map>
#include <set>

namespace C4::gltf {

/// Builds the nodes of a document's scene.
class SceneReader {
public:
    explicit SceneReader(Document& document) : document_(document), meshes_(document) {}

    /// Puts the scene's nodes under `root`, a zone or a model, and gives it the scene's extras. After a failure of the
    /// document the root is only good for deleting.
    void Read(Node& root);

    size_t GetSceneIndex() const { return sceneIndex_; }
    /// By their indices in the file; null for those that are not in the scene.
    const Array<Node*>& GetNodes() const { return nodes_; }

private:
    const Json& GetJson(size_t index) const;
    ExtrasReader MakeExtrasReader(size_t index);

    void ReadNode(int fileIndex, Node& super, int depth);
    std::unique_ptr<Node> Construct(size_t index, ExtrasReader& extras);
    std::unique_ptr<Node> ConstructLight(const Json& lightIndex);
    std::unique_ptr<Node> PlaceModel(const Json& name, ExtrasReader& extras);
    std::unique_ptr<Model> CopyScenery(const String& name, const ExtrasReader& extras);
    void Connect(Node& root, ExtrasReader& rootExtras);
    void BindSkin(Geometry& geometry, const tinygltf::Node& source, ExtrasReader& extras);

    Document& document_;
    MeshReader meshes_;
    bool inModel_ = false;
    size_t sceneIndex_ = 0;
    Array<Node*> nodes_;
    std::set<int> joints_;
    /// Placed model files that nobody has registered.
    std::map<String, std::unique_ptr<Model>> scenery_;
};

} // namespace C4::gltf
