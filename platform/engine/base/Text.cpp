#include "platform/engine/base/Text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace C4::Text {

namespace {

constexpr size_t kMaxFloatLength = 15;

std::string_view SkipToNumber(std::string_view text) {
    text = Trim(text);
    return text.substr(text.starts_with('+') ? 1 : 0);
}

} // namespace

String CopyText(std::string_view text, size_t maxLength) {
    return String(text.substr(0, maxLength));
}

int32_t StringToInteger(std::string_view text) {
    using Limits = std::numeric_limits<int32_t>;
    text = SkipToNumber(text);
    int32_t value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range) {
        return text.starts_with('-') ? Limits::min() : Limits::max();
    }
    return value;
}

float StringToFloat(std::string_view text) {
    text = SkipToNumber(text);
    float value = 0.0f;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return std::isfinite(value) ? value : 0.0f;
}

std::optional<int64_t> ParseInteger(std::string_view text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

String IntegerToString(int64_t value) {
    return std::to_string(value);
}

String FloatToString(float value) {
    char buffer[kMaxFloatLength];
    String text(buffer, std::to_chars(buffer, buffer + kMaxFloatLength, value).ptr);
    if (text.find_first_not_of("-0123456789") == String::npos) {
        text += ".0";
    }
    return CopyText(text, kMaxFloatLength);
}

String TypeToString(Type type) {
    String text;
    for (; type != 0; type >>= 8) {
        text.insert(text.begin(), static_cast<char>(type));
    }
    return text;
}

size_t GetResourceNameLength(std::string_view name) {
    const size_t last = name.find_last_of("./\\");
    return last != std::string_view::npos && name[last] == '.' ? last : name.size();
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

Array<std::string_view> Split(std::string_view text, char separator) {
    Array<std::string_view> pieces;
    for (size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

String ToLower(std::string_view text) {
    String lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char character) { return std::tolower(character); });
    return lower;
}

String EscapeHtml(std::string_view text) {
    String escaped;
    for (char character : text) {
        switch (character) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += character;
        }
    }
    return escaped;
}

} // namespace C4::Text
