#pragma once

#include "platform/engine/render/Font.h"
#include "platform/engine/render/Renderable.h"

namespace C4 {

/// The colours of the engine's own windows.
namespace palette {
constexpr ColorRGBA kText{0.90f, 0.92f, 0.94f, 1.0f};
constexpr ColorRGBA kDimText{0.52f, 0.55f, 0.59f, 1.0f};
constexpr ColorRGBA kWindow{0.15f, 0.17f, 0.20f, 0.97f};
constexpr ColorRGBA kField{0.07f, 0.08f, 0.10f, 1.0f};
constexpr ColorRGBA kControl{0.25f, 0.28f, 0.33f, 1.0f};
constexpr ColorRGBA kOutline{0.38f, 0.42f, 0.48f, 1.0f};
constexpr ColorRGBA kAccent{0.16f, 0.42f, 0.64f, 1.0f};
} // namespace palette

/// Draws rectangles and text over the frame, in display pixels and in the order of the calls.
class Canvas {
public:
    void Fill(Point2D position, Vector2D size, const ColorRGBA& color);
    /// Fills the rectangle, and draws a line one pixel wide around it.
    void Box(Point2D position, Vector2D size, const ColorRGBA& fill, const ColorRGBA& outline);
    void DrawImage(Point2D position, Vector2D size, const std::shared_ptr<Texture>& texture);
    /// One line, from its top-left corner. Returns the pen's position behind it.
    Point2D DrawText(Point2D position, std::string_view text, const Font& font, const ColorRGBA& color);

    /// Draws what has been gathered.
    void Flush();

private:
    void UseTexture(const std::shared_ptr<Texture>& texture);
    void AddQuad(Point2D position, Vector2D size, const ColorRGBA& color, Vector2D texcoordMin, Vector2D texcoordMax);

    Renderable quads_{RenderType::kQuads};
    Array<Point3D> positions_;
    Array<ColorRGBA> colors_;
    Array<Vector2D> texcoords_;
};

} // namespace C4
