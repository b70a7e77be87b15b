#include "platform/engine/interface/Canvas.h"

#include "platform/engine/render/GraphicsMgr.h"

namespace C4 {

void Canvas::Fill(Point2D position, Vector2D size, const ColorRGBA& color) {
    UseTexture(nullptr);
    AddQuad(position, size, color, {}, {});
}

void Canvas::Box(Point2D position, Vector2D size, const ColorRGBA& fill, const ColorRGBA& outline) {
    Fill(position - 1.0f, {size.x + 2.0f, 1.0f}, outline);
    Fill(position + Vector2D(-1.0f, size.y), {size.x + 2.0f, 1.0f}, outline);
    Fill(position - Vector2D(1.0f, 0.0f), {1.0f, size.y}, outline);
    Fill(position + Vector2D(size.x, 0.0f), {1.0f, size.y}, outline);
    Fill(position, size, fill);
}

void Canvas::DrawImage(Point2D position, Vector2D size, const std::shared_ptr<Texture>& texture) {
    UseTexture(texture);
    const bool inTexels = texture->GetType() == TextureType::kRectangle;
    AddQuad(position, size, ColorRGBA(1.0f), {},
            inTexels ? Vector2D(texture->GetWidth(), texture->GetHeight()) : Vector2D(1.0f));
}

Point2D Canvas::DrawText(Point2D position, std::string_view text, const Font& font, const ColorRGBA& color) {
    UseTexture(font.GetTexture());
    position = glm::floor(position);
    for (const char character : text) {
        const Glyph& glyph = font.GetGlyph(character);
        AddQuad(position, {glyph.width, font.GetHeight()}, color, glyph.texcoordMin, glyph.texcoordMax);
        position.x += glyph.width + font.GetCharacterSpacing();
    }
    return position;
}

void Canvas::Flush() {
    if (positions_.empty()) {
        return;
    }
    quads_.positions = positions_;
    quads_.colors = colors_;
    quads_.texcoords = texcoords_;
    RenderList list;
    list.Append(&quads_);
    TheGraphicsMgr->DrawRenderList(list);
    positions_.clear();
    colors_.clear();
    texcoords_.clear();
}

void Canvas::UseTexture(const std::shared_ptr<Texture>& texture) {
    if (texture != quads_.material.texture) {
        Flush();
        quads_.material.texture = texture;
    }
}

void Canvas::AddQuad(Point2D position, Vector2D size, const ColorRGBA& color, Vector2D texcoordMin,
                     Vector2D texcoordMax) {
    for (const Vector2D& corner : {Vector2D(0, 0), Vector2D(0, 1), Vector2D(1, 1), Vector2D(1, 0)}) {
        positions_.emplace_back(position + size * corner, 0.0f);
        colors_.push_back(color);
        texcoords_.push_back(glm::mix(texcoordMin, texcoordMax, corner));
    }
}

} // namespace C4
