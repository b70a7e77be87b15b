#pragma once

#include "platform/engine/render/Texture.h"
#include "rkCode/gui/element/rkGuiShapes.h"

namespace C4 {

/// A texture stretched over a quad, and tinted by the quad's colour.
class GuiImage : public GuiQuad {
public:
    GuiImage(float width, float height, std::string_view textureName);

    /// A texture that is missing has a substitute.
    const Texture& GetTexture() const { return *GetMesh().GetMaterial().texture; }
    void SetTexture(std::string_view textureName);

protected:
    /// Shows the texture from its top-left corner up to the point `texels`, repeating it if need be.
    void ShowTexels(Vector2D texels);

private:
    Vector2D GetTextureSize() const { return {GetTexture().GetWidth(), GetTexture().GetHeight()}; }
    void Build() override;

    Vector2D texels_{};
};

/// An image that can be clicked. Once it is resized, its texture repeats at its own size, unless `keepSize` keeps it
/// stretched.
class GuiClickImage : public GuiClickable<GuiImage> {
public:
    GuiClickImage(float width, float height, std::string_view textureName, bool keepSize);

    bool KeepsSize() const { return keepSize_; }
    void SetElementSize(float width, float height) override;
    /// One texel to a pixel.
    void FitTextureCoordinates() { ShowTexels({GetWidth(), GetHeight()}); }

private:
    bool keepSize_;
};

} // namespace C4
