#pragma once

#include "rkCode/gui/element/rkGuiText.h"
#include "rkCode/gui/text/rkGuiEditBuffer.h"

namespace C4 {

enum class GuiEditFlag {     // NOLINTBEGIN(readability-identifier-naming): the system's own names.
    EditFlagSelectOnSet = 1, ///< `SetText` selects the new text while the box has the focus.
    EditFlagOverflow = 2,    ///< A single line may grow wider than the box, and then scrolls.
    EditFlagMultiLine = 4,   ///< The text wraps; `SetLineCount` says how many lines show.
    EditFlagReadOnly = 8,    ///< The text can be selected with the mouse and copied, but not changed.
}; // NOLINTEND(readability-identifier-naming)
using enum GuiEditFlag;

/// A field for plain text, with a caret, a selection and the interface manager's clipboard. It triggers for every key
/// that may change the text.
class GuiEditBox : public GuiText {
public:
    /// Says whether a character may be typed.
    using KeyFilter = std::function<bool(int code)>;
    static bool FloatNumberKeyFilter(int code);

    GuiEditBox(std::shared_ptr<Font> font, float width, float height, int maxLength);

    void SetEditFlags(Flags<GuiEditFlag> flags);
    void SetKeyFilter(KeyFilter filter) { keyFilter_ = std::move(filter); }

    /// Between the element's rectangle and its border.
    void SetMargin(float margin);
    void SetBorderColor(const ColorRGBA& color);
    void SetBackgroundColor(const ColorRGBA& color);
    void SetHiliteColor(const ColorRGBA& color);
    void SetCaretColor(const ColorRGBA& color) { caret_.GetMaterial().diffuse = color; }

    /// Cuts the text to the maximum length, and does not trigger.
    void SetText(std::string_view text) override;
    /// The ends may come in either order.
    void SetSelection(int start, int end);
    void SelectAll();
    const GuiEditBuffer& GetBuffer() const { return buffer_; }

    void Activate() override;
    void Deactivate() override;
    void SetElementState(GuiState state) override;
    std::optional<GuiRect> CalculatePickBox() const override { return GetBounds().Grown(margin_); }
    GuiPart TestPickPoint(Point2D) const override { return GuiPart::kText; }
    void HandleMouseEvent(EventType type, GuiPart part, Point2D point) override;
    bool HandleKeyboardEvent(const KeyboardEvent& event) override;
    void TrackTask(GuiPart part, Point2D point) override;
    void FocusTask() override;
    void Render(RenderList& list) override;

private:
    bool IsMultiLine() const { return editFlags_.Has(EditFlagMultiLine); }
    bool IsReadOnly() const { return editFlags_.Has(EditFlagReadOnly); }

    /// The line functions need a font and a line table that is up to date.
    int GetLineOfIndex(int index) const;
    float GetWidthBetween(int start, int end) const;
    int CountCharactersBefore(std::string_view text, float x) const;
    int GetIndexAtPosition(Point2D point);
    /// Where Up (-1) or Down (+1) takes the caret; nothing when there is no such line.
    std::optional<int> FindVerticalTarget(int direction);

    bool HandleKey(int keyCode, bool shift);
    bool MoveCaret(int keyCode, bool shift);
    bool EditText(int keyCode);
    void InsertCharacter(char character);
    void Copy(bool cut);
    void Paste();
    /// Shows what a key or a command has done, then triggers if told to.
    void FinishInput(bool trigger);
    void ShowChanges();
    void RestartBlink();

    void HandlePress(Point2D point);
    void DragSelectTo(Point2D point);
    void ScrollLines(int count);

    void Build() override;
    /// Both answer where the caret then is.
    Point2D ScrollLineToCaret();
    /// Nothing while the caret is out of view.
    std::optional<Point2D> ScrollLinesToCaret();
    void BuildSelection();
    void BuildSelectedRow(float left, float right, float top);
    float GetCaretHeight() const;

    GuiEditBuffer buffer_;
    Flags<GuiEditFlag> editFlags_;
    KeyFilter keyFilter_;
    float margin_ = 2.0f;
    ColorRGBA borderColor_{0.25f, 0.25f, 0.25f, 1.0f};
    ColorRGBA backgroundColor_ = kGuiWhite;
    ColorRGBA hiliteColor_ = GuiSkin::Get().GetColor(kGuiColorHilite);

    bool caretOn_ = false; ///< The phase of the blink.
    Milliseconds blinkCountdown_ = 0;
    bool scrollRequested_ = false;          ///< The caret's line is to be brought into view.
    std::optional<float> rememberedColumn_; ///< The caret's x when a run of vertical moves began.
    bool dragging_ = false;
    Milliseconds autoScrollTime_ = 0;

    GuiMesh backdrop_{&GetWorldTransform()}; ///< The frame and the selection.
    GuiMesh caret_{&GetWorldTransform()};
};

} // namespace C4
