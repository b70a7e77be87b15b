#include "rkCode/gui/element/rkGuiDrawElement.h"

namespace C4 {
namespace {

constexpr GuiState kVisibleFlags{kGuiElementDisabled, kGuiElementHilited, kGuiElementNoBox, kGuiElementStyled,
                                 kGuiElementFocused};

} // namespace

void GuiDrawElement::SetElementState(GuiState state) {
    const GuiState changed = GuiState::FromBits(state.GetBits() ^ GetElementState().GetBits());
    if (changed.Has(kVisibleFlags)) {
        Rebuild();
    }
    GuiElement::SetElementState(state);
}

void GuiDrawElement::SetElementSize(float width, float height) {
    GuiElement::SetElementSize(width, height);
    Rebuild();
}

void GuiDrawElement::RenderTree(RenderList& list) {
    if (rebuild_) {
        mesh_.Clear();
        Build();
        rebuild_ = false;
    }
    GuiElement::RenderTree(list);
}

ColorRGBA GuiDrawElement::GetFaceColor(const ColorRGBA& color) const {
    return {ColorRGB(HasState(kGuiElementHilited) ? PressedColor(color) : color), GetFaceAlpha()};
}

} // namespace C4
