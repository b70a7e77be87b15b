#pragma once

#include "rkCode/gui/element/rkGuiElement.h"
#include "rkCode/gui/rkGuiMesh.h"

namespace C4 {

/// An element with geometry, which it builds just before it is drawn and only after a change.
class GuiDrawElement : public GuiElement {
public:
    void SetElementState(GuiState state) override;
    void SetElementSize(float width, float height) override;
    std::optional<GuiRect> CalculatePickBox() const override { return GetBounds(); }
    void Render(RenderList& list) override { mesh_.Render(list); }
    void RenderTree(RenderList& list) override;

protected:
    using GuiElement::GuiElement;

    /// Fills the mesh, which is empty by then.
    virtual void Build() = 0;
    /// Asks for a `Build` before the next drawing.
    void Rebuild() { rebuild_ = true; }

    GuiMesh& GetMesh() { return mesh_; }
    const GuiMesh& GetMesh() const { return mesh_; }

    /// The colour of a control's face: darker while held down, half transparent while disabled.
    ColorRGBA GetFaceColor(const ColorRGBA& color) const;
    float GetFaceAlpha() const { return HasState(kGuiElementDisabled) ? 0.5f : 1.0f; }

private:
    bool rebuild_ = true;
    GuiMesh mesh_{&GetWorldTransform()};
};

} // namespace C4
