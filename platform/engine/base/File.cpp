#include "platform/engine/base/File.h"

#include "platform/engine/base/Text.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace C4 {

namespace fs = std::filesystem;

namespace {

bool WriteToDisk(const fs::path& path, ByteSpan bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wbe");
    if (!file) {
        return false;
    }
    const bool written = (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file) == 1) &&
                         std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    return std::fclose(file) == 0 && written;
}

} // namespace

String File::WithForwardSlashes(std::string_view path) {
    String result(path);
    std::ranges::replace(result, '\\', '/');
    return result;
}

bool File::StaysInFolder(std::string_view name) {
    const String path = WithForwardSlashes(name);
    return !path.empty() && !path.starts_with('/') && path.find('\0') == String::npos &&
           std::ranges::count(Text::Split(path, '/'), "..") == 0;
}

bool File::Exists(std::string_view path) {
    std::error_code error;
    return fs::exists(WithForwardSlashes(path), error);
}

std::optional<ByteArray> File::Read(std::string_view path) {
    const String name = WithForwardSlashes(path);
    std::error_code error;
    const uintmax_t size = fs::file_size(name, error);
    if (error) {
        return std::nullopt;
    }
    ByteArray bytes(size);
    std::ifstream file(name, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        return std::nullopt;
    }
    return bytes;
}

bool File::Write(std::string_view path, ByteSpan bytes) {
    const fs::path target = WithForwardSlashes(path);
    const fs::path temporary = target.string() + ".tmp" + Text::IntegerToString(getpid());
    FileMgr::CreateFolders(target.parent_path().string());
    if (WriteToDisk(temporary, bytes) && std::rename(temporary.c_str(), target.c_str()) == 0) {
        return true;
    }
    unlink(temporary.c_str());
    return false;
}

bool FileMgr::IsFolder(std::string_view path) {
    std::error_code error;
    return fs::is_directory(File::WithForwardSlashes(path), error);
}

bool FileMgr::CreateFolders(std::string_view path) {
    std::error_code error;
    fs::create_directories(File::WithForwardSlashes(path), error);
    return !error;
}

Array<FileEntry> FileMgr::BuildFileList(std::string_view folder) {
    Array<FileEntry> entries;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(File::WithForwardSlashes(folder), error)) {
        entries.push_back({entry.path().filename().string(), entry.is_directory(error)});
    }
    std::ranges::sort(entries, {}, &FileEntry::name);
    return entries;
}

String FileMgr::GetInstallFolder() {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).parent_path().parent_path().string();
}

} // namespace C4
