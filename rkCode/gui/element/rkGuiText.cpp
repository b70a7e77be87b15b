#include "rkCode/gui/element/rkGuiText.h"

#include "rkCode/gui/rkGuiMath.h"

#include <cmath>

namespace C4 {
namespace {

bool IsBlank(char character) {
    return character == ' ' || character == '\r' || character == '\n';
}

} // namespace

GuiText::GuiText(GuiElementType type, std::string_view text, std::shared_ptr<Font> font)
    : GuiDrawElement(type), text_(text), font_(std::move(font)) {}

void GuiText::Reformat() {
    reformat_ = true;
    Rebuild();
}

void GuiText::SetText(std::string_view text) {
    text_.assign(text);
    Reformat();
}

void GuiText::SetFont(std::shared_ptr<Font> font) {
    if (font != font_) {
        font_ = std::move(font);
        Reformat();
    }
}

void GuiText::SetTextFlags(Flags<GuiTextFlag> flags) {
    flags_ = flags;
    Reformat();
}

void GuiText::EnableAllTags() {
    ignoredTags_ = {};
    Rebuild();
}

void GuiText::SetTextOrigin(Point2D origin) {
    origin_ = origin;
    Rebuild();
}

void GuiText::SetAlignment(GuiAlignment alignment) {
    format_.alignment = alignment;
    Rebuild();
}

void GuiText::SetColor(const ColorRGBA& color) {
    format_.textColor = color;
    SetUnderlineColor(color);
}

void GuiText::SetAlpha(float alpha) {
    format_.textColor.a = format_.underlineColor.a = alpha;
    Rebuild();
}

void GuiText::SetUnderlineColor(const ColorRGBA& color) {
    format_.underlineColor = color;
    Rebuild();
}

void GuiText::SetTextScale(float scale) {
    scale_ = scale;
    Reformat();
}

void GuiText::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    Rebuild();
}

void GuiText::SetElementSize(float width, float height) {
    GuiDrawElement::SetElementSize(width, height);
    Reformat();
}

void GuiText::SetFirstLine(int line) {
    firstLine_ = line;
    Rebuild();
}

void GuiText::SetLineCount(int count) {
    visibleLines_ = count;
    Rebuild();
}

float GuiText::GetLineHeight() const {
    return font_ ? (font_->GetHeight() + font_->GetLeading() + lineSpacing_) * scale_ : 0.0f;
}

std::string_view GuiText::GetLineText(int line) const {
    return std::string_view(text_).substr(GetLineStart(line), GetLineEnd(line) - GetLineStart(line));
}

GuiTextSpan GuiText::NextSpan(std::string_view text) const {
    return flags_.Has(kGuiTextPlain) ? GuiTextSpan{text} : FindNextTag(text);
}

float GuiText::MeasureText(std::string_view text) const {
    if (!font_) {
        return 0.0f;
    }
    GuiTextSpan span = NextSpan(text);
    float width = font_->GetTextWidth(span.text);
    while (span.tag && span.tag.kind != GuiTagKind::kAlignment) {
        span = NextSpan(span.rest);
        width += font_->GetTextWidth(span.text);
    }
    for (; !span.text.empty() && IsBlank(span.text.back()); span.text.remove_suffix(1)) {
        width -= font_->GetGlyph(span.text.back()).width + font_->GetCharacterSpacing();
    }
    return width * scale_;
}

float GuiText::GetLineOffset(GuiAlignment alignment, std::string_view text) const {
    if (alignment == GuiAlignment::kLeft) {
        return 0.0f;
    }
    const float room = GetWidth() - MeasureText(text);
    return alignment == GuiAlignment::kCenter ? std::floor(room * 0.5f) : room;
}

size_t GuiText::BreakLine(std::string_view text) const {
    const float fullWidth = DivideOrZero(GetWidth(), scale_);
    GuiTextSpan span = NextSpan(text);
    TextFit fit = font_->GetBrokenTextLengthFitWidth(span.text, fullWidth, true);
    size_t length = fit.length;
    while (span.tag && !fit.broken && fit.length == std::ssize(span.text)) {
        const float room =
            span.tag.kind == GuiTagKind::kAlignment ? fullWidth : fit.remainingWidth - font_->GetCharacterSpacing();
        span = NextSpan(span.rest);
        fit = font_->GetBrokenTextLengthFitWidth(span.text, room, false);
        length += GuiTag::kLength + fit.length;
    }
    return length;
}

