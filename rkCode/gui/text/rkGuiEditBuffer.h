#pragma once

#include "platform/engine/base/Types.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace C4 {

/// The text, caret and selection of an edit box, and the editing rules that need no font.
///
/// The selection is the range between the anchor and the caret. Both always lie within the text; every index passed
/// in is clamped to it.
class GuiEditBuffer {
public:
    /// A negative maximum counts as 0.
    explicit GuiEditBuffer(int maxLength) : maxLength_(std::max(maxLength, 0)) {}

    const String& GetText() const { return text_; }
    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsFull() const { return GetLength() >= maxLength_; }

    int GetCaret() const { return caret_; }
    bool HasSelection() const { return anchor_ != caret_; }
    int GetSelectionStart() const { return std::min(anchor_, caret_); }
    int GetSelectionEnd() const { return std::max(anchor_, caret_); }
    std::string_view GetSelectedText() const;

    /// Keeps as much of the text as the maximum allows, and what is left of the selection.
    void SetText(std::string_view text);
    /// Inserts at the caret, unless the buffer is full.
    void Insert(char character);
    void DeleteSelection();
    /// Backspace and Delete: the selection if there is one, else one character.
    void DeleteBackward();
    void DeleteForward();

    /// Drops the selection.
    void SetCaret(int index);
    /// Moves the caret and leaves the anchor behind.
    void ExtendTo(int index);
    /// Takes the ends in either order; the caret goes to the later one.
    void SetSelection(int start, int end);
    /// The caret goes to the start.
    void SelectAll();
    void SelectWordAt(int index);
    /// Grows the selection to reach the index, as a click with Shift does. False if it reaches it already.
    bool GrowSelectionTo(int index);

    /// The arrow keys; `extend` is Shift.
    void MoveCaretLeft(bool extend);
    void MoveCaretRight(bool extend);
    /// `target` is the caret's place in the neighbouring line, if there is such a line.
    void MoveCaretUp(std::optional<int> target, bool extend);
    void MoveCaretDown(std::optional<int> target, bool extend);

private:
    int Clamp(int index) const { return std::clamp(index, 0, GetLength()); }
    void Select(int anchor, int caret);

    String text_;
    int maxLength_;
    int anchor_ = 0;
    int caret_ = 0;
};

} // namespace C4
