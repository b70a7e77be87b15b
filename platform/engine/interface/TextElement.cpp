#include "platform/engine/interface/TextElement.h"

#include "platform/engine/interface/Canvas.h"

#include <algorithm>

namespace C4 {

Array<std::string_view> WrapText(const Font& font, std::string_view text, float width) {
    Array<std::string_view> lines;
    do {
        int length = font.GetBrokenTextLengthFitWidth(text, width, true).length;
        if (length == 0) {
            length = std::max(font.GetTextLengthFitWidth(text, width), 1);
        }
        lines.push_back(text.substr(0, length));
        text.remove_prefix(lines.back().size());
    } while (!text.empty());
    return lines;
}

TextElement::TextElement(std::string_view text, std::shared_ptr<Font> font)
    : text_(text), font_(std::move(font)), lines_{text_} {}

void TextElement::SplitLines() {
    if (font_) {
        lines_ = WrapText(*font_, text_, GetElementSize().x);
    }
}

void TextElement::Draw(Canvas& canvas, Point2D origin) {
    if (!font_) {
        return;
    }
    const float height = GetElementSize().y;
    float y = 0.0f;
    for (const std::string_view line : lines_) {
        if (height > 0.0f && y + font_->GetHeight() > height) {
            break;
        }
        canvas.DrawText(origin + Vector2D(0.0f, y), line, *font_, GetTextColor());
        y += font_->GetHeight();
    }
}

} // namespace C4
