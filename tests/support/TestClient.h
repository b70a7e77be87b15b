#pragma once

#include "platform/engine/input/InputMgr.h"
#include "platform/engine/render/Image.h"

#include <iosfwd>

// The hands, eyes and ears of a test, for an engine that runs in this process. Input is queued as a device's would be,
// and arrives in the next frame. Pictures need `TestEngine::MakeClient`.

namespace C4 {

void PrintTo(const Pixel& pixel, std::ostream* stream);

namespace test {

/// These take virtual-key codes, so mouse buttons too.
void PressKey(int virtualKey);
void ReleaseKey(int virtualKey);
/// Presses the keys in order and releases them in reverse: `TapKeys({kVirtualKeyControl, 'V'})`.
void TapKeys(std::initializer_list<int> virtualKeys);
void TapKey(int virtualKey);
/// Strikes a key for each character.
void TypeText(std::string_view text);

void MoveMouse(Point point);
/// Moves there first.
void Click(Point point, int button = kVirtualKeyLeftButton);
/// Up is positive.
void TurnWheel(int notches);

/// The frame last drawn, top row first.
Image CaptureFrame();
/// Whether no channel differs by more than `tolerance`.
bool IsNear(const Pixel& a, const Pixel& b, int tolerance = 2);
/// How many pixels of `area` are near `color`.
int CountPixels(const Image& image, const Rect& area, const Pixel& color, int tolerance = 2);

/// The bytes of a PNG file: for a texture, or to look at a frame.
String EncodePng(const Image& image);
String MakePng(int width, int height, const Pixel& color);

/// The bytes of a mono WAV file with a tone whose amplitude is 0.5.
String MakeWav(Milliseconds duration);

struct Loudness {
    float left = 0.0f;
    float right = 0.0f;
};

/// Mixes that much more sound, and returns the root mean square of each side. It needs the variable "soundDevice" to
/// be "loopback".
Loudness Listen(Milliseconds duration);

} // namespace test
} // namespace C4
