#pragma once

#include "platform/engine/interface/Canvas.h"
#include "platform/engine/interface/Element.h"

namespace C4 {

/// A texture stretched over the element.
class ImageElement : public Element {
public:
    ImageElement(Vector2D size, std::string_view textureName)
        : Element(size), texture_(Texture::GetOrSubstitute(textureName)) {}

private:
    void Draw(Canvas& canvas, Point2D origin) override { canvas.DrawImage(origin, GetElementSize(), texture_); }

    std::shared_ptr<Texture> texture_;
};

} // namespace C4
