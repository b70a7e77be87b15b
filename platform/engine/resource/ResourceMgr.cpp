#include "platform/engine/resource/ResourceMgr.h"

#include "platform/engine/base/File.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Text.h"

#include <physfs.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

namespace C4 {

ResourceMgr* TheResourceMgr = nullptr;

namespace {

/// A pack states its files' sizes, and is not believed beyond this.
constexpr PHYSFS_sint64 kMaxResourceSize = 512 << 20;

enum MountOrder { kSearchFirst = 0, kSearchLast = 1 };

String LastError() {
    const char* text = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    return text ? text : "unknown error";
}

/// A link counts as what it leads to; whether that lies in the data folders is checked apart.
bool IsFile(const String& path) {
    PHYSFS_Stat status;
    if (!PHYSFS_stat(path.c_str(), &status)) {
        return false;
    }
    if (status.filetype != PHYSFS_FILETYPE_SYMLINK) {
        return status.filetype == PHYSFS_FILETYPE_REGULAR;
    }
    const char* folder = PHYSFS_getRealDir(path.c_str());
    std::error_code error;
    return folder && std::filesystem::is_regular_file(std::filesystem::path(folder) / path, error);
}

bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    const auto [end, ignored] = std::ranges::mismatch(folder, file);
    return end == folder.end();
}

std::optional<String> Locate(std::string_view name, std::string_view extension) {
    if (!File::StaysInFolder(name)) {
        return std::nullopt;
    }
    const String stem = File::WithForwardSlashes(name);
    String file = extension.empty() ? stem : stem + '.' + String(extension);
    if (IsFile(file)) {
        return file;
    }
    if (stem.find('/') == String::npos) {
        const String inFolder = stem + '/' + file;
        for (const String& path : {inFolder, "Data/" + inFolder}) {
            if (IsFile(path)) {
                return path;
            }
        }
    }
    return std::nullopt;
}

std::optional<ByteArray> ReadWhole(const String& path) {
    const std::unique_ptr<PHYSFS_File, int (*)(PHYSFS_File*)> file(PHYSFS_openRead(path.c_str()), PHYSFS_close);
    const PHYSFS_sint64 size = file ? PHYSFS_fileLength(file.get()) : -1;
    if (size < 0 || size > kMaxResourceSize) {
        return std::nullopt;
    }
    ByteArray bytes(size);
    if (size > 0 && PHYSFS_readBytes(file.get(), bytes.data(), size) != size) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

ResourceMgr::ResourceMgr(const Array<String>& folders) : Singleton(TheResourceMgr) {
    if (!PHYSFS_init(nullptr)) {
        throw StartupError("Cannot start the resource manager: " + LastError() + ".");
    }
    // Links are followed, but only to where `LeadsOut` allows; inside a pack they cannot leave it.
    PHYSFS_permitSymbolicLinks(1);
    for (const String& folder : folders) {
        // An empty path would hold every file, so a folder whose own path cannot be resolved is not read at all.
        std::error_code error;
        std::filesystem::path real = std::filesystem::canonical(folder, error);
        if (error || !FileMgr::IsFolder(folder) || !PHYSFS_mount(folder.c_str(), nullptr, kSearchFirst)) {
            PHYSFS_deinit();
            throw StartupError("Cannot read the data folder " + folder + ".");
        }
        folders_.push_back(std::move(real));
        OpenPacks(folder);
    }
}

ResourceMgr::~ResourceMgr() {
    PHYSFS_deinit();
}

void ResourceMgr::OpenPacks(const String& folder) {
    for (const FileEntry& entry : FileMgr::BuildFileList(folder)) {
        const String path = folder + '/' + entry.name;
        if (entry.isFolder || !entry.name.ends_with(".pak") || PHYSFS_getMountPoint(path.c_str())) {
            continue;
        }
        if (PHYSFS_mount(path.c_str(), nullptr, kSearchLast)) {
            packs_.push_back({entry.name.substr(0, Text::GetResourceNameLength(entry.name)), path});
        } else {
            ReportProblem("The pack " + path + " is not a readable zip file (" + LastError() + ") and is left out.");
        }
    }
}

bool ResourceMgr::LeadsOut(const String& path) const {
    const char* source = PHYSFS_getRealDir(path.c_str());
    if (!source || !FileMgr::IsFolder(source)) {
        return false;
    }
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(std::filesystem::path(source) / path, error);
    return error || std::ranges::none_of(folders_, [&](const auto& folder) { return IsInside(file, folder); });
}

std::optional<String> ResourceMgr::LocateInside(std::string_view name, std::string_view extension) const {
    std::optional<String> path = Locate(name, extension);
    return path && !LeadsOut(*path) ? path : std::nullopt;
}

std::optional<ByteArray> ResourceMgr::GetResource(std::string_view name, std::string_view extension) const {
    const std::optional<String> path = Locate(name, extension);
    if (!path) {
        return std::nullopt;
    }
    if (LeadsOut(*path)) {
        ReportProblem("The resource " + *path + " is a symbolic link out of the data folders, and is not followed.");
        return std::nullopt;
    }
    std::optional<ByteArray> bytes = ReadWhole(*path);
    if (!bytes) {
        ReportProblem("The resource " + *path + " is unreadable or too large.");
    }
    return bytes;
}

std::optional<ByteArray> ResourceMgr::GetFirstResource(std::string_view name,
                                                       std::initializer_list<std::string_view> extensions) const {
    for (const std::string_view extension : extensions) {
        if (std::optional<ByteArray> bytes = GetResource(name, extension)) {
            return bytes;
        }
    }
    return std::nullopt;
}

bool ResourceMgr::HasResource(std::string_view name, std::string_view extension) const {
    return LocateInside(name, extension).has_value();
}

std::optional<String> ResourceMgr::GetResourcePath(std::string_view name, std::string_view extension) const {
    const std::optional<String> path = LocateInside(name, extension);
    const char* source = path ? PHYSFS_getRealDir(path->c_str()) : nullptr;
    if (!source || !FileMgr::IsFolder(source)) {
        return std::nullopt;
    }
    return String(source) + '/' + *path;
}

} // namespace C4
