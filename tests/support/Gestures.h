#pragma once

#include "tests/support/TestClient.h"

namespace C4::test {

/// What a user does with the mouse and the keyboard, through the input queue. Each gesture runs a frame after each
/// of its steps, so that it has taken effect when the call returns. A fixture inherits it and says what a frame is.
class Gestures {
public:
    void Move(Point point);
    void Press(Point point, int button = kVirtualKeyLeftButton);
    void Release(Point point, int button = kVirtualKeyLeftButton);
    void ClickAt(Point point, int button = kVirtualKeyLeftButton);
    /// Presses, moves and releases: three frames.
    void Drag(Point from, Point to, int button = kVirtualKeyLeftButton);
    void Wheel(Point point, int notches);
    /// Presses the keys in order and releases them in reverse: `Keys({kVirtualKeyControl, 'V'})`.
    void Keys(std::initializer_list<int> virtualKeys);
    void Type(std::string_view text);

protected:
    ~Gestures() = default;

private:
    virtual void RunGestureFrame() = 0;
};

} // namespace C4::test
