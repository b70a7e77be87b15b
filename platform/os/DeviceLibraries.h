#pragma once

// The libraries of the display, the input and the sound devices, and of the fonts that are shown, are loaded at the
// first call of one of their functions, so that a dedicated server, which opens no window and no sound device, never
// maps them nor the display and sound servers' libraries behind them. Each table is filled once, and throws a
// `StartupError` when its library or one of its functions is missing.

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <SDL.h>
#include <ft2build.h>
#include <sndfile.h>
#include FT_FREETYPE_H

namespace C4 {

#define TORVANE_SDL_FUNCTIONS(F)                                                                                       \
    F(SDL_CreateSystemCursor)                                                                                          \
    F(SDL_CreateWindow)                                                                                                \
    F(SDL_DestroyWindow)                                                                                               \
    F(SDL_FreeCursor)                                                                                                  \
    F(SDL_GL_CreateContext)                                                                                            \
    F(SDL_GL_DeleteContext)                                                                                            \
    F(SDL_GL_SetAttribute)                                                                                             \
    F(SDL_GL_SetSwapInterval)                                                                                          \
    F(SDL_GL_SwapWindow)                                                                                               \
    F(SDL_GetClipboardText)                                                                                            \
    F(SDL_GetCurrentVideoDriver)                                                                                       \
    F(SDL_GetDesktopDisplayMode)                                                                                       \
    F(SDL_GetDisplayMode)                                                                                              \
    F(SDL_GetError)                                                                                                    \
    F(SDL_GetHint)                                                                                                     \
    F(SDL_GetKeyboardFocus)                                                                                            \
    F(SDL_GetWindowDisplayIndex)                                                                                       \
    F(SDL_GetWindowFlags)                                                                                              \
    F(SDL_GetWindowPosition)                                                                                           \
    F(SDL_GetWindowSize)                                                                                               \
    F(SDL_Init)                                                                                                        \
    F(SDL_PollEvent)                                                                                                   \
    F(SDL_Quit)                                                                                                        \
    F(SDL_SetClipboardText)                                                                                            \
    F(SDL_SetCursor)                                                                                                   \
    F(SDL_SetHint)                                                                                                     \
    F(SDL_SetRelativeMouseMode)                                                                                        \
    F(SDL_SetWindowFullscreen)                                                                                         \
    F(SDL_SetWindowPosition)                                                                                           \
    F(SDL_SetWindowSize)                                                                                               \
    F(SDL_ShowCursor)                                                                                                  \
    F(SDL_ShowMessageBox)                                                                                              \
    F(SDL_ShowSimpleMessageBox)                                                                                        \
    F(SDL_WarpMouseInWindow)                                                                                           \
    F(SDL_free)

#define TORVANE_OPENAL_FUNCTIONS(F)                                                                                    \
    F(alBufferData)                                                                                                    \
    F(alDeleteBuffers)                                                                                                 \
    F(alDeleteSources)                                                                                                 \
    F(alDistanceModel)                                                                                                 \
    F(alGenBuffers)                                                                                                    \
    F(alGenSources)                                                                                                    \
    F(alGetError)                                                                                                      \
    F(alGetSourcei)                                                                                                    \
    F(alListener3f)                                                                                                    \
    F(alListenerfv)                                                                                                    \
    F(alSource3f)                                                                                                      \
    F(alSourcePlay)                                                                                                    \
    F(alSourceQueueBuffers)                                                                                            \
    F(alSourceUnqueueBuffers)                                                                                          \
    F(alSourcef)                                                                                                       \
    F(alSourcei)                                                                                                       \
    F(alcCloseDevice)                                                                                                  \
    F(alcCreateContext)                                                                                                \
    F(alcDestroyContext)                                                                                               \
    F(alcLoopbackOpenDeviceSOFT)                                                                                       \
    F(alcMakeContextCurrent)                                                                                           \
    F(alcOpenDevice)                                                                                                   \
    F(alcRenderSamplesSOFT)

#define TORVANE_SNDFILE_FUNCTIONS(F)                                                                                   \
    F(sf_close)                                                                                                        \
    F(sf_open_virtual)                                                                                                 \
    F(sf_readf_float)                                                                                                  \
    F(sf_seek)

#define TORVANE_FREETYPE_FUNCTIONS(F)                                                                                  \
    F(FT_Done_FreeType)                                                                                                \
    F(FT_Init_FreeType)                                                                                                \
    F(FT_Load_Char)                                                                                                    \
    F(FT_MulFix)                                                                                                       \
    F(FT_New_Memory_Face)                                                                                              \
    F(FT_Set_Pixel_Sizes)

// NOLINTNEXTLINE(bugprone-macro-parentheses): `name` is a function's name, not an expression.
#define TORVANE_FUNCTION_POINTER(name) decltype(&::name) name;

// Each pointer has the name of the library's function.
// NOLINTBEGIN(readability-identifier-naming)

struct SdlFunctions {
    TORVANE_SDL_FUNCTIONS(TORVANE_FUNCTION_POINTER)
};

struct OpenAlFunctions {
    TORVANE_OPENAL_FUNCTIONS(TORVANE_FUNCTION_POINTER)
};

struct SndFileFunctions {
    TORVANE_SNDFILE_FUNCTIONS(TORVANE_FUNCTION_POINTER)
};

struct FreeTypeFunctions {
    TORVANE_FREETYPE_FUNCTIONS(TORVANE_FUNCTION_POINTER)
};
// NOLINTEND(readability-identifier-naming)

const SdlFunctions& Sdl();
const OpenAlFunctions& OpenAl();
const SndFileFunctions& SndFile();
const FreeTypeFunctions& FreeType();

} // namespace C4
