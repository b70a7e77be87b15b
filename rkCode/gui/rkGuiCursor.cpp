#include "rkCode/gui/rkGuiCursor.h"

#include "platform/engine/render/Texture.h"

namespace C4 {

void GuiCursor::Load(std::string_view textureName) {
    const std::shared_ptr<Texture> texture = Texture::GetOrSubstitute(textureName);
    const Vector2D size(texture->GetWidth(), texture->GetHeight());
    const Vector2D end = texture->GetType() == TextureType::kRectangle ? size : Vector2D(1.0f);
    mesh_.GetMaterial().texture = texture;
    mesh_.Clear();
    mesh_.AddQuad(GuiRect{0.0f, 0.0f, size.x, size.y}.Moved(-texture->GetHotSpot()), kGuiWhite,
                  {0.0f, 0.0f, end.x, end.y});
}

void GuiCursor::Render(Point2D position, RenderList& list) {
    transform_.SetTranslation({position, 0.0f});
    mesh_.Render(list);
}

} // namespace C4
