#pragma once

#include "platform/engine/base/Types.h"

// Other programs, and this one's standing among them. Nothing here passes through a command interpreter.

namespace C4::os {

/// The program that opens a document or URL with whatever the desktop has for it.
constexpr std::string_view kDesktopOpener = "xdg-open";

/// Starts the program that the first argument names, and does not wait for it. False when it cannot start.
bool StartProcess(const Array<String>& arguments);

/// Hands a file or URL to the desktop opener.
bool OpenDocument(std::string_view name);

/// Asks for more of the processor. A refusal, which most users get, changes nothing.
void RaiseProcessPriority();

} // namespace C4::os
