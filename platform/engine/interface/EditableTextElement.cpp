#include "platform/engine/interface/EditableTextElement.h"

#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/interface/Canvas.h"
#include "platform/engine/interface/InterfaceMgr.h"
#include "platform/os/WindowServices.h"

#include <algorithm>

namespace C4 {
namespace {

constexpr float kMargin = 3.0f; // Of the box, around the element.

} // namespace

bool EditableTextElement::NumberKeyFilter(int keyCode) {
    return keyCode >= '0' && keyCode <= '9';
}

bool EditableTextElement::FloatNumberKeyFilter(int keyCode) {
    return NumberKeyFilter(keyCode) || keyCode == '-' || keyCode == '.' || keyCode == 'e' || keyCode == 'E';
}

EditableTextElement::EditableTextElement(Vector2D size, size_t maxLength, std::shared_ptr<Font> font)
    : Element(size), font_(std::move(font)), maxLength_(maxLength) {}

void EditableTextElement::SetText(std::string_view text) {
    text_ = text.substr(0, maxLength_);
    caret_ = text_.size();
    firstShown_ = 0;
}

bool EditableTextElement::TakesMouseAt(Point2D point) const {
    return point == glm::clamp(point, Vector2D(-kMargin), GetElementSize() + kMargin);
}

void EditableTextElement::HandleMouseEvent(EventType /*type*/, Point2D point) {
    if (font_) {
        const float rounding = font_->GetGlyph('0').width / 2.0f;
        ScrollToCaret();
        caret_ = firstShown_ + font_->GetTextLengthFitWidth(GetShownText(), point.x + rounding);
    }
}

bool EditableTextElement::HandleKeyboardEvent(const KeyboardEvent& event) {
    return (event.type == EventType::kKeyDown && HandleKey(event.keyCode)) ||
           (event.type == EventType::kKeyCommand && HandleCommand(event.keyCode));
}

bool EditableTextElement::HandleKey(int keyCode) {
    switch (keyCode) {
    case kKeyHome:
        caret_ = 0;
        return true;
    case kKeyEnd:
        caret_ = text_.size();
        return true;
    case kKeyLeft:
        caret_ -= caret_ > 0 ? 1 : 0;
        return true;
    case kKeyRight:
        caret_ = std::min(caret_ + 1, text_.size());
        return true;
    case kKeyBackspace:
        if (caret_ > 0) {
            text_.erase(--caret_, 1);
        }
        return true;
    case kKeyDelete:
        text_.erase(caret_, 1);
        return true;
    default:
        Insert(keyCode);
        return keyCode >= ' ';
    }
}

bool EditableTextElement::HandleCommand(int letter) {
    switch (letter) {
    case 'C':
        os::SetClipboardText(text_);
        return true;
    case 'X':
        os::SetClipboardText(text_);
        SetText("");
        return true;
    case 'V':
        for (const unsigned char character : os::GetClipboardText()) {
            Insert(character);
        }
        return true;
    default:
        return false;
    }
}

void EditableTextElement::Insert(int keyCode) {
    if (keyCode >= ' ' && text_.size() < maxLength_ && (!filter_ || filter_(keyCode))) {
        text_.insert(caret_++, 1, static_cast<char>(keyCode));
    }
}

void EditableTextElement::ScrollToCaret() {
    firstShown_ = std::min(firstShown_, caret_);
    while (firstShown_ + GetShownText().size() < caret_) {
        ++firstShown_;
    }
}

std::string_view EditableTextElement::GetShownText() const {
    const std::string_view rest = std::string_view(text_).substr(firstShown_);
    return rest.substr(0, font_->GetTextLengthFitWidth(rest, GetElementSize().x));
}

void EditableTextElement::Draw(Canvas& canvas, Point2D origin) {
    const Window* active = TheInterfaceMgr->GetActiveWindow();
    const bool focused = active && active->GetFocusElement() == this && IsEnabled();
    canvas.Box(origin - kMargin, GetElementSize() + 2.0f * kMargin, palette::kField,
               focused ? palette::kAccent : palette::kOutline);
    if (!font_) {
        return;
    }
    ScrollToCaret();
    const std::string_view shown = GetShownText();
    canvas.DrawText(origin, shown, *font_, GetTextColor());
    if (focused && TheTimeMgr->GetAbsoluteTime() / os::GetCaretBlinkTime() % 2 == 0) {
        const float x = font_->GetTextWidth(shown.substr(0, caret_ - firstShown_));
        canvas.Fill(origin + Vector2D(x, 0.0f), {1.0f, font_->GetHeight()}, palette::kText);
    }
}

} // namespace C4
