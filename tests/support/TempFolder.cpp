#include "tests/support/TempFolder.h"

#include "platform/engine/base/File.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace C4::test {

TempFolder::TempFolder() : path_(std::filesystem::temp_directory_path() / "torvane-XXXXXX") {
    if (!mkdtemp(path_.data())) {
        throw std::runtime_error("cannot make " + path_);
    }
}

TempFolder::~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

void TempFolder::Write(std::string_view name, std::string_view contents) const {
    const std::filesystem::path path = Path(name);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

String TempFolder::Read(std::string_view name) const {
    return String(AsText(File::Read(Path(name)).value_or(ByteArray())));
}

} // namespace C4::test
