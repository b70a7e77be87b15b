#include "platform/engine/input/SystemInput.h"

#include "platform/engine/render/DisplayMgr.h"
#include "platform/os/DeviceLibraries.h"
#include "platform/os/Latin1.h"

namespace C4 {
namespace {

/// Keys that follow each other both in SDL's numbering and in the virtual one.
struct KeyRange {
    int first;
    int virtualKey;
    int count = 1;
};

constexpr KeyRange kScancodes[] = {
    {SDL_SCANCODE_A, 'A', 26},
    {SDL_SCANCODE_1, '1', 9},
    {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_F1, kVirtualKeyF1, 12},
    {SDL_SCANCODE_KP_1, kVirtualKeyKeypad0 + 1, 9},
    {SDL_SCANCODE_KP_0, kVirtualKeyKeypad0},
    {SDL_SCANCODE_KP_MULTIPLY, kVirtualKeyMultiply},
    {SDL_SCANCODE_KP_PLUS, kVirtualKeyAdd},
    {SDL_SCANCODE_KP_MINUS, kVirtualKeySubtract},
    {SDL_SCANCODE_KP_PERIOD, kVirtualKeyDecimal},
    {SDL_SCANCODE_KP_DIVIDE, kVirtualKeyDivide},
    {SDL_SCANCODE_KP_ENTER, kVirtualKeyEnter},
    {SDL_SCANCODE_RETURN, kVirtualKeyEnter},
    {SDL_SCANCODE_BACKSPACE, kVirtualKeyBackspace},
    {SDL_SCANCODE_TAB, kVirtualKeyTab},
    {SDL_SCANCODE_PAUSE, kVirtualKeyPause},
    {SDL_SCANCODE_CAPSLOCK, kVirtualKeyCapsLock},
    {SDL_SCANCODE_ESCAPE, kVirtualKeyEscape},
    {SDL_SCANCODE_SPACE, kVirtualKeySpace},
    {SDL_SCANCODE_PAGEUP, kVirtualKeyPageUp},
    {SDL_SCANCODE_PAGEDOWN, kVirtualKeyPageDown},
    {SDL_SCANCODE_END, kVirtualKeyEnd},
    {SDL_SCANCODE_HOME, kVirtualKeyHome},
    {SDL_SCANCODE_LEFT, kVirtualKeyLeft},
    {SDL_SCANCODE_UP, kVirtualKeyUp},
    {SDL_SCANCODE_RIGHT, kVirtualKeyRight},
    {SDL_SCANCODE_DOWN, kVirtualKeyDown},
    {SDL_SCANCODE_PRINTSCREEN, kVirtualKeyPrintScreen},
    {SDL_SCANCODE_INSERT, kVirtualKeyInsert},
    {SDL_SCANCODE_DELETE, kVirtualKeyDelete},
    {SDL_SCANCODE_LGUI, kVirtualKeyLeftSystem},
    {SDL_SCANCODE_RGUI, kVirtualKeyRightSystem},
    {SDL_SCANCODE_APPLICATION, kVirtualKeyMenu},
    {SDL_SCANCODE_NUMLOCKCLEAR, kVirtualKeyNumLock},
    {SDL_SCANCODE_SCROLLLOCK, kVirtualKeyScrollLock},
    {SDL_SCANCODE_LSHIFT, kVirtualKeyLeftShift},
    {SDL_SCANCODE_RSHIFT, kVirtualKeyRightShift},
    {SDL_SCANCODE_LCTRL, kVirtualKeyLeftControl},
    {SDL_SCANCODE_RCTRL, kVirtualKeyRightControl},
    {SDL_SCANCODE_LALT, kVirtualKeyLeftAlt},
    {SDL_SCANCODE_RALT, kVirtualKeyRightAlt},
    {SDL_SCANCODE_SEMICOLON, kVirtualKeySemicolon},
    {SDL_SCANCODE_EQUALS, kVirtualKeyEquals},
    {SDL_SCANCODE_COMMA, kVirtualKeyComma},
    {SDL_SCANCODE_MINUS, kVirtualKeyMinus},
    {SDL_SCANCODE_PERIOD, kVirtualKeyPeriod},
    {SDL_SCANCODE_SLASH, kVirtualKeySlash},
    {SDL_SCANCODE_GRAVE, kVirtualKeyGrave},
    {SDL_SCANCODE_LEFTBRACKET, kVirtualKeyLeftBracket},
    {SDL_SCANCODE_BACKSLASH, kVirtualKeyBackslash},
    {SDL_SCANCODE_RIGHTBRACKET, kVirtualKeyRightBracket},
    {SDL_SCANCODE_APOSTROPHE, kVirtualKeyApostrophe},
    {SDL_SCANCODE_NONUSBACKSLASH, kVirtualKeyIsoBackslash},
};

constexpr KeyRange kButtons[] = {
    {SDL_BUTTON_LEFT, kVirtualKeyLeftButton},
    {SDL_BUTTON_RIGHT, kVirtualKeyRightButton},
    {SDL_BUTTON_MIDDLE, kVirtualKeyMiddleButton},
    {SDL_BUTTON_X1, kVirtualKeyExtraButton1, 2},
};

/// 0 for a key without a virtual code.
int FindVirtualKey(std::span<const KeyRange> ranges, int code) {
    for (const KeyRange& range : ranges) {
        if (code >= range.first && code < range.first + range.count) {
            return range.virtualKey + code - range.first;
        }
    }
    return 0;
}

/// Letters go by what the layout prints on them, all other keys by their place.
int ToVirtualKey(const SDL_Keysym& key) {
    return key.sym >= SDLK_a && key.sym <= SDLK_z ? 'A' + key.sym - SDLK_a : FindVirtualKey(kScancodes, key.scancode);
}

void TranslateWindowEvent(const SDL_WindowEvent& event, Array<RawInput>& queue) {
    if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        queue.push_back(raw::Focus{event.event == SDL_WINDOWEVENT_FOCUS_GAINED});
    }
}

} // namespace

