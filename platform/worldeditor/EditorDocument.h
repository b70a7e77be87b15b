#pragma once

#include "platform/engine/scene/World.h"

namespace C4 {

/// The world or model that is being edited, and its file. Its controllers never run, so that saving finds nothing
/// changed but what the designer has changed.
class EditorDocument {
public:
    /// `name` is a resource, such as "WorldFile/TestLevel". Null when it cannot be edited, which is reported.
    static std::unique_ptr<EditorDocument> Open(std::string_view name);

    World& GetWorld() { return world_; }
    const String& GetPath() const { return path_; }
    /// The nodes that belong to the file, in tree order: not the root, nor the insides of placed models and effects.
    Array<Node*> GetNodes() const;
    /// Deletes that node alone: what the file has below it takes its place in the tree, and does not move.
    void DeleteNode(Node& node);

    bool IsModified() const { return modified_; }
    void SetModified() { modified_ = true; }

    /// On failure the file is as it was, and `error` says why. A file that another program has changed is
    /// overwritten only at the second attempt.
    bool Save(String& error);

private:
    EditorDocument(std::string_view name, String path);

    World world_;
    String path_;
    std::optional<ByteArray> knownBytes_; ///< What the file held when it was last looked at.
    bool modified_ = false;
};

} // namespace C4
