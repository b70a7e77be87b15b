#pragma once

#include "platform/engine/base/Types.h"

namespace C4::test {

/// A fresh folder, removed with everything in it when this object dies.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const String& Path() const { return path_; }
    String Path(std::string_view name) const { return path_ + '/' + String(name); }

    void Write(std::string_view name, std::string_view contents) const;

    /// Empty when there is no such file.
    String Read(std::string_view name) const;

private:
    String path_;
};

} // namespace C4::test
