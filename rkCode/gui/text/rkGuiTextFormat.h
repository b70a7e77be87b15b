#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Types.h"

#include <string_view>

namespace C4 {

enum class GuiAlignment { kLeft, kCenter, kRight };

/// What the tags in a text change as it is drawn.
struct TextFormatState {
    /// Takes over everything but the alignment.
    void Copy(const TextFormatState& other);

    GuiAlignment alignment = GuiAlignment::kLeft;
    ColorRGBA textColor{0.0f, 0.0f, 0.0f, 1.0f};
    ColorRGBA underlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float underlineOffset = 1.0f;
    float underlineThickness = 1.0f;
    int underlineDepth = 0; ///< The text is underlined while this is above 0.
};

/// A tag is four characters in square brackets, in either case.
enum class GuiTagKind {
    kColor = 1,     ///< [#RGB], a hexadecimal digit each.
    kUnderline = 2, ///< [+UND], [-UND]
    kAlignment = 4, ///< [LEFT], [CENT], [RGHT]
    kState = 8,     ///< [INIT], [SAVE], [RSTR]
};

struct GuiTag {
    static constexpr size_t kLength = 6;

    Type code = 0; ///< In capitals; 0 for no tag.
    GuiTagKind kind{};

    explicit operator bool() const { return code != 0; }
};

/// A text, cut at its first tag.
struct GuiTextSpan {
    std::string_view text; ///< Before the tag.
    GuiTag tag;
    std::string_view rest; ///< After it.
};

/// Brackets around anything that is not a known tag are ordinary text.
GuiTextSpan FindNextTag(std::string_view text);

/// The format at one place in a text.
class GuiTextFormatter {
public:
    GuiTextFormatter(const TextFormatState& initial, Flags<GuiTagKind> ignored)
        : initial_(initial), state_(initial), saved_(initial), ignored_(ignored) {}

    const TextFormatState& GetState() const { return state_; }
    void ApplyTag(GuiTag tag);

private:
    TextFormatState initial_;
    TextFormatState state_;
    TextFormatState saved_;
    Flags<GuiTagKind> ignored_;
};

/// 0 for a character that is no hexadecimal digit.
int HexDigitValue(char character);

} // namespace C4
