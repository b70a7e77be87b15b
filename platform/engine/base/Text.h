#pragma once

#include "platform/engine/base/Types.h"

#include <optional>

namespace C4::Text {

/// The first `maxLength` characters of `text`.
String CopyText(std::string_view text, size_t maxLength);

/// The decimal number that `text` starts with, held within 32 bits; 0 when it starts with none.
int32_t StringToInteger(std::string_view text);

/// The finite number that `text` starts with; 0 when it starts with none.
float StringToFloat(std::string_view text);

/// The value of a text that is one decimal number and nothing else.
std::optional<int64_t> ParseInteger(std::string_view text);

String IntegerToString(int64_t value);

/// The shortest text that reads back as `value`, at most 15 characters: "0.5", "2.0", "1e+20".
String FloatToString(float value);

/// The characters of a four-character code.
String TypeToString(Type type);

/// The length of a file name without its extension.
size_t GetResourceNameLength(std::string_view name);

std::string_view Trim(std::string_view text);

/// The pieces between the separators, empty ones too. They point into `text`.
Array<std::string_view> Split(std::string_view text, char separator);

String ToLower(std::string_view text);

/// Replaces &, < and >, so that the text is no markup.
String EscapeHtml(std::string_view text);

} // namespace C4::Text
