#pragma once

#include "rkCode/gui/element/rkGuiElement.h"

namespace C4 {

/// Follows the element under the mouse, and shows its tooltip once the mouse has rested on it.
class GuiTooltip {
public:
    /// Every frame, with the element under the mouse, which is in a window, or with null.
    void Update(GuiElement* element, Point2D mouse);
    /// Takes the tooltip away and forgets the element.
    void Reset();

private:
    void Open(Point2D mouse);

    Link<GuiElement> hovered_;
    Milliseconds hoverTime_ = 0;
};

} // namespace C4
