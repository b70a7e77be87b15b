#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/base/Types.h"

#include <filesystem>
#include <optional>

namespace C4 {

/// A zip file NAME.pak at the top of a searched folder. Its contents are resources like any other.
struct PackFile {
    String name; ///< Without folder and extension.
    String path;
};

/// Finds the game's data by name, in folders and packs. Nothing is cached, so every read sees the latest edit.
///
/// A name is a relative path without extension, with either kind of slash; one that would leave the searched
/// folders finds nothing. A bare NAME is also looked for in its own folder: NAME/NAME and Data/NAME/NAME.
class ResourceMgr : public Singleton<ResourceMgr> {
public:
    /// A later folder hides an earlier one, and any folder hides the packs. Throws a `StartupError` for a folder
    /// that cannot be read; a broken pack is reported and left out.
    explicit ResourceMgr(const Array<String>& folders);
    ~ResourceMgr();

    /// The exact bytes, or nothing. `extension` has no dot, and may be empty. A symbolic link is followed within the
    /// data folders; one that leads out of them is reported, and gives nothing.
    std::optional<ByteArray> GetResource(std::string_view name, std::string_view extension) const;
    /// The same for the first of the extensions that there is.
    std::optional<ByteArray> GetFirstResource(std::string_view name,
                                              std::initializer_list<std::string_view> extensions) const;
    bool HasResource(std::string_view name, std::string_view extension) const;

    /// The resource's own file; nothing when it is missing or lies in a pack.
    std::optional<String> GetResourcePath(std::string_view name, std::string_view extension) const;

    const Array<PackFile>& GetPackFiles() const { return packs_; }

private:
    void OpenPacks(const String& folder);
    /// Whether a file of the searched folders, or a folder on its way, is a link to somewhere outside them all.
    bool LeadsOut(const String& path) const;
    /// `Locate` without what leads out.
    std::optional<String> LocateInside(std::string_view name, std::string_view extension) const;

    Array<PackFile> packs_;
    Array<std::filesystem::path> folders_; ///< Searched, with every link resolved.
};

extern ResourceMgr* TheResourceMgr;

} // namespace C4
