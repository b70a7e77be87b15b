#pragma once

#include "rkCode/gui/rkGuiMesh.h"

namespace C4 {

/// The picture of the mouse pointer.
class GuiCursor {
public:
    void Load(std::string_view textureName);
    /// Puts the texture's hot spot on the position. Without a texture it draws nothing.
    void Render(Point2D position, RenderList& list);

private:
    Transform4D transform_;
    GuiMesh mesh_{&transform_};
};

} // namespace C4
