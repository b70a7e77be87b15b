#pragma once

#include "platform/engine/base/Types.h"

#include <optional>

namespace C4::gltf {

/// A glTF file as it was read.
struct SourceFile {
    /// Looks for NAME.gltf, then for NAME.glb. When there is neither, `error` says so.
    static std::optional<SourceFile> Find(std::string_view name, String& error);

    String name; ///< With the extension.
    String bytes;
};

} // namespace C4::gltf
