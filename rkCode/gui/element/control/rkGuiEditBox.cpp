#include "rkCode/gui/element/control/rkGuiEditBox.h"

#include "platform/engine/base/TimeMgr.h"
#include "rkCode/gui/rkGuiInterfaceMgr.h"
#include "rkCode/gui/rkGuiMath.h"

namespace C4 {
namespace {

constexpr Milliseconds kAutoScrollInterval = 32;
constexpr float kAutoScrollStep = 6.0f; ///< Of a single line.
constexpr int kLastCharacter = 255;

Milliseconds GetBlinkTime() {
    return TheGuiInterfaceMgr ? TheGuiInterfaceMgr->GetCaretBlinkTime() : 0;
}

} // namespace

bool GuiEditBox::FloatNumberKeyFilter(int code) {
    return (code >= '0' && code <= '9') || code == '-' || code == '.' || code == 'e' || code == 'E';
}

GuiEditBox::GuiEditBox(std::shared_ptr<Font> font, float width, float height, int maxLength)
    : GuiText(GuiElementType::kEditBox, {}, std::move(font)), buffer_(maxLength) {
    GuiText::SetElementSize(width, height);
    GuiText::SetElementState(kGuiElementFocusable);
    SetLineCount(1);
    SetEditFlags({});
    SetCaretColor(kGuiBlack);
}

void GuiEditBox::SetEditFlags(Flags<GuiEditFlag> flags) {
    editFlags_ = flags;
    SetTextFlags({kGuiTextPlain, IsMultiLine() ? kGuiTextWrap : kGuiTextClip});
    SetTextOrigin({});
    SetStateFlag(kGuiElementWheel, IsMultiLine());
}

void GuiEditBox::SetMargin(float margin) {
    margin_ = margin;
    Rebuild();
}

void GuiEditBox::SetBorderColor(const ColorRGBA& color) {
    borderColor_ = color;
    Rebuild();
}

void GuiEditBox::SetBackgroundColor(const ColorRGBA& color) {
    backgroundColor_ = color;
    Rebuild();
}

void GuiEditBox::SetHiliteColor(const ColorRGBA& color) {
    hiliteColor_ = color;
    Rebuild();
}

void GuiEditBox::SetText(std::string_view text) {
    const bool selected = buffer_.HasSelection();
    buffer_.SetText(text);
    if (editFlags_.Has(EditFlagSelectOnSet) && HasState(kGuiElementFocused)) {
        buffer_.SelectAll();
    }
    if (buffer_.HasSelection() != selected) {
        // A selection that the shorter text ends shows the caret at once, as any other way of ending it does.
        RestartBlink();
    }
    ShowChanges();
}

void GuiEditBox::SetSelection(int start, int end) {
    buffer_.SetSelection(start, end);
    RestartBlink();
    Rebuild();
}

void GuiEditBox::SelectAll() {
    buffer_.SelectAll();
    Rebuild();
}

void GuiEditBox::ShowChanges() {
    if (GetText() != buffer_.GetText()) {
        GuiText::SetText(buffer_.GetText());
    }
    Rebuild();
}

void GuiEditBox::RestartBlink() {
    caretOn_ = !buffer_.HasSelection();
    blinkCountdown_ = GetBlinkTime();
}

void GuiEditBox::Activate() {
    GuiText::Activate();
    if (HasState(kGuiElementFocused)) {
        RestartBlink();
    }
}

void GuiEditBox::Deactivate() {
    GuiText::Deactivate();
    caretOn_ = false;
}

void GuiEditBox::SetElementState(GuiState state) {
    if (state.Has(kGuiElementFocused) && !HasState(kGuiElementFocused)) {
        buffer_.SelectAll();
        RestartBlink();
    } else if (!state.Has(kGuiElementFocused) && HasState(kGuiElementFocused)) {
        // Losing the focus ends the selection and leaves the caret showing, without blinking.
        buffer_.SetCaret(buffer_.GetCaret());
        caretOn_ = true;
    }
    GuiText::SetElementState(state);
}

void GuiEditBox::FocusTask() {
    if (buffer_.HasSelection() || dragging_) {
        return;
    }
    blinkCountdown_ -= TheTimeMgr->GetDeltaTime();
    if (blinkCountdown_ < 0) {
        caretOn_ = !caretOn_;
        blinkCountdown_ = GetBlinkTime();
    }
}

// Between indices and positions

int GuiEditBox::GetLineOfIndex(int index) const {
    int line = 0;
    while (line < GetLineCount() - 1 && GetLineEnd(line) <= index) {
        ++line;
    }
    return line;
}

float GuiEditBox::GetWidthBetween(int start, int end) const {
    return GetFont()->GetTextWidth(std::string_view(GetText()).substr(start, end - start));
}

int GuiEditBox::CountCharactersBefore(std::string_view text, float x) const {
    // Half a space of slack makes a point choose the nearer side of a character.
    return GetFont()->GetTextLengthFitWidth(text, x + GetFont()->GetGlyph(' ').width * 0.5f);
}

int GuiEditBox::GetIndexAtPosition(Point2D point) {
    if (!IsMultiLine()) {
        return CountCharactersBefore(GetText(), point.x - GetTextOrigin().x);
    }
    BreakLines();
    const int row = TruncateToRange(DivideOrZero(point.y, GetLineHeight()), GetVisibleLineCount() - 1);
    const int line = std::max(GetFirstLine(), 0) + row;
    if (line >= GetLineCount()) {
        return buffer_.GetLength();
    }
    return GetLineStart(line) + CountCharactersBefore(GetLineText(line), point.x);
}

std::optional<int> GuiEditBox::FindVerticalTarget(int direction) {
    BreakLines();
    const int line = GetLineOfIndex(buffer_.GetCaret());
    const int target = line + direction;
    if (target < 0 || target >= GetLineCount()) {
        return std::nullopt;
    }
    if (!rememberedColumn_) {
        rememberedColumn_ = GetWidthBetween(GetLineStart(line), buffer_.GetCaret());
    }
    std::string_view text = GetLineText(target);
    if (text.ends_with(' ') || text.ends_with('\n')) {
        text.remove_suffix(1); // Behind the break, the caret would stand on the next line.
    }
    return GetLineStart(target) + CountCharactersBefore(text, *rememberedColumn_);
}

// The keyboard

bool GuiEditBox::HandleKeyboardEvent(const KeyboardEvent& event) {
    if (event.type == EventType::kKeyDown) {
        return IsReadOnly() || HandleKey(event.keyCode, event.modifiers.Has(KeyModifier::kShift));
    }
    if (event.type != EventType::kKeyCommand || !TheGuiInterfaceMgr) {
        return false;
    }
    if (event.keyCode == 'C' || event.keyCode == 'X') {
        Copy(event.keyCode == 'X' && !IsReadOnly());
        return true;
    }
    if (event.keyCode == 'V' && !IsReadOnly()) {
        Paste();
        return true;
    }
    return false;
}

bool GuiEditBox::HandleKey(int keyCode, bool shift) {
    const bool moved = MoveCaret(keyCode, shift);
    if (!moved && !EditText(keyCode)) {
        return false;
    }
    if (keyCode != kKeyUp && keyCode != kKeyDown) {
        rememberedColumn_.reset();
    }
    FinishInput(!moved && !buffer_.HasSelection());
    return true;
}

bool GuiEditBox::MoveCaret(int keyCode, bool shift) {
    switch (keyCode) {
    case kKeyLeft:
        buffer_.MoveCaretLeft(shift);
        return true;
    case kKeyRight:
        buffer_.MoveCaretRight(shift);
        return true;
    case kKeyUp:
        if (IsMultiLine()) {
            buffer_.MoveCaretUp(FindVerticalTarget(-1), shift);
        }
        return true;
    case kKeyDown:
        if (IsMultiLine()) {
            buffer_.MoveCaretDown(FindVerticalTarget(1), shift);
        }
        return true;
    default:
        return false;
    }
}

bool GuiEditBox::EditText(int keyCode) {
    if (keyCode == kKeyBackspace) {
        buffer_.DeleteBackward();
    } else if (keyCode == kKeyDelete) {
        buffer_.DeleteForward();
    } else if (keyCode == kKeyHome) {
        buffer_.SetCaret(0);
    } else if (keyCode == kKeyEnd) {
        buffer_.SetCaret(buffer_.GetLength());
    } else if (keyCode >= ' ' && keyCode <= kLastCharacter) {
        InsertCharacter(static_cast<char>(keyCode));
    } else {
        return false;
    }
    return true;
}

void GuiEditBox::InsertCharacter(char character) {
    if (keyFilter_ && !keyFilter_(static_cast<unsigned char>(character))) {
        return;
    }
    buffer_.DeleteSelection();
    const bool mayGrow = editFlags_.Has({EditFlagMultiLine, EditFlagOverflow});
    if (GetFont() && (mayGrow || GetFont()->GetTextWidth(buffer_.GetText() + character) <= GetWidth())) {
        buffer_.Insert(character);
    }
}

void GuiEditBox::Copy(bool cut) {
    const bool selected = buffer_.HasSelection();
    if (selected) {
        TheGuiInterfaceMgr->SetClipboard(buffer_.GetSelectedText());
    }
    if (cut) {
        buffer_.DeleteSelection();
    }
    rememberedColumn_.reset();
    FinishInput(cut && selected);
}

void GuiEditBox::Paste() {
    const String& text = TheGuiInterfaceMgr->GetClipboard();
    if (text.empty()) {
        return;
    }
    buffer_.DeleteSelection();
    for (char character : text) {
        InsertCharacter(character);
    }
    rememberedColumn_.reset();
    FinishInput(true);
}

void GuiEditBox::FinishInput(bool trigger) {
    scrollRequested_ = true;
    RestartBlink();
    ShowChanges();
    if (trigger) {
        Trigger();
    }
}

// The mouse

void GuiEditBox::HandleMouseEvent(EventType type, GuiPart, Point2D point) {
    if (type == EventType::kMouseDown && GetFont()) {
        HandlePress(point);
    } else if (type == EventType::kMouseMoved && dragging_) {
        DragSelectTo(point);
    } else if (type == EventType::kMouseWheel && IsMultiLine()) {
        ScrollLines(-static_cast<int>(point.y));
    } else if (IsMouseRelease(type)) {
        dragging_ = false;
        rememberedColumn_.reset();
        blinkCountdown_ = GetBlinkTime();
    }
}

void GuiEditBox::HandlePress(Point2D point) {
    const int index = GetIndexAtPosition(point);
    const bool shift = GuiInterfaceMgr::ShiftKeyDown();
    const bool doubleClick = TheGuiInterfaceMgr && TheGuiInterfaceMgr->IsDoubleClick();
    if (shift) {
        dragging_ = buffer_.GrowSelectionTo(index) || !buffer_.HasSelection();
    } else if (doubleClick && !buffer_.HasSelection()) {
        buffer_.SelectWordAt(index);
    } else {
        buffer_.SetCaret(index);
        dragging_ = true;
    }
    autoScrollTime_ = 0;
    RestartBlink();
    Rebuild();
}

void GuiEditBox::DragSelectTo(Point2D point) {
    if (!GetFont()) {
        return;
    }
    const int index = GetIndexAtPosition(point);
    if (index != buffer_.GetCaret()) {
        buffer_.ExtendTo(index);
        RestartBlink();
        Rebuild();
    }
}

void GuiEditBox::ScrollLines(int count) {
    BreakLines();
    SetFirstLine(ClampFirstRow(int64_t{GetFirstLine()} + count, GetLineCount(), GetVisibleLineCount()));
}

void GuiEditBox::TrackTask(GuiPart, Point2D point) {
    const float position = IsMultiLine() ? point.y : point.x;
    if (!dragging_ || (position >= 0.0f && position <= (IsMultiLine() ? GetHeight() : GetWidth()))) {
        autoScrollTime_ = 0;
        return;
    }
    autoScrollTime_ += TheTimeMgr->GetDeltaTime();
    const int steps = autoScrollTime_ / kAutoScrollInterval;
    autoScrollTime_ %= kAutoScrollInterval;
    if (steps == 0) {
        return;
    }
    if (IsMultiLine()) {
        ScrollLines(position < 0.0f ? -steps : steps);
    } else {
        SetTextOrigin({GetTextOrigin().x + (position < 0.0f ? kAutoScrollStep : -kAutoScrollStep), 0.0f});
    }
    DragSelectTo(point);
}

// Drawing

float GuiEditBox::GetCaretHeight() const {
    constexpr float kBaselineShare = 0.125f;
    return glm::mix(GetFont()->GetHeight(), GetFont()->GetBaseline(), kBaselineShare);
}

void GuiEditBox::Build() {
    backdrop_.Clear();
    caret_.Clear();
    backdrop_.AddQuad(GetBounds().Grown(margin_), backgroundColor_);
    backdrop_.AddOutline(GetBounds().Grown(margin_), 1.0f, borderColor_);
    if (GetFont()) {
        const std::optional<Point2D> caret = IsMultiLine() ? ScrollLinesToCaret() : ScrollLineToCaret();
        if (buffer_.HasSelection()) {
            BuildSelection();
        } else if (caret && !IsReadOnly()) {
            caret_.AddQuad(GuiRect{0.0f, 0.0f, 1.0f, GetCaretHeight() - 1.0f}.Moved(*caret));
        }
    }
    GuiText::Build();
}

Point2D GuiEditBox::ScrollLineToCaret() {
    const float caret = GetWidthBetween(0, buffer_.GetCaret());
    const float caretInView = std::min(std::max(GetTextOrigin().x, -caret), GetWidth() - caret);
    const float endAtRightEdge = GetWidth() - GetWidthBetween(0, buffer_.GetLength());
    const float offset = std::min(std::max(caretInView, endAtRightEdge), 0.0f);
    SetTextOrigin({offset, 0.0f});
    return {caret + offset, 0.0f};
}

std::optional<Point2D> GuiEditBox::ScrollLinesToCaret() {
    BreakLines();
    const int line = GetLineOfIndex(buffer_.GetCaret());
    const int first = std::max(std::min(GetFirstLine(), line), line - GetVisibleLineCount() + 1);
    if (first != GetFirstLine()) {
        if (!std::exchange(scrollRequested_, false)) {
            return std::nullopt;
        }
        SetFirstLine(first);
    }
    return Point2D(GetWidthBetween(GetLineStart(line), buffer_.GetCaret()),
                   static_cast<float>(line - first) * GetLineHeight());
}

void GuiEditBox::BuildSelection() {
    const int start = buffer_.GetSelectionStart();
    const int end = buffer_.GetSelectionEnd();
    if (!IsMultiLine()) {
        const float offset = GetTextOrigin().x;
        BuildSelectedRow(GetWidthBetween(0, start) + offset, GetWidthBetween(0, end) + offset, 0.0f);
        return;
    }
    const int first = GetFirstLine();
    for (int line = std::max(GetLineOfIndex(start), first);
         line < GetLineCount() && line - first < GetVisibleLineCount() && GetLineStart(line) < end; ++line) {
        const int lineStart = GetLineStart(line);
        BuildSelectedRow(GetWidthBetween(lineStart, std::max(start, lineStart)),
                         GetWidthBetween(lineStart, std::min(end, GetLineEnd(line))),
                         static_cast<float>(line - first) * GetLineHeight());
    }
}

void GuiEditBox::BuildSelectedRow(float left, float right, float top) {
    backdrop_.AddQuad(
        {std::max(left, 0.0f) - 1.0f, top - 1.0f, std::min(right, GetWidth()) + 1.0f, top + GetCaretHeight()},
        hiliteColor_);
}

void GuiEditBox::Render(RenderList& list) {
    backdrop_.Render(list);
    GuiText::Render(list);
    if (caretOn_) {
        caret_.Render(list);
    }
}

} // namespace C4
