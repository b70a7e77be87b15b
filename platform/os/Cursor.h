#pragma once

struct SDL_Cursor;

namespace C4::os {

enum class CursorShape { kArrow, kCross };

/// The shape of the system's pointer over the engine's window, until this object dies.
class Cursor {
public:
    Cursor() = default;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
    ~Cursor();

    CursorShape GetShape() const { return shape_; }
    void SetShape(CursorShape shape);

private:
    CursorShape shape_ = CursorShape::kArrow;
    SDL_Cursor* cursor_ = nullptr; ///< Null for the arrow, and where there is no desktop.
};

} // namespace C4::os
