#pragma once

#include "rkCode/gui/element/rkGuiText.h"

namespace C4 {

/// The mouse rule of all buttons: highlighted while the left button is held over it, clicked when that comes up there.
class GuiClickTracker {
public:
    /// True when the event completes a click.
    bool HandleMouseEvent(GuiElement& button, EventType type, Point2D point);

private:
    bool pressed_ = false;
};

/// A button that shows a region of the atlas.
class GuiIconButton : public GuiDrawElement {
public:
    GuiIconButton(float width, float height, const GuiRect& region, GuiPart part = GuiPart::kButton);

    /// Its alpha is not used.
    void SetColor(const ColorRGBA& color);

    GuiPart TestPickPoint(Point2D) const override { return part_; }
    void HandleMouseEvent(EventType type, GuiPart part, Point2D point) override;

private:
    void Build() override;

    GuiRect region_;
    GuiPart part_;
    ColorRGBA color_ = kGuiWhite;
    GuiClickTracker tracker_;
};

/// A text that can be clicked.
class GuiClickText : public GuiText {
public:
    GuiPart TestPickPoint(Point2D) const override { return GuiPart::kButton; }
    void HandleMouseEvent(EventType type, GuiPart part, Point2D point) override;

protected:
    using GuiText::GuiText;

    /// What a click changes, before the element triggers.
    virtual void HandleClick() {}

private:
    GuiClickTracker tracker_;
};

/// A clickable label in the normal and hilite colours of `GuiControlColors`.
class GuiTextButton : public GuiClickText {
public:
    GuiTextButton(std::string_view text, std::shared_ptr<Font> font)
        : GuiClickText(GuiElementType::kText, text, std::move(font)) {}

    std::optional<GuiRect> CalculatePickBox() const override;

    /// Scripts may set these, but the button is not drawn with them.
    ColorRGBA normalColor{0.5f, 0.5f, 0.5f, 1.0f};
    ColorRGBA hiliteColor = kGuiWhite;

private:
    void Build() override;
};

/// A label with a face from the atlas behind or beside it.
class GuiFacedButton : public GuiClickText {
public:
    void Render(RenderList& list) override;

protected:
    GuiFacedButton(GuiElementType type, std::string_view text, std::shared_ptr<Font> font);

    virtual void BuildFace(GuiMesh& face) const = 0;

    /// For a small face that stands before the label, or after one that is aligned right.
    GuiRect GetMarkArea(float top) const;
    GuiRect GetMarkAndLabelBox(float top, float bottom) const;

private:
    void Build() override;

    GuiMesh face_{&GetWorldTransform()};
};

/// A push button, 64 x 24 at first. Its position is that of its label's line; the face is centred on that.
class GuiButton : public GuiFacedButton {
public:
    GuiButton(std::string_view text, std::shared_ptr<Font> font);

    std::optional<GuiRect> CalculatePickBox() const override { return GetFaceBox(); }

private:
    GuiRect GetFaceBox() const;
    void BuildFace(GuiMesh& face) const override;
};

class GuiCheckBox : public GuiFacedButton {
public:
    static constexpr int kMixed = -1;

    GuiCheckBox(std::string_view text, std::shared_ptr<Font> font)
        : GuiFacedButton(GuiElementType::kCheckBox, text, std::move(font)) {}

    /// 0 is clear, 1 checked, or `kMixed`.
    int GetValue() const { return value_; }
    void SetValue(int value);

    std::optional<GuiRect> CalculatePickBox() const override;

private:
    void HandleClick() override { SetValue(value_ > 0 ? 0 : 1); }
    void BuildFace(GuiMesh& face) const override;

    int value_ = 0;
};

/// A click checks it and clears the radio buttons among its siblings.
class GuiRadioButton : public GuiFacedButton {
public:
    GuiRadioButton(std::string_view text, std::shared_ptr<Font> font);

    bool IsChecked() const { return checked_; }
    /// Leaves the siblings alone.
    void SetChecked(bool checked);

    std::optional<GuiRect> CalculatePickBox() const override;

private:
    void HandleClick() override;
    void BuildFace(GuiMesh& face) const override;

    bool checked_ = false;
};

} // namespace C4
