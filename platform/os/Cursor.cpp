#include "platform/os/Cursor.h"

#include <SDL.h>

namespace C4::os {

Cursor::~Cursor() {
    SetShape(CursorShape::kArrow);
}

void Cursor::SetShape(CursorShape shape) {
    shape_ = shape;
    SDL_FreeCursor(cursor_); // This brings the arrow back.
    cursor_ = shape == CursorShape::kCross ? SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR) : nullptr;
    if (cursor_) {
        SDL_SetCursor(cursor_);
    }
}

} // namespace C4::os
