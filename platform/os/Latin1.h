#pragma once

#include "platform/engine/base/Types.h"

#include <string_view>

/// The engine's fonts and key codes are Latin-1, one byte for each character; the desktop speaks UTF-8.
namespace C4::os {

/// Characters that Latin-1 lacks become '?'.
String Utf8ToLatin1(std::string_view text);
String Latin1ToUtf8(std::string_view text);

} // namespace C4::os
