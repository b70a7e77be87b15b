#pragma once

#include "platform/engine/interface/Element.h"
#include "platform/engine/render/Font.h"

namespace C4 {

/// The lines of `text` wrapped at `width`: at least one, and together all of it. A word that is too wide is cut.
Array<std::string_view> WrapText(const Font& font, std::string_view text, float width);

/// A label. Without a font it draws nothing.
class TextElement : public Element {
public:
    TextElement(std::string_view text, std::shared_ptr<Font> font);

    const String& GetText() const { return text_; }
    /// Wraps the text at the element's width. If the element has a height, only the lines that fit are drawn.
    void SplitLines();

private:
    void Draw(Canvas& canvas, Point2D origin) override;

    const String text_;
    std::shared_ptr<Font> font_;
    Array<std::string_view> lines_;
};

} // namespace C4
