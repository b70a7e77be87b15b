#pragma once

#include "platform/engine/base/Types.h"

#include <optional>

// Whole files of the operating system, by path. A backslash separates folders as a slash does.
// Game data is not read here but by name, from the `ResourceMgr`.

namespace C4 {

namespace File {

String WithForwardSlashes(std::string_view path);

/// Whether a name from outside stays below the folder that it is appended to: it is not empty or absolute, and has
/// no ".." segment.
bool StaysInFolder(std::string_view name);

bool Exists(std::string_view path);
std::optional<ByteArray> Read(std::string_view path);

/// Makes the folders on the way, and replaces an old file only once the new one is whole.
bool Write(std::string_view path, ByteSpan bytes);

} // namespace File

struct FileEntry {
    String name;
    bool isFolder = false;
};

namespace FileMgr {

bool IsFolder(std::string_view path);
bool CreateFolders(std::string_view path);

/// A folder's entries, ordered by name; none when it cannot be read.
Array<FileEntry> BuildFileList(std::string_view folder);

/// The folder with this program's bin/, lib/ and share/.
String GetInstallFolder();

} // namespace FileMgr

} // namespace C4
