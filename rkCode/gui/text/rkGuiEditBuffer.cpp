#include "rkCode/gui/text/rkGuiEditBuffer.h"

namespace C4 {
namespace {

bool IsWordCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

} // namespace

std::string_view GuiEditBuffer::GetSelectedText() const {
    return std::string_view(text_).substr(GetSelectionStart(), GetSelectionEnd() - GetSelectionStart());
}

void GuiEditBuffer::SetText(std::string_view text) {
    text_.assign(text.substr(0, maxLength_));
    SetSelection(anchor_, caret_);
}

void GuiEditBuffer::Insert(char character) {
    if (!IsFull()) {
        text_.insert(caret_, 1, character);
        SetCaret(caret_ + 1);
    }
}

void GuiEditBuffer::DeleteSelection() {
    const int start = GetSelectionStart();
    text_.erase(start, GetSelectionEnd() - start);
    SetCaret(start);
}

void GuiEditBuffer::DeleteBackward() {
    if (!HasSelection()) {
        ExtendTo(caret_ - 1);
    }
    DeleteSelection();
}

void GuiEditBuffer::DeleteForward() {
    if (!HasSelection()) {
        ExtendTo(caret_ + 1);
    }
    DeleteSelection();
}

void GuiEditBuffer::Select(int anchor, int caret) {
    anchor_ = Clamp(anchor);
    caret_ = Clamp(caret);
}

void GuiEditBuffer::SetCaret(int index) {
    Select(index, index);
}

void GuiEditBuffer::ExtendTo(int index) {
    Select(anchor_, index);
}

void GuiEditBuffer::SetSelection(int start, int end) {
    Select(std::min(start, end), std::max(start, end));
}

void GuiEditBuffer::SelectAll() {
    Select(GetLength(), 0);
}

void GuiEditBuffer::SelectWordAt(int index) {
    int start = Clamp(index);
    int end = start;
    while (start > 0 && IsWordCharacter(text_[start - 1])) {
        --start;
    }
    while (end < GetLength() && IsWordCharacter(text_[end])) {
        ++end;
    }
    Select(start, end);
}

bool GuiEditBuffer::GrowSelectionTo(int index) {
    if (index < GetSelectionStart()) {
        Select(GetSelectionEnd(), index);
        return true;
    }
    if (index > GetSelectionEnd()) {
        Select(GetSelectionStart(), index);
        return true;
    }
    return false;
}

void GuiEditBuffer::MoveCaretLeft(bool extend) {
    if (extend) {
        ExtendTo(caret_ - 1);
    } else {
        SetCaret(HasSelection() ? GetSelectionStart() : caret_ - 1);
    }
}

void GuiEditBuffer::MoveCaretRight(bool extend) {
    if (extend) {
        ExtendTo(caret_ + 1);
    } else {
        SetCaret(HasSelection() ? GetSelectionEnd() : caret_ + 1);
    }
}

void GuiEditBuffer::MoveCaretUp(std::optional<int> target, bool extend) {
    if (!extend) {
        SetCaret(HasSelection() ? GetSelectionStart() : target.value_or(0));
    } else if (target) {
        // A shrinking selection stops at its anchor.
        ExtendTo(caret_ > anchor_ ? std::max(*target, anchor_) : *target);
    } else if (HasSelection()) {
        Select(GetSelectionEnd(), 0);
    }
}

void GuiEditBuffer::MoveCaretDown(std::optional<int> target, bool extend) {
    if (!extend) {
        SetCaret(HasSelection() ? GetSelectionEnd() : target.value_or(GetLength()));
    } else if (target) {
        ExtendTo(caret_ < anchor_ ? std::min(*target, anchor_) : *target);
    } else if (HasSelection()) {
        Select(GetSelectionStart(), GetLength());
    }
}

} // namespace C4
