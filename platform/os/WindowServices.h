#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/render/Rect.h"
#include "platform/os/VirtualKey.h"

#include <string_view>

/// What the desktop does for the engine's window. All of it may be called on a dedicated server, which has none.
namespace C4::os {

/// Whether a key or mouse button is down; false for a code that names none. A tap shorter than a frame counts as down
/// for that frame.
bool IsKeyDown(int virtualKey);

/// From display pixels to screen coordinates.
Point ClientToScreen(Point point);
/// In screen coordinates.
Point GetCursorPos();
/// A cursor that is set in every frame is captured: it cannot leave the window, and its movement is still measured
/// where the system forbids moving the pointer. While one of the engine's windows needs the pointer, it is free, and
/// `GetCursorPos` reports no movement.
void SetCursorPos(Point position);

Milliseconds GetCaretBlinkTime();
Milliseconds GetDoubleClickTime();

/// Latin-1, with '?' for other characters; empty when the clipboard holds no text.
String GetClipboardText();
void SetClipboardText(std::string_view text);

/// Blocks until the user closes the box. Where nobody could, writes to the standard error stream and returns at once.
void ShowMessageBox(std::string_view caption, std::string_view text);

enum class ErrorChoice { kAbort, kRetry, kIgnore };

/// A message box with those three buttons; closing it aborts. Where nobody could answer, the answer is to retry.
ErrorChoice AskAbortRetryIgnore(std::string_view caption, std::string_view text);

} // namespace C4::os
