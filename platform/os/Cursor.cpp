#include "platform/os/Cursor.h"

#include "platform/os/DeviceLibraries.h"

namespace C4::os {

Cursor::~Cursor() {
    SetShape(CursorShape::kArrow);
}

void Cursor::SetShape(CursorShape shape) {
    shape_ = shape;
    Sdl().SDL_FreeCursor(cursor_); // This brings the arrow back.
    cursor_ = shape == CursorShape::kCross ? Sdl().SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR) : nullptr;
    if (cursor_) {
        Sdl().SDL_SetCursor(cursor_);
    }
}

} // namespace C4::os
