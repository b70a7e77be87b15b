#pragma once

#include "rkCode/gui/element/control/rkGuiScrollBar.h"
#include "rkCode/gui/element/rkGuiImage.h"
#include "rkCode/gui/widget/rkWidget.h"

// The widgets without text: bars, outlines, quads and images.

namespace C4 {

class ScrollBarWidget : public WidgetFor<GuiScrollBar> {
public:
    ScrollBarWidget(int height, int maxValue) : WidgetFor(std::make_unique<GuiScrollBar>(height, maxValue)) {}
};

class ProgressBarWidget : public WidgetFor<GuiProgressBar> {
public:
    ProgressBarWidget(int width, int height, int maxValue)
        : WidgetFor(std::make_unique<GuiProgressBar>(width, height, maxValue)) {}
};

class BorderWidget : public WidgetFor<GuiBorder> {
public:
    BorderWidget(int width, int height, int thickness)
        : WidgetFor(std::make_unique<GuiBorder>(width, height, thickness)) {}
};

/// A rectangle that can be clicked.
class QuadWidget : public WidgetFor<GuiQuad> {
public:
    QuadWidget(int width, int height) : WidgetFor(std::make_unique<GuiClickQuad>(width, height)) {}

protected:
    using WidgetFor::WidgetFor;
};

/// It starts at its texture's size. Resized, it stretches the texture with `keepSize`, and repeats it without.
class ImageWidget : public WidgetFor<GuiClickImage, QuadWidget> {
public:
    ImageWidget(std::string_view textureName, bool keepSize);

    /// False when the texture is missing; a substitute shows then.
    bool SetImage(std::string_view textureName, bool resize);
    int GetImageWidth() const { return GetElement().GetTexture().GetWidth(); }
    int GetImageHeight() const { return GetElement().GetTexture().GetHeight(); }
};

} // namespace C4
