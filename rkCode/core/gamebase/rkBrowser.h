#pragma once

#include "platform/os/Registry.h"

namespace C4 {

/// The program that the registry names for http links; empty when its name is too long to be one.
String FindBrowserCommand(const os::Registry& registry);

/// Shows `url` in the user's browser. A server may have supplied it, so it is never an option, part of a command
/// line, or a file for the desktop to open.
bool OpenUrlInBrowser(std::string_view url);

} // namespace C4
