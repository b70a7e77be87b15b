#pragma once

#include "platform/engine/base/variable/Variable.h"
#include "platform/engine/render/Renderable.h"
#include "rkCode/gui/rkGuiRect.h"

#include <array>
#include <list>

namespace C4 {

enum class GuiColor {
    kGuiColorDesktop,
    kGuiColorWindow,
    kGuiColorBackground,
    kGuiColorHilite,
    kGuiColorButton,
    kGuiColorPage,
    kGuiColorWindowTitle,
    kGuiColorButtonTitle,
    kGuiColorMenuTitle,
    kGuiColorWindowDim,
    kGuiColorWindowFaint,
};
using enum GuiColor;

constexpr ColorRGBA kGuiWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr ColorRGBA kGuiBlack{0.0f, 0.0f, 0.0f, 1.0f};

/// The look of a control that is held down: darker, and opaque.
inline ColorRGBA PressedColor(const ColorRGBA& color) {
    constexpr float kShade = 0.625f;
    return {ColorRGB(color) * kShade, 1.0f};
}

/// The colours that scripts choose for check boxes, scroll bars, sliders, text buttons and popup menus. A control
/// reads them when it is rebuilt.
struct GuiControlColors {
    ColorRGBA background = kGuiWhite;         ///< Tracks and bars.
    ColorRGBA normal{1.0f, 0.0f, 0.0f, 1.0f}; ///< Boxes and buttons.
    ColorRGBA hilite{0.0f, 0.0f, 1.0f, 1.0f}; ///< Whatever is held down.

    const ColorRGBA& Choose(bool held) const { return held ? hilite : normal; }
};

/// The regions of the texture "C4/gui1", drawn by tools/make_gui_skin.py. The higher t is at the top of the screen.
namespace atlas {

constexpr GuiRect Icon(float s, float t) {
    constexpr float kSize = 0.125f;
    return {s, t + kSize, s + kSize, t};
}

constexpr GuiRect kRadioOff = Icon(0.0f, 0.875f);
constexpr GuiRect kRadioOn = Icon(0.75f, 0.875f);
constexpr GuiRect kSliderKnob = kRadioOff;
constexpr GuiRect kCloseBox = Icon(0.1875f, 0.875f);
constexpr GuiRect kThumb = Icon(0.0f, 0.6875f);
constexpr GuiRect kCheckBoxClear = Icon(0.1875f, 0.6875f);
constexpr GuiRect kCheckBoxChecked = Icon(0.375f, 0.6875f);
constexpr GuiRect kCheckBoxMixed = Icon(0.5625f, 0.6875f);
constexpr GuiRect kUpArrow = Icon(0.0f, 0.5f);
constexpr GuiRect kDownArrow = Icon(0.1875f, 0.5f);
constexpr GuiRect kTrack{0.96875f, 1.0f, 1.0f, 257.0f / 512.0f};
constexpr GuiRect kProgress{0.25f, 0.4296875f, 0.25f, 0.328125f};

/// A bar of any length: two caps that keep their shape, and a middle between them.
struct Strip {
    GuiRect region;
    float leftCap = 0.0625f; ///< In s.
    float rightCap = 0.0625f;
};

constexpr Strip kButton{{0.0f, 0.4375f, 0.5f, 0.3125f}};
constexpr Strip kSliderBar{{0.0f, 0.25f, 0.5f, 0.125f}};
constexpr Strip kPopup{.region = {0.375f, 0.625f, 0.875f, 0.5f}, .rightCap = 0.125f};

} // namespace atlas

/// What all elements are drawn with: the atlas and the colours.
class GuiSkin {
public:
    /// The interface manager's skin, or a blank one while there is no manager.
    static const GuiSkin& Get();

    /// Creates the colour variables and follows them from now on. A dedicated server loads no art.
    void Load();

    const RenderMaterial& GetMaterial() const { return material_; }
    const ColorRGBA& GetColor(GuiColor color) const { return colors_[static_cast<size_t>(color)]; }

    GuiControlColors controlColors;

private:
    void SetColor(GuiColor color, const ColorRGB& value);

    RenderMaterial material_;
    std::array<ColorRGBA, static_cast<size_t>(kGuiColorWindowFaint) + 1> colors_{};
    std::list<VariableObserver> observers_;
};

} // namespace C4
