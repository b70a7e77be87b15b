#include "platform/os/SharedLibrary.h"

#include <dlfcn.h>

namespace C4 {

SharedLibrary::SharedLibrary(const String& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) {
        error_ = dlerror();
    }
}

void* SharedLibrary::GetSymbol(const char* name) {
    if (!handle_) {
        return nullptr;
    }
    void* symbol = dlsym(handle_, name);
    if (!symbol) {
        error_ = dlerror();
    }
    return symbol;
}

} // namespace C4
