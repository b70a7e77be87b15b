#pragma once

#include "platform/engine/base/Types.h"

namespace C4 {

/// A loaded module or plug-in. It stays loaded until the process ends, so its objects may die in any order.
class SharedLibrary {
public:
    explicit SharedLibrary(const String& path);

    /// The exported function `name`; null when it or the library is missing, and `GetError` says why.
    template <typename FunctionPointer>
    FunctionPointer GetFunction(const char* name) {
        return reinterpret_cast<FunctionPointer>(GetSymbol(name));
    }

    const String& GetError() const { return error_; }

private:
    void* GetSymbol(const char* name);

    void* handle_;
    String error_;
};

} // namespace C4