void GuiText::BreakLines() {
    if (!std::exchange(reformat_, false)) {
        return;
    }
    lineEnds_.clear();
    size_t end = 0;
    do {
        // When not even a word fits, the whole rest is the line.
        const size_t length = font_ ? BreakLine(std::string_view(text_).substr(end)) : 0;
        end = length > 0 ? end + length : text_.size();
        lineEnds_.push_back(static_cast<int>(end));
    } while (end < text_.size());
}

void GuiText::Build() {
    if (underlines_) {
        underlines_->Clear();
    }
    if (!font_) {
        return;
    }
    GetMesh().GetMaterial().texture = font_->GetTexture();

    GuiTextFormatter formatter(format_, ignoredTags_);
    if (!flags_.Has(kGuiTextWrap)) {
        BuildSpan(text_, origin_, formatter);
        return;
    }
    BreakLines();
    const int first = std::max(firstLine_, 0);
    const int count = std::min(GetLineCount() - first, GetVisibleLineCount());
    for (int row = 0; row < count; ++row) {
        BuildSpan(GetLineText(first + row), origin_ + Vector2D(0.0f, static_cast<float>(row) * GetLineHeight()),
                  formatter);
    }
}

void GuiText::BuildSpan(std::string_view text, Point2D start, GuiTextFormatter& formatter) {
    const TextFormatState& state = formatter.GetState();
    Point2D pen(start.x + GetLineOffset(state.alignment, text), start.y);
    while (!text.empty()) {
        const GuiTextSpan span = NextSpan(text);
        for (char character : span.text) {
            BuildCharacter(character, pen, state);
        }
        text = span.rest;

        const GuiAlignment alignment = state.alignment;
        formatter.ApplyTag(span.tag);
        if (state.alignment != alignment) {
            pen.x = start.x + GetLineOffset(state.alignment, text);
        }
    }
}

void GuiText::BuildCharacter(char character, Point2D& pen, const TextFormatState& state) {
    const Glyph& glyph = font_->GetGlyph(character);
    const float advance = (glyph.width + font_->GetCharacterSpacing()) * scale_;
    if (static_cast<unsigned char>(character) > ' ') {
        AddClipped(GetMesh(), GuiRect{0.0f, 0.0f, glyph.width * scale_, font_->GetHeight() * scale_}.Moved(pen),
                   state.textColor,
                   {glyph.texcoordMin.x, glyph.texcoordMin.y, glyph.texcoordMax.x, glyph.texcoordMax.y});
    }
    if (state.underlineDepth > 0) {
        if (!underlines_) {
            underlines_ = std::make_unique<GuiMesh>(&GetWorldTransform());
        }
        const float top = (glyph.topOffset + state.underlineOffset) * scale_;
        AddClipped(*underlines_, GuiRect{0.0f, top, advance, top + state.underlineThickness}.Moved(pen),
                   state.underlineColor, {});
    }
    pen.x += advance;
}

void GuiText::AddClipped(GuiMesh& mesh, GuiRect area, const ColorRGBA& color, GuiRect region) const {
    if (flags_.Has(kGuiTextClip)) {
        const float left = std::max(area.left, 0.0f);
        const float right = std::min(area.right, GetWidth());
        if (left >= right) {
            return;
        }
        const float sPerPixel = (region.right - region.left) / (area.right - area.left);
        region.left += (left - area.left) * sPerPixel;
        region.right -= (area.right - right) * sPerPixel;
        area.left = left;
        area.right = right;
    }
    mesh.AddQuad(area, color, region);
}

void GuiText::Render(RenderList& list) {
    if (underlines_) {
        underlines_->Render(list);
    }
    GuiDrawElement::Render(list);
}

} // namespace C4
