#pragma once

#include "platform/engine/render/Font.h"
#include "rkCode/gui/element/rkGuiDrawElement.h"
#include "rkCode/gui/text/rkGuiTextFormat.h"

namespace C4 {

enum class GuiTextFlag {
    kGuiTextPlain = 1, ///< Tags are ordinary text.
    kGuiTextWrap = 2,  ///< Broken into lines at the element's width.
    kGuiTextClip = 4,  ///< Cut off at x = 0 and at the element's width.
};
using enum GuiTextFlag;

/// A Latin-1 text with format tags (see `GuiTagKind`), black at first. Without a font it draws nothing and measures 0.
class GuiText : public GuiDrawElement {
public:
    explicit GuiText(std::string_view text = {}, std::shared_ptr<Font> font = nullptr)
        : GuiText(GuiElementType::kText, text, std::move(font)) {}

    const String& GetText() const { return text_; }
    /// The text may be a part of the element's own.
    virtual void SetText(std::string_view text);

    const std::shared_ptr<Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);

    Flags<GuiTextFlag> GetTextFlags() const { return flags_; }
    void SetTextFlags(Flags<GuiTextFlag> flags);
    /// Lets the alignment tags take effect; until then they are merely left out.
    void EnableAllTags();

    /// The top-left corner of the first line.
    Point2D GetTextOrigin() const { return origin_; }
    void SetTextOrigin(Point2D origin);
    GuiAlignment GetAlignment() const { return format_.alignment; }
    void SetAlignment(GuiAlignment alignment);
    /// Of the text and its underlines.
    void SetColor(const ColorRGBA& color);
    void SetAlpha(float alpha);
    void SetUnderlineColor(const ColorRGBA& color);
    void SetTextScale(float scale);
    /// Added to the height of wrapped lines.
    void SetLineSpacing(float spacing);
    void SetElementSize(float width, float height) override;

    /// The part of a wrapped text that is drawn. A count of 0 stands for all lines.
    int GetFirstLine() const { return firstLine_; }
    void SetFirstLine(int line);
    void SetLineCount(int count);

    /// Brings the line table up to date.
    void BreakLines();
    /// As of the last `BreakLines`, which drawing a wrapped text also does.
    int GetLineCount() const { return static_cast<int>(lineEnds_.size()); }
    int GetLineStart(int line) const { return line > 0 ? lineEnds_[line - 1] : 0; }
    int GetLineEnd(int line) const { return lineEnds_[line]; }

    float GetTextWidth() const { return MeasureText(text_); }
    /// Up to the first alignment tag, and without blanks at the end.
    float MeasureText(std::string_view text) const;

    void Render(RenderList& list) override;

protected:
    GuiText(GuiElementType type, std::string_view text, std::shared_ptr<Font> font);

    float GetFontHeight() const { return font_ ? font_->GetHeight() : 0.0f; }
    float GetLineHeight() const;
    std::string_view GetLineText(int line) const;
    /// How many lines there is room for.
    int GetVisibleLineCount() const { return visibleLines_ != 0 ? visibleLines_ : GetLineCount(); }

    void Build() override;

private:
    void Reformat();
    GuiTextSpan NextSpan(std::string_view text) const;
    float GetLineOffset(GuiAlignment alignment, std::string_view text) const;
    size_t BreakLine(std::string_view text) const;
    void BuildSpan(std::string_view text, Point2D start, GuiTextFormatter& formatter);
    void BuildCharacter(char character, Point2D& pen, const TextFormatState& state);
    void AddClipped(GuiMesh& mesh, GuiRect area, const ColorRGBA& color, GuiRect region) const;

    String text_;
    std::shared_ptr<Font> font_;
    Flags<GuiTextFlag> flags_;
    Flags<GuiTagKind> ignoredTags_ = GuiTagKind::kAlignment;
    TextFormatState format_;
    Point2D origin_{};
    float scale_ = 1.0f;
    float lineSpacing_ = 0.0f;
    int firstLine_ = 0;
    int visibleLines_ = 0;
    bool reformat_ = true;
    Array<int> lineEnds_;
    std::unique_ptr<GuiMesh> underlines_; ///< Made when first needed.
};

} // namespace C4
