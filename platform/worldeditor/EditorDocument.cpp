#include "platform/worldeditor/EditorDocument.h"

#include "platform/engine/base/File.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/resource/ResourceMgr.h"

#include <filesystem>
#include <utility>

namespace C4 {
namespace {

bool IsPersistent(const Node& node) {
    return !node.GetNodeFlags().Has(NodeFlag::kNonpersistent);
}

/// A save replaces the file whole, which would put a copy in place of a symbolic link: what the link leads to, which
/// lies in the data folders, is what is edited.
String FollowLink(const String& path) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::is_symlink(path, error)
                                             ? std::filesystem::canonical(path, error)
                                             : std::filesystem::path(path);
    return error ? path : target.string();
}

void CollectPersistent(const Node& super, Array<Node*>& nodes) {
    for (Node& node : super.GetSubnodes()) {
        if (IsPersistent(node)) {
            nodes.push_back(&node);
            CollectPersistent(node, nodes);
        }
    }
}

} // namespace

EditorDocument::EditorDocument(std::string_view name, String path)
    : world_(name, WorldFlag::kLocal), path_(std::move(path)), knownBytes_(File::Read(path_)) {}

std::unique_ptr<EditorDocument> EditorDocument::Open(std::string_view name) {
    const std::string_view extension = TheResourceMgr->HasResource(name, "gltf") ? "gltf" : "glb";
    const std::optional<String> path = TheResourceMgr->GetResourcePath(name, extension);
    if (!path) {
        ReportProblem("Cannot edit " + String(name) +
                      (TheResourceMgr->HasResource(name, extension)
                           ? ": it lies in a pack, where it could not be saved."
                           : ": no data folder has such a .gltf or .glb file (a name is like WorldFile/TestLevel)."));
        return nullptr;
    }
    std::unique_ptr<EditorDocument> document(new EditorDocument(name, FollowLink(*path)));
    return document->world_.Preprocess() == WorldResult::kOkay ? std::move(document) : nullptr;
}

Array<Node*> EditorDocument::GetNodes() const {
    Array<Node*> nodes;
    CollectPersistent(*world_.GetRootNode(), nodes);
    return nodes;
}

void EditorDocument::DeleteNode(Node& node) {
    for (Node& subnode : node.GetSubnodes()) {
        if (IsPersistent(subnode)) {
            subnode.SetNodeTransform(node.GetNodeTransform() * subnode.GetNodeTransform());
            node.GetSuperNode()->InsertSubnodeBefore(subnode.Detach(), &node)->Preprocess();
        }
    }
    node.Destroy();
    modified_ = true;
}

bool EditorDocument::Save(String& error) {
    if (const std::optional<ByteArray> bytes = File::Read(path_); bytes && std::exchange(knownBytes_, bytes) != bytes) {
        error = "another program has changed the file; save again to overwrite it";
        return false;
    }
    if (!world_.Save(path_)) {
        error = world_.GetError();
        return false;
    }
    knownBytes_ = File::Read(path_);
    modified_ = false;
    return true;
}

} // namespace C4
