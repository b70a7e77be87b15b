#include "platform/engine/render/DisplayMgr.h"

#include "platform/engine/Engine.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/render/GraphicsMgr.h"
#include "platform/os/DeviceLibraries.h"

#include <algorithm>

namespace C4 {

DisplayMgr* TheDisplayMgr = nullptr;

namespace {

constexpr const char* kWindowTitle = "Torvane";
constexpr DisplayMode kDefaultMode{1280, 720};
constexpr int kMinSize = 64;
constexpr int kMaxSize = 8192;

/// Offered where they fit the desktop, besides the monitor's own modes.
constexpr DisplayMode kCommonModes[] = {{640, 480},  {800, 600},  {1024, 768},  {1280, 720}, {1280, 800},
                                        {1366, 768}, {1600, 900}, {1920, 1080}, {2560, 1440}};

int InitInteger(std::string_view name, int value) {
    return TheEngine->InitVariable(name, std::to_string(value))->GetIntegerValue();
}

bool IsOffscreenDriver() {
    return std::string_view(Sdl().SDL_GetCurrentVideoDriver()) == "offscreen";
}

[[noreturn]] void FailToOpen(std::string_view reason) {
    throw StartupError("Cannot open a window (" + String(reason) + "). For a dedicated server, use --set dedicated=1.");
}

} // namespace

DisplayMgr::DisplayMgr() : Singleton(TheDisplayMgr) {
    const int width = InitInteger("displayWidth", kDefaultMode.width);
    const int height = InitInteger("displayHeight", kDefaultMode.height);
    const int samples = InitInteger("displaySamples", 1);
    Flags<DisplayFlag> flags;
    flags.Set(DisplayFlag::kFullscreen, InitInteger("displayFull", 0) != 0);
    flags.Set(DisplayFlag::kVerticalSync, InitInteger("displaySync", 1) != 0);
    StoreMode(width, height, samples, flags);
}

// Delegating makes the destructor run when opening throws.
DisplayMgr::DisplayMgr(bool withWindow) : DisplayMgr() {
    if (withWindow) {
        OpenWindow();
    }
}

DisplayMgr::~DisplayMgr() {
    if (context_) {
        Sdl().SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        Sdl().SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        Sdl().SDL_Quit();
    }
}

void DisplayMgr::OpenWindow() {
    Sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Sdl().SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    videoStarted_ = true;
    if (Sdl().SDL_Init(SDL_INIT_VIDEO) != 0) {
        FailToOpen(Sdl().SDL_GetError());
    }
    // SDL falls back on the offscreen driver by itself, which would leave a player with a game that never shows.
    if (IsOffscreenDriver() && !Sdl().SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        FailToOpen("there is no display");
    }

    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    Sdl().SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0); // the graphics manager's frame buffer has its own
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        Sdl().SDL_GL_SetAttribute(channel, 8);
    }
    window_ = Sdl().SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, mode_.width,
                                     mode_.height, SDL_WINDOW_OPENGL);
    context_ = window_ ? Sdl().SDL_GL_CreateContext(window_) : nullptr;
    if (!context_) {
        FailToOpen(Sdl().SDL_GetError());
    }
    ApplyMode();
    ListModes();
}

void DisplayMgr::StoreMode(int width, int height, int samples, Flags<DisplayFlag> flags) {
    const bool usable = std::min(width, height) >= kMinSize && std::max(width, height) <= kMaxSize;
    mode_ = usable ? DisplayMode{width, height} : kDefaultMode;
    samples_ = std::max(samples, 0);
    flags_ = flags;
}

void DisplayMgr::ApplyMode() {
    if (!IsOnDesktop()) {
        return;
    }
    const bool fullscreen = flags_.Has(DisplayFlag::kFullscreen);
    const bool switches = fullscreen != ((Sdl().SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0);
    const int monitor = Sdl().SDL_GetWindowDisplayIndex(window_);
    SDL_DisplayMode size{.w = mode_.width, .h = mode_.height};
    if (fullscreen) {
        Sdl().SDL_GetDesktopDisplayMode(monitor,
                                        &size); // Without a window manager nobody else would enlarge the window.
    }
    if (switches || GetWindowSize() != Point(size.w, size.h)) {
        const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(monitor));
        Sdl().SDL_SetWindowFullscreen(window_, 0);
        Sdl().SDL_SetWindowSize(window_, size.w, size.h);
        Sdl().SDL_SetWindowPosition(window_, centred, centred);
        Sdl().SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    Sdl().SDL_GL_SetSwapInterval(flags_.Has(DisplayFlag::kVerticalSync) ? 1 : 0);
}

void DisplayMgr::ListModes() {
    const int monitor = Sdl().SDL_GetWindowDisplayIndex(window_);
    SDL_DisplayMode found{};
    const bool bounded = IsOnDesktop() && Sdl().SDL_GetDesktopDisplayMode(monitor, &found) == 0;

    modes_ = {mode_};
    std::ranges::copy_if(kCommonModes, std::back_inserter(modes_), [&](const DisplayMode& mode) {
        return !bounded || (mode.width <= found.w && mode.height <= found.h);
    });
    for (int index = 0; Sdl().SDL_GetDisplayMode(monitor, index, &found) == 0; ++index) {
        if (found.w >= kCommonModes[0].width && found.h >= kCommonModes[0].height) {
            modes_.push_back({found.w, found.h});
        }
    }
    std::ranges::sort(modes_);
    modes_.erase(std::unique(modes_.begin(), modes_.end()), modes_.end());
}

void DisplayMgr::SetDisplayMode(int width, int height, int samples, Flags<DisplayFlag> flags) {
    StoreMode(width, height, samples, flags);
    ApplyMode();
    TheGraphicsMgr->Recreate();
    for (DisplayEventHandler& handler : handlers_) {
        handler.handle({EventType::kDisplayChange});
    }
}

void DisplayMgr::InstallDisplayEventHandler(DisplayEventHandler& handler) {
    handlers_.Append(&handler);
}

Point DisplayMgr::GetWindowSize() const {
    Point size(mode_.width, mode_.height);
    if (IsOnDesktop()) {
        Sdl().SDL_GetWindowSize(window_, &size.x, &size.y);
    }
    return size;
}

Rect DisplayMgr::GetPresentationRect() const {
    const Point window = GetWindowSize();
    const Point size = glm::max(
        glm::min(window, Point(window.y * mode_.width / mode_.height, window.x * mode_.height / mode_.width)), 1);
    const Point corner = (window - size) / 2;
    return {corner.x, corner.y, corner.x + size.x, corner.y + size.y};
}

Point DisplayMgr::WindowToDisplay(Point point) const {
    const Rect rect = GetPresentationRect();
    return (point - Point(rect.left, rect.top)) * Point(mode_.width, mode_.height) / Point(rect.Width(), rect.Height());
}

Point DisplayMgr::DisplayToWindow(Point point) const {
    const Rect rect = GetPresentationRect();
    return point * Point(rect.Width(), rect.Height()) / Point(mode_.width, mode_.height) + Point(rect.left, rect.top);
}

Point DisplayMgr::GetWindowPosition() const {
    Point position(0, 0);
    if (IsOnDesktop()) {
        Sdl().SDL_GetWindowPosition(window_, &position.x, &position.y);
    }
    return position;
}

bool DisplayMgr::IsOnDesktop() const {
    return window_ && !IsOffscreenDriver();
}

void DisplayMgr::Present() {
    Sdl().SDL_GL_SwapWindow(window_);
}

} // namespace C4
