#pragma once

#include "platform/engine/scene/gltf/SourceFile.h"
#include "platform/engine/scene/node/Zone.h"

namespace C4 {

/// The file that a world came from, kept so that saving changes only what has changed in the world.
class WorldFile {
public:
    explicit WorldFile(gltf::SourceFile source) : source_(std::move(source)) {}

    const String& GetFileName() const { return source_.name; }

    /// The world's root. Null when the file is refused, and then `error` has its name and the reason.
    std::unique_ptr<Zone> Load(String& error);
    /// The file's bytes for the tree that `Load` gave, as that is now. Fails as `Load`.
    std::optional<String> Write(Zone& root, String& error) const;

private:
    gltf::SourceFile source_;
    /// By their indices in the file.
    Array<Link<Node>> nodes_;
};

} // namespace C4
