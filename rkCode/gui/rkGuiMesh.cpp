#include "rkCode/gui/rkGuiMesh.h"

#include "rkCode/gui/rkGuiMath.h"

namespace C4 {

GuiMesh::GuiMesh(const Transform4D* transform) {
    renderable_.transform = transform;
}

void GuiMesh::Clear() {
    renderable_.Detach();
    positions_.clear();
    colors_.clear();
    texcoords_.clear();
}

void GuiMesh::AddQuad(const GuiRect& area, const ColorRGBA& color, const GuiRect& region) {
    positions_.insert(positions_.end(), {{area.left, area.top, 0.0f},
                                         {area.left, area.bottom, 0.0f},
                                         {area.right, area.bottom, 0.0f},
                                         {area.right, area.top, 0.0f}});
    texcoords_.insert(texcoords_.end(), {{region.left, region.top},
                                         {region.left, region.bottom},
                                         {region.right, region.bottom},
                                         {region.right, region.top}});
    colors_.resize(positions_.size(), color);
}

void GuiMesh::AddOutline(const GuiRect& inner, float thickness, const ColorRGBA& color) {
    const GuiRect outer = inner.Grown(thickness);
    AddQuad({outer.left, outer.top, outer.right, inner.top}, color);
    AddQuad({outer.left, inner.bottom, outer.right, outer.bottom}, color);
    AddQuad({outer.left, inner.top, inner.left, inner.bottom}, color);
    AddQuad({inner.right, inner.top, outer.right, inner.bottom}, color);
}

void GuiMesh::AddStrip(const GuiRect& area, float leftCap, float rightCap, const ColorRGBA& color,
                       const atlas::Strip& strip) {
    const GuiRect& region = strip.region;
    const float left = area.left + leftCap;
    const float right = area.right - rightCap;
    const float leftS = region.left + strip.leftCap;
    const float rightS = region.right - strip.rightCap;
    const float middleSpan = DivideOrZero((right - left) * (region.top - region.bottom), area.bottom - area.top);

    const auto addPiece = [&](float x0, float x1, float s0, float s1) {
        AddQuad({x0, area.top, x1, area.bottom}, color, {s0, region.top, s1, region.bottom});
    };
    addPiece(area.left, left, region.left, leftS);
    addPiece(left, right, leftS, std::min(leftS + middleSpan, rightS));
    addPiece(right, area.right, rightS, region.right);
}

void GuiMesh::Render(RenderList& list) {
    if (!positions_.empty()) {
        renderable_.positions = positions_;
        renderable_.colors = colors_;
        renderable_.texcoords = texcoords_;
        list.Append(&renderable_);
    }
}

} // namespace C4
