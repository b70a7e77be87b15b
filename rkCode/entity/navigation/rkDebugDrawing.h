#pragma once

#include "platform/engine/render/GraphicsMgr.h"

namespace C4 {

/// Draws unlit lines or triangles into the world that is being rendered. `pointColors`, if any, tint `color`.
inline void DrawDebugShape(RenderType type, std::span<const Point3D> points, const ColorRGBA& color,
                           std::span<const ColorRGBA> pointColors = {}) {
    if (points.empty()) {
        return;
    }
    Renderable shape(type, RenderState::kDepthTest);
    shape.positions = points;
    shape.colors = pointColors;
    shape.material.diffuse = color;
    RenderList list;
    list.Append(&shape);
    TheGraphicsMgr->DrawRenderList(list);
}

} // namespace C4
