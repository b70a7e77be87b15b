#pragma once

#include "platform/engine/interface/Element.h"
#include "platform/engine/render/Font.h"

namespace C4 {

/// A box with one line of text to type in. Ctrl+C and Ctrl+X take all of the text; Ctrl+V pastes.
class EditableTextElement : public Element {
public:
    /// Whether a character may be typed.
    using KeyFilter = bool (*)(int keyCode);
    static bool NumberKeyFilter(int keyCode);
    static bool FloatNumberKeyFilter(int keyCode);

    EditableTextElement(Vector2D size, size_t maxLength, std::shared_ptr<Font> font);

    const String& GetText() const { return text_; }
    /// Cuts the text to the maximum length, and puts the caret behind it.
    void SetText(std::string_view text);
    void SetKeyFilter(KeyFilter filter) { filter_ = filter; }

    void HandleMouseEvent(EventType type, Point2D point) override;
    bool HandleKeyboardEvent(const KeyboardEvent& event) override;
    bool IsFocusable() const override { return true; }

private:
    bool TakesMouseAt(Point2D point) const override;
    void Draw(Canvas& canvas, Point2D origin) override;

    bool HandleKey(int keyCode);
    bool HandleCommand(int letter);
    void Insert(int keyCode);
    void ScrollToCaret();
    std::string_view GetShownText() const;

    std::shared_ptr<Font> font_;
    String text_;
    size_t maxLength_;
    size_t caret_ = 0;
    size_t firstShown_ = 0;
    KeyFilter filter_ = nullptr;
};

} // namespace C4
