#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/input/InputEvent.h"

struct SDL_Window;

namespace C4 {

class DisplayMgr;
extern DisplayMgr* TheDisplayMgr;

enum class DisplayFlag : unsigned { kFullscreen = 1, kVerticalSync = 2 };

struct DisplayMode {
    int width;
    int height;

    auto operator<=>(const DisplayMode&) const = default;
};

/// Owns the window and its OpenGL context. The display is the picture that is drawn: in full screen it is scaled to the
/// desktop, whose own mode never changes. Without a window, as on a dedicated server, it is only a size.
class DisplayMgr : public Singleton<DisplayMgr> {
public:
    /// Takes its mode from the variables "displayWidth", "displayHeight", "displaySamples", "displayFull" and
    /// "displaySync". Throws a `StartupError` when it is to open a window and cannot.
    explicit DisplayMgr(bool withWindow);
    ~DisplayMgr();

    /// Null when there is none.
    SDL_Window* GetWindow() const { return window_; }

    int GetDisplayWidth() const { return mode_.width; }
    int GetDisplayHeight() const { return mode_.height; }
    int GetDisplaySamples() const { return samples_; }
    Flags<DisplayFlag> GetDisplayFlags() const { return flags_; }
    /// Smallest first; empty without a window.
    const Array<DisplayMode>& GetDisplayModes() const { return modes_; }

    /// Re-creates the graphics manager's device and then tells the display event handlers. Sets no variable.
    void SetDisplayMode(int width, int height, int samples, Flags<DisplayFlag> flags);
    void InstallDisplayEventHandler(DisplayEventHandler& handler);

    /// Where the display lies in the window.
    Rect GetPresentationRect() const;
    Point WindowToDisplay(Point point) const;
    Point DisplayToWindow(Point point) const;
    /// The window's top-left corner, in screen coordinates.
    Point GetWindowPosition() const;
    /// False when there is no window, or it is one that nobody can see.
    bool IsOnDesktop() const;

    /// Shows the frame that the graphics manager has finished.
    void Present();

private:
    DisplayMgr();

    void OpenWindow();
    void StoreMode(int width, int height, int samples, Flags<DisplayFlag> flags);
    void ApplyMode();
    void ListModes();
    Point GetWindowSize() const;

    DisplayMode mode_{};
    int samples_ = 1;
    Flags<DisplayFlag> flags_;
    Array<DisplayMode> modes_;
    List<DisplayEventHandler> handlers_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

} // namespace C4
