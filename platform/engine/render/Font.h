#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/render/Texture.h"

#include <array>
#include <memory>
#include <string_view>

namespace C4 {

/// A character's cell: as wide as the pen advances, and as high as the font.
struct Glyph {
    float width = 0.0f;
    float topOffset = 0.0f; ///< From the top of the cell down to the line that the glyph stands on.
    Vector2D texcoordMin{}; ///< Of the cell's top-left corner.
    Vector2D texcoordMax{};
};

/// How much of a text fits on a line.
struct TextFit {
    int length = 0;              ///< In characters.
    float remainingWidth = 0.0f; ///< What those characters leave of the line.
    bool broken = false;         ///< The line ends after them.
};

/// A typeface at one size, with a glyph for each Latin-1 character. All measures are pixels.
///
/// The font "font/Gui" is the resource font/Gui.font, with the lines `face = DejaVuSans.ttf`, `size = 11` and, if
/// wanted, `spacing = 1`. The face is a resource in the folder font/, or else one of the system's DejaVu files.
class Font {
public:
    /// Null, and reported, when the font is missing or corrupt.
    static std::shared_ptr<Font> Get(std::string_view name);

    float GetHeight() const { return height_; }
    /// From the top of a line down to the base line.
    float GetBaseline() const { return baseline_; }
    /// The gap between two lines.
    float GetLeading() const { return leading_; }
    /// The gap behind each character; the widths of texts include it.
    float GetCharacterSpacing() const { return spacing_; }
    const Glyph& GetGlyph(char character) const { return glyphs_[static_cast<unsigned char>(character)]; }
    /// White glyphs, with their coverage as alpha.
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }

    float GetTextWidth(std::string_view text) const;
    /// The number of leading characters that are together no wider than `width`.
    int GetTextLengthFitWidth(std::string_view text, float width) const;
    /// Like GetTextLengthFitWidth, but ends at a line feed or between words; when not even the first word fits, the
    /// length is 0. The line feed, or the blanks at the break, belong to the line. At the start of a line, leading
    /// blanks are an indent: they count as part of the first word.
    TextFit GetBrokenTextLengthFitWidth(std::string_view text, float width, bool lineStart) const;

private:
    static std::shared_ptr<Font> Load(std::string_view name);

    float height_ = 0.0f;
    float baseline_ = 0.0f;
    float leading_ = 0.0f;
    float spacing_ = 0.0f;
    std::array<Glyph, 256> glyphs_;
    std::shared_ptr<Texture> texture_;
};

} // namespace C4
