#include "platform/engine/base/variable/Assignment.h"

#include "platform/engine/base/Text.h"

namespace C4 {

namespace {

// Each escaped character, and below it the letter that follows its backslash.
constexpr std::string_view kEscapedCharacters = "\"\\\n\r";
constexpr std::string_view kEscapeLetters = "\"\\nr";

constexpr std::string_view kWordEnds = " \t\r\n\"";

char Unescape(char letter) {
    const size_t index = kEscapeLetters.find(letter);
    return index == std::string_view::npos ? letter : kEscapedCharacters[index];
}

std::optional<String> TakeQuotedText(std::string_view& rest) {
    String text;
    for (size_t index = 1; index < rest.size(); ++index) {
        if (rest[index] == '"') {
            rest.remove_prefix(index + 1);
            return text;
        }
        const bool escape = rest[index] == '\\' && index + 1 < rest.size();
        text += escape ? Unescape(rest[++index]) : rest[index];
    }
    return std::nullopt;
}

std::optional<String> TakeToken(std::string_view& rest) {
    rest = Text::Trim(rest);
    if (rest.empty()) {
        return std::nullopt;
    }
    if (rest.starts_with('"')) {
        return TakeQuotedText(rest);
    }
    String word(rest.substr(0, rest.find_first_of(kWordEnds)));
    rest.remove_prefix(word.size());
    return word;
}

String Quote(std::string_view text) {
    String quoted = "\"";
    for (char character : text) {
        if (const size_t index = kEscapedCharacters.find(character); index != std::string_view::npos) {
            quoted += {'\\', kEscapeLetters[index]};
        } else {
            quoted += character;
        }
    }
    return quoted + '"';
}

} // namespace

std::optional<Assignment> Assignment::Parse(std::string_view command) {
    if (TakeToken(command) != "set") {
        return std::nullopt;
    }
    std::optional<String> name = TakeToken(command);
    std::optional<String> value = TakeToken(command);
    if (!name || !value || !Text::Trim(command).empty()) {
        return std::nullopt;
    }
    return Assignment{std::move(*name), std::move(*value)};
}

String Assignment::ToCommand() const {
    const bool isWord = !name.empty() && name.find_first_of(kWordEnds) == String::npos;
    return "set " + (isWord ? name : Quote(name)) + ' ' + Quote(value);
}

} // namespace C4
