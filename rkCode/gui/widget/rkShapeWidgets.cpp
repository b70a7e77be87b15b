#include "rkCode/gui/widget/rkShapeWidgets.h"

namespace C4 {

ImageWidget::ImageWidget(std::string_view textureName, bool keepSize)
    : WidgetFor<GuiClickImage, QuadWidget>(std::make_unique<GuiClickImage>(0.0f, 0.0f, textureName, keepSize)) {
    Widget::SetSize(GetImageWidth(), GetImageHeight());
}

bool ImageWidget::SetImage(std::string_view textureName, bool resize) {
    GuiClickImage& image = GetElement();
    image.SetTexture(textureName);
    if (resize) {
        SetSize(GetImageWidth(), GetImageHeight());
    } else if (!image.KeepsSize()) {
        image.FitTextureCoordinates();
    }
    return Texture::Get(textureName) != nullptr;
}

} // namespace C4
