#include "platform/os/WindowServices.h"

#include "platform/engine/input/InputMgr.h"
#include "platform/engine/render/DisplayMgr.h"
#include "platform/os/DeviceLibraries.h"
#include "platform/os/Latin1.h"

#include <cstdio>
#include <memory>

namespace C4::os {
namespace {

// Linux desktops have no common setting for these.
constexpr Milliseconds kCaretBlinkTime = 530;
constexpr Milliseconds kDoubleClickTime = 500;

} // namespace

bool IsKeyDown(int virtualKey) {
    return TheInputMgr->IsKeyDown(virtualKey);
}

Point ClientToScreen(Point point) {
    return point + TheDisplayMgr->GetWindowPosition();
}

Point GetCursorPos() {
    return ClientToScreen(TheInputMgr->GetGameCursorPosition());
}

void SetCursorPos(Point position) {
    TheInputMgr->SetCursorPosition(position - TheDisplayMgr->GetWindowPosition());
}

Milliseconds GetCaretBlinkTime() {
    return kCaretBlinkTime;
}

Milliseconds GetDoubleClickTime() {
    return kDoubleClickTime;
}

String GetClipboardText() {
    if (!TheDisplayMgr->GetWindow()) {
        return {};
    }
    const std::unique_ptr<char, decltype(&SDL_free)> text(Sdl().SDL_GetClipboardText(), Sdl().SDL_free);
    return text ? Utf8ToLatin1(text.get()) : String();
}

void SetClipboardText(std::string_view text) {
    if (TheDisplayMgr->GetWindow()) {
        Sdl().SDL_SetClipboardText(Latin1ToUtf8(text).c_str());
    }
}

void ShowMessageBox(std::string_view caption, std::string_view text) {
    const String title = Latin1ToUtf8(caption);
    const String message = Latin1ToUtf8(text);
    if (!TheDisplayMgr->IsOnDesktop() ||
        Sdl().SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), nullptr) != 0) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    }
}

ErrorChoice AskAbortRetryIgnore(std::string_view caption, std::string_view text) {
    const String title = Latin1ToUtf8(caption);
    const String message = Latin1ToUtf8(text);
    const SDL_MessageBoxButtonData buttons[] = {{0, static_cast<int>(ErrorChoice::kAbort), "Abort"},
                                                {0, static_cast<int>(ErrorChoice::kRetry), "Retry"},
                                                {0, static_cast<int>(ErrorChoice::kIgnore), "Ignore"}};
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_ERROR, nullptr, title.c_str(), message.c_str(),
                                 std::size(buttons),   buttons, nullptr};
    int button = 0;
    if (!TheDisplayMgr->IsOnDesktop() || Sdl().SDL_ShowMessageBox(&box, &button) != 0) {
        return ErrorChoice::kRetry;
    }
    return button < 0 ? ErrorChoice::kAbort : static_cast<ErrorChoice>(button);
}

} // namespace C4::os
