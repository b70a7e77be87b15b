#include "platform/engine/scene/gltf/WorldFile.h"

#include "platform/engine/scene/gltf/SceneReader.h"

#include <glm/gtc/type_ptr.hpp>

#include <unordered_map>

namespace C4 {
namespace gltf {
namespace {

/// glTF has no empty lists or objects, and no use for empty names.
void PutOrErase(Json& object, const String& key, Json value) {
    if (value.empty() || (value.is_string() && value.get_ref<const String&>().empty())) {
        object.erase(key);
    } else {
        object[key] = std::move(value);
    }
}

/// Keeps the file's entries of the properties that are unchanged or unknown.
Json MergeProperties(const Json& stored, const Json& before, const Json& now) {
    Json merged = Json::array();
    for (const Json& entry : stored) {
        const auto old = std::find_if(before.begin(), before.end(),
                                      [&](const Json& other) { return other[kTypeKey] == Member(entry, kTypeKey); });
        if (old == before.end() || std::count(now.begin(), now.end(), *old) != 0) {
            merged.push_back(entry);
        }
    }
    for (const Json& entry : now) {
        if (std::count(before.begin(), before.end(), entry) == 0) {
            merged.push_back(entry);
        }
    }
    return merged;
}

/// Writes those of the node's values that are not as the file made them. `original` is null for a new node.
void WriteExtras(Json& object, Node* original, Node& node) {
    const Json before = original ? DescribeNode(*original) : Json::object();
    const Json now = DescribeNode(node);
    if (before == now) {
        return;
    }
    Json extras = Member(object, "extras").is_object() ? object["extras"] : Json::object();
    Json keys = before;
    keys.update(now);
    for (const auto& [key, ignored] : keys.items()) {
        const Json& value = Member(now, key);
        if (key == kPropertiesKey) {
            PutOrErase(extras, key, MergeProperties(Member(extras, key), Member(before, key), value));
        } else if (value.is_null()) {
            extras.erase(key);
        } else if (value != Member(before, key)) {
            extras[key] = value;
        }
    }
    object["extras"] = std::move(extras);
}

void WriteTransform(Json& object, const Transform4D& before, const Transform4D& now) {
    if (before == now) {
        return;
    }
    const Matrix4D matrix = ToFileAxes(now.GetMatrix());
    if (before.GetMatrix3D() == now.GetMatrix3D() && !object.contains("matrix")) {
        object["translation"] = ToJson({glm::value_ptr(matrix[3]), Vector3D::length()});
        return;
    }
    for (const char* key : {"translation", "rotation", "scale"}) {
        object.erase(key);
    }
    object["matrix"] = ToJson({glm::value_ptr(matrix), sizeof(matrix) / sizeof(float)});
}

/// Brings a file's JSON up to date with a tree, by comparing that with a fresh load of the file.
class SceneWriter {
public:
    SceneWriter(Document& document, const Array<Link<Node>>& loaded) : document_(document), reader_(document) {
        reader_.Read(originalRoot_);
        for (size_t index = 0; index < loaded.size(); ++index) {
            indices_[loaded[index]] = index;
        }
    }

    Json Write(Zone& root) {
        Json json = document_.GetJson();
        nodes_ = Member(json, "nodes").is_array() ? json["nodes"] : Json::array();
        written_.assign(nodes_.size(), false);

        Json& scene = json["scenes"][reader_.GetSceneIndex()];
        WriteExtras(scene, &originalRoot_, root);
        PutOrErase(scene, "nodes", WriteSubnodes(root));
        // Skins, animations and extensions name nodes by index, so a deleted node leaves an empty one behind.
        for (size_t index = 0; index < written_.size(); ++index) {
            if (reader_.GetNodes()[index] && !written_[index]) {
                nodes_[index] = Json::object();
            }
        }
        PutOrErase(json, "nodes", std::move(nodes_));
        return json;
    }

private:
    Json WriteSubnodes(const Node& super) {
        Json indices = Json::array();
        for (Node& node : super.GetSubnodes()) {
            if (!node.GetNodeFlags().Has(NodeFlag::kNonpersistent)) {
                indices.push_back(WriteNode(node));
            }
        }
        return indices;
    }

    size_t WriteNode(Node& node) {
        const auto [entry, isNew] = indices_.try_emplace(&node, nodes_.size());
        const size_t index = entry->second;
        Node* original = isNew ? nullptr : reader_.GetNodes()[index];
        if (isNew) {
            nodes_.push_back(Json::object());
        } else {
            written_[index] = true;
        }
        if (isNew && node.Is<Geometry>() && !node.Is<BoxGeometry>()) {
            document_.Fail("the mesh of the new node \"" + node.GetNodeName() + "\" is not in the file");
        }

        // A model's contents are in its own file.
        Json children = isNew && node.Is<Model>() ? Json() : WriteSubnodes(node);
        Json& object = nodes_[index];
        PutOrErase(object, "name", node.GetNodeName());
        WriteTransform(object, original ? original->GetNodeTransform() : Transform4D(), node.GetNodeTransform());
        WriteExtras(object, original, node);
        PutOrErase(object, "children", std::move(children));
        return index;
    }

    Document& document_;
    SceneReader reader_;
    Zone originalRoot_;
    std::unordered_map<const Node*, size_t> indices_;
    Json nodes_;
    Array<bool> written_;
};

} // namespace
} // namespace gltf

std::unique_ptr<Zone> WorldFile::Load(String& error) {
    gltf::Document document(source_);
    gltf::SceneReader reader(document);
    auto root = std::make_unique<Zone>();
    reader.Read(*root);
    document.ReportWarnings();
    nodes_.assign(reader.GetNodes().begin(), reader.GetNodes().end());
    error = document.GetError();
    return document.Failed() ? nullptr : std::move(root);
}

std::optional<String> WorldFile::Write(Zone& root, String& error) const {
    gltf::Document document(source_);
    gltf::SceneWriter writer(document, nodes_);
    const gltf::Json json = document.Failed() ? gltf::Json() : writer.Write(root);
    error = document.GetError();
    if (document.Failed()) {
        return std::nullopt;
    }
    // A deleted node may have been needed, as a joint of a skin is.
    const gltf::SourceFile written{source_.name, document.Serialize(json)};
    gltf::Document check(written);
    Zone checkRoot;
    gltf::SceneReader(check).Read(checkRoot);
    error = check.GetError();
    return check.Failed() ? std::nullopt : std::optional(written.bytes);
}

} // namespace C4
