#include "platform/engine/scene/gltf/SourceFile.h"

#include "platform/engine/resource/ResourceMgr.h"

namespace C4::gltf {

std::optional<SourceFile> SourceFile::Find(std::string_view name, String& error) {
    for (const char* extension : {"gltf", "glb"}) {
        if (const auto bytes = TheResourceMgr->GetResource(name, extension)) {
            return SourceFile{String(name) + '.' + extension, String(AsText(*bytes))};
        }
    }
    error = String(name) + ": there is no .gltf or .glb file of this name";
    return std::nullopt;
}

} // namespace C4::gltf
