#pragma once

#include "platform/engine/base/Types.h"

namespace C4 {

/// Appends the bytes that `text` encodes to `output`. Every character outside the alphabet is skipped, '=' too.
void Base64Decode(std::string_view text, String& output);

} // namespace C4
