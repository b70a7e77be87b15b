#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/render/Renderable.h"
#include "rkCode/gui/rkGuiSkin.h"

namespace C4 {

/// Rectangles that are drawn together, with one material. It keeps its memory when it is cleared.
class GuiMesh {
public:
    /// The transform outlives the mesh; without one the rectangles are in display space.
    explicit GuiMesh(const Transform4D* transform = nullptr);
    GuiMesh(const GuiMesh&) = delete;
    GuiMesh& operator=(const GuiMesh&) = delete;

    RenderMaterial& GetMaterial() { return renderable_.material; }
    const RenderMaterial& GetMaterial() const { return renderable_.material; }
    /// Takes the texture coordinates from the atlas.
    void UseSkin() { renderable_.material = GuiSkin::Get().GetMaterial(); }

    void Clear();
    void AddQuad(const GuiRect& area, const ColorRGBA& color = kGuiWhite, const GuiRect& region = {});
    /// A ring around the outside of `inner`.
    void AddOutline(const GuiRect& inner, float thickness, const ColorRGBA& color = kGuiWhite);
    /// The caps are `leftCap` and `rightCap` pixels wide. The middle shows as much of the strip as its length calls
    /// for.
    void AddStrip(const GuiRect& area, float leftCap, float rightCap, const ColorRGBA& color,
                  const atlas::Strip& strip);

    /// Appends the mesh unless it is empty.
    void Render(RenderList& list);

private:
    Renderable renderable_{RenderType::kQuads};
    Array<Point3D> positions_;
    Array<ColorRGBA> colors_;
    Array<Vector2D> texcoords_;
};

} // namespace C4
