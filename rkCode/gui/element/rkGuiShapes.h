#pragma once

#include "rkCode/gui/element/rkGuiDrawElement.h"

namespace C4 {

/// A rectangle of one colour, white at first.
class GuiQuad : public GuiDrawElement {
public:
    explicit GuiQuad(float width = 0.0f, float height = 0.0f) : GuiQuad(GuiElementType::kQuad, width, height) {}

    const ColorRGBA& GetColor() const { return GetMesh().GetMaterial().diffuse; }
    void SetColor(const ColorRGBA& color) { GetMesh().GetMaterial().diffuse = color; }
    void SetAlpha(float alpha) { GetMesh().GetMaterial().diffuse.a = alpha; }

protected:
    GuiQuad(GuiElementType type, float width, float height) : GuiDrawElement(type, width, height) {}

    void Build() override { GetMesh().AddQuad(GetBounds()); }
};

/// An outline around the outside of its rectangle, black at first.
class GuiBorder : public GuiQuad {
public:
    GuiBorder(float width, float height, float thickness);

    void SetThickness(float thickness);

private:
    void Build() override { GetMesh().AddOutline(GetBounds(), thickness_); }

    float thickness_;
};

/// A quad that triggers when the left button comes up after a press on it, wherever the mouse is by then.
template <typename Base>
class GuiClickable : public Base {
public:
    using Base::Base;

    GuiPart TestPickPoint(Point2D) const override { return GuiPart::kButton; }

    void HandleMouseEvent(EventType type, GuiPart, Point2D) override {
        if (type == EventType::kMouseUp) {
            this->Trigger();
        }
    }
};

using GuiClickQuad = GuiClickable<GuiQuad>;

} // namespace C4
