#include "tests/support/Gestures.h"

namespace C4::test {

void Gestures::Move(Point point) {
    MoveMouse(point);
    RunGestureFrame();
}

void Gestures::Press(Point point, int button) {
    MoveMouse(point);
    PressKey(button);
    RunGestureFrame();
}

void Gestures::Release(Point point, int button) {
    MoveMouse(point);
    ReleaseKey(button);
    RunGestureFrame();
}

void Gestures::ClickAt(Point point, int button) {
    Click(point, button);
    RunGestureFrame();
}

void Gestures::Drag(Point from, Point to, int button) {
    Press(from, button);
    Move(to);
    Release(to, button);
}

void Gestures::Wheel(Point point, int notches) {
    MoveMouse(point);
    TurnWheel(notches);
    RunGestureFrame();
}

void Gestures::Keys(std::initializer_list<int> virtualKeys) {
    TapKeys(virtualKeys);
    RunGestureFrame();
}

void Gestures::Type(std::string_view text) {
    TypeText(text);
    RunGestureFrame();
}

} // namespace C4::test