void SystemInput::Poll(Array<RawInput>& queue) const {
    SDL_Event event;
    while (Sdl().SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            queue.push_back(raw::Key{ToVirtualKey(event.key.keysym), event.type == SDL_KEYDOWN});
            break;
        case SDL_TEXTINPUT:
            for (const char character : os::Utf8ToLatin1(event.text.text)) {
                queue.push_back(raw::Character{static_cast<unsigned char>(character)});
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            queue.push_back(raw::Key{FindVirtualKey(kButtons, event.button.button), event.type == SDL_MOUSEBUTTONDOWN});
            break;
        case SDL_MOUSEMOTION:
            if (captured_) {
                queue.push_back(raw::MoveBy{{event.motion.xrel, event.motion.yrel}});
            } else {
                queue.push_back(raw::MoveTo{TheDisplayMgr->WindowToDisplay({event.motion.x, event.motion.y})});
            }
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.y != 0) {
                queue.push_back(raw::Wheel{event.wheel.y});
            }
            break;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window, queue);
            break;
        case SDL_QUIT:
            queue.push_back(raw::CloseWindow{});
            break;
        default:
            break;
        }
    }
}

void SystemInput::SetCaptured(bool captured, Point position) {
    if (captured == captured_) {
        return;
    }
    captured_ = captured;
    Sdl().SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
    if (!captured && Sdl().SDL_GetKeyboardFocus()) {
        const Point target = TheDisplayMgr->DisplayToWindow(position);
        Sdl().SDL_WarpMouseInWindow(TheDisplayMgr->GetWindow(), target.x, target.y);
    }
}

void SystemInput::ShowPointer(bool shown) {
    if (shown != shown_) {
        shown_ = shown;
        Sdl().SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    }
}

} // namespace C4
