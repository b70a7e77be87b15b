#include "platform/os/DeviceLibraries.h"

#include "platform/engine/base/Log.h"
#include "platform/os/SharedLibrary.h"

namespace C4 {

namespace {

constexpr const char* kSdlFile = "libSDL2-2.0.so.0";
constexpr const char* kOpenAlFile = "libopenal.so.1";
constexpr const char* kSndFileFile = "libsndfile.so.1";
constexpr const char* kFreeTypeFile = "libfreetype.so.6";

template <typename Function>
void Bind(SharedLibrary& library, const char* fileName, Function& function, const char* name) {
    function = library.GetFunction<Function>(name);
    if (!function) {
        throw StartupError("Cannot load " + String(fileName) + ": " + library.GetError() + ".");
    }
}

/// The table of `Functions`, filled by `bindAll` from `fileName` at the first call.
template <typename Functions>
const Functions& LoadOnce(const char* fileName, void (*bindAll)(SharedLibrary&, const char*, Functions&)) {
    static const Functions functions = [&] {
        SharedLibrary library(fileName);
        Functions loaded{};
        bindAll(library, fileName, loaded);
        return loaded;
    }();
    return functions;
}

#define TORVANE_BIND(name) Bind(library, fileName, functions.name, #name);

} // namespace

const SdlFunctions& Sdl() {
    return LoadOnce<SdlFunctions>(kSdlFile, [](SharedLibrary& library, const char* fileName, SdlFunctions& functions) {
        TORVANE_SDL_FUNCTIONS(TORVANE_BIND)
    });
}

const OpenAlFunctions& OpenAl() {
    return LoadOnce<OpenAlFunctions>(kOpenAlFile,
                                     [](SharedLibrary& library, const char* fileName, OpenAlFunctions& functions) {
                                         TORVANE_OPENAL_FUNCTIONS(TORVANE_BIND)
                                     });
}

const SndFileFunctions& SndFile() {
    return LoadOnce<SndFileFunctions>(kSndFileFile,
                                      [](SharedLibrary& library, const char* fileName, SndFileFunctions& functions) {
                                          TORVANE_SNDFILE_FUNCTIONS(TORVANE_BIND)
                                      });
}

const FreeTypeFunctions& FreeType() {
    return LoadOnce<FreeTypeFunctions>(kFreeTypeFile,
                                       [](SharedLibrary& library, const char* fileName, FreeTypeFunctions& functions) {
                                           TORVANE_FREETYPE_FUNCTIONS(TORVANE_BIND)
                                       });
}

} // namespace C4
