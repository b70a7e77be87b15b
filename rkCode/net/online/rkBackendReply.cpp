#include "rkCode/net/online/rkBackendReply.h"

#include "platform/engine/base/Text.h"
#include "rkCode/base/rkBase64.h"

#include <tinyxml.h>

namespace C4 {

namespace {

/// The parser recurses once for each level of nesting. Counting start tags bounds that without guessing which end
/// tags it would honour; this many fit the stack, and are more than the items that an answer has room for.
constexpr size_t kMaxStartTags = 6500;

/// The parser steps over a multi-byte character without looking for the end of the text in it.
constexpr size_t kEndPadding = 4;

size_t CountStartTags(std::string_view text) {
    size_t count = 0;
    for (size_t index = 1; index < text.size(); ++index) {
        count += text[index - 1] == '<' && text[index] != '/' && text[index] != '!';
    }
    return count;
}

std::optional<BackendReply::Value> ParseValue(std::string_view format, std::string_view text) {
    if (format == "STRING") {
        return String(text);
    }
    if (format == "INT") {
        return Text::StringToInteger(text);
    }
    if (format == "FLOAT") {
        return Text::StringToFloat(text);
    }
    if (format == "BOOL") {
        return text == "true";
    }
    if (format == "ENCODED") {
        String decoded;
        Base64Decode(text, decoded);
        return decoded;
    }
    return std::nullopt;
}

} // namespace

std::optional<BackendReply> BackendReply::Parse(std::string_view text) {
    if (CountStartTags(text) > kMaxStartTags) {
        return std::nullopt;
    }
    TiXmlDocument document;
    document.Parse(String(text).append(kEndPadding, '\0').c_str());
    const TiXmlElement* root = document.RootElement();
    if (document.Error() || !root || std::string_view(root->Value()) != "Response") {
        return std::nullopt;
    }
    const char* type = root->Attribute("Type");
    const char* status = root->Attribute("Status");
    if (!type || !status) {
        return std::nullopt;
    }
    BackendReply reply{type, status};
    for (const TiXmlElement* item = root->FirstChildElement(); item; item = item->NextSiblingElement()) {
        const char* format = item->Attribute("Format");
        if (std::optional<Value> value =
                format && item->GetText() ? ParseValue(format, item->GetText()) : std::nullopt) {
            reply.items.emplace_back(item->Value(), std::move(*value));
        }
    }
    return reply;
}

} // namespace C4
