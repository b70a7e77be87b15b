#include "rkCode/gui/element/rkGuiShapes.h"

namespace C4 {

GuiBorder::GuiBorder(float width, float height, float thickness)
    : GuiQuad(GuiElementType::kBorder, width, height), thickness_(thickness) {
    SetColor(kGuiBlack);
}

void GuiBorder::SetThickness(float thickness) {
    thickness_ = thickness;
    Rebuild();
}

} // namespace C4
