#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/base/container/List.h"
#include "platform/engine/render/Rect.h"

#include <functional>
#include <utility>

namespace C4 {

enum class EventType {
    kMouseDown = 1,
    kMouseUp = 2,
    kRightMouseDown = 3,
    kRightMouseUp = 4,
    kMiddleMouseDown = 5,
    kMiddleMouseUp = 6,
    kMouseMoved = 7, ///< At most one in a frame.
    kMouseWheel = 8,
    kKeyDown = 9, ///< Repeats while the key is held.
    kKeyUp = 10,
    kKeyCommand = 11, ///< Ctrl with a letter; the key code is the capital letter.
    kDisplayChange = 12,
};

/// The key code of a keyboard event is the Latin-1 character that the key types, or one of these.
constexpr int kKeyHome = 1;
constexpr int kKeyEnd = 4;
constexpr int kKeyBackspace = 8;
constexpr int kKeyTab = 9;
constexpr int kKeyPageUp = 11;
constexpr int kKeyPageDown = 12;
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeyLeft = 28;
constexpr int kKeyRight = 29;
constexpr int kKeyUp = 30;
constexpr int kKeyDown = 31;
constexpr int kKeyDelete = 127;

enum class KeyModifier : unsigned { kShift = 1, kControl = 2, kAlt = 4 };

struct KeyboardEvent {
    EventType type;
    int keyCode;
    Flags<KeyModifier> modifiers;

    bool IsKeyDown(int code) const { return type == EventType::kKeyDown && keyCode == code; }
};

struct MouseEvent {
    EventType type;
    /// In display pixels, and outside the display while a drag is. For the wheel, y is its notches, up being positive.
    Point point;
};

struct DisplayEvent {
    EventType type;
};

/// Once installed with its manager, a handler gets every event until it is destroyed. It cannot consume an event.
template <typename Event>
struct EventHandler : ListElement<EventHandler<Event>> {
    explicit EventHandler(std::function<void(const Event&)> function) : handle(std::move(function)) {}

    std::function<void(const Event&)> handle;
};

using KeyboardEventHandler = EventHandler<KeyboardEvent>;
using MouseEventHandler = EventHandler<MouseEvent>;
using DisplayEventHandler = EventHandler<DisplayEvent>;

} // namespace C4
