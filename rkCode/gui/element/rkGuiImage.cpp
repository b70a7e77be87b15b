#include "rkCode/gui/element/rkGuiImage.h"

namespace C4 {

GuiImage::GuiImage(float width, float height, std::string_view textureName)
    : GuiQuad(GuiElementType::kImage, width, height) {
    SetTexture(textureName);
}

void GuiImage::SetTexture(std::string_view textureName) {
    GetMesh().GetMaterial().texture = Texture::GetOrSubstitute(textureName);
    ShowTexels(GetTextureSize());
}

void GuiImage::ShowTexels(Vector2D texels) {
    texels_ = texels;
    Rebuild();
}

void GuiImage::Build() {
    const Vector2D end = GetTexture().GetType() == TextureType::kRectangle ? texels_ : texels_ / GetTextureSize();
    GetMesh().AddQuad(GetBounds(), kGuiWhite, {0.0f, 0.0f, end.x, end.y});
}

GuiClickImage::GuiClickImage(float width, float height, std::string_view textureName, bool keepSize)
    : GuiClickable(width, height, textureName), keepSize_(keepSize) {}

void GuiClickImage::SetElementSize(float width, float height) {
    GuiImage::SetElementSize(width, height);
    if (!keepSize_) {
        FitTextureCoordinates();
    }
}

} // namespace C4
