#include "rkCode/gui/text/rkGuiTextFormat.h"

namespace C4 {
namespace {

constexpr size_t kCodeLength = 4;
constexpr float kColorDigitStep = 0.0625f;

char ToUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char CodeCharacter(Type code, int index) {
    return static_cast<char>(code >> (24 - 8 * index));
}

/// The tag that the text, which starts with a bracket, starts with.
GuiTag ParseTag(std::string_view text) {
    if (text.size() < GuiTag::kLength || text[GuiTag::kLength - 1] != ']') {
        return {};
    }
    Type code = 0;
    for (char character : text.substr(1, kCodeLength)) {
        if (character == '[') {
            return {};
        }
        code = code << 8 | static_cast<uint8_t>(ToUpper(character));
    }
    switch (code) {
    case FourCC("+UND"):
    case FourCC("-UND"):
        return {code, GuiTagKind::kUnderline};
    case FourCC("LEFT"):
    case FourCC("CENT"):
    case FourCC("RGHT"):
        return {code, GuiTagKind::kAlignment};
    case FourCC("INIT"):
    case FourCC("SAVE"):
    case FourCC("RSTR"):
        return {code, GuiTagKind::kState};
    default:
        return CodeCharacter(code, 0) == '#' ? GuiTag{code, GuiTagKind::kColor} : GuiTag{};
    }
}

void ApplyColorTag(Type code, TextFormatState& state) {
    for (int channel = 0; channel < 3; ++channel) {
        const float value = static_cast<float>(HexDigitValue(CodeCharacter(code, channel + 1))) * kColorDigitStep;
        state.textColor[channel] = state.underlineColor[channel] = value;
    }
}

} // namespace

int HexDigitValue(char character) {
    const size_t value = std::string_view("0123456789ABCDEF").find(ToUpper(character));
    return value == std::string_view::npos ? 0 : static_cast<int>(value);
}

void TextFormatState::Copy(const TextFormatState& other) {
    const GuiAlignment kept = alignment;
    *this = other;
    alignment = kept;
}

GuiTextSpan FindNextTag(std::string_view text) {
    for (size_t at = text.find('['); at != std::string_view::npos; at = text.find('[', at + 1)) {
        if (const GuiTag tag = ParseTag(text.substr(at))) {
            return {text.substr(0, at), tag, text.substr(at + GuiTag::kLength)};
        }
    }
    return {text};
}

void GuiTextFormatter::ApplyTag(GuiTag tag) {
    if (!tag || ignored_.Has(tag.kind)) {
        return;
    }
    switch (tag.code) {
    case FourCC("+UND"):
        ++state_.underlineDepth;
        break;
    case FourCC("-UND"):
        --state_.underlineDepth;
        break;
    case FourCC("LEFT"):
        state_.alignment = GuiAlignment::kLeft;
        break;
    case FourCC("CENT"):
        state_.alignment = GuiAlignment::kCenter;
        break;
    case FourCC("RGHT"):
        state_.alignment = GuiAlignment::kRight;
        break;
    case FourCC("INIT"):
        state_.Copy(initial_);
        break;
    case FourCC("SAVE"):
        saved_.Copy(state_);
        break;
    case FourCC("RSTR"):
        state_.Copy(saved_);
        break;
    default:
        ApplyColorTag(tag.code, state_);
    }
}

} // namespace C4
