#include "rkCode/gui/rkGuiSkin.h"

#include "platform/engine/Engine.h"
#include "platform/engine/render/Texture.h"
#include "rkCode/gui/rkGuiInterfaceMgr.h"
#include "rkCode/gui/text/rkGuiTextFormat.h"

namespace C4 {
namespace {

struct ColorVariable {
    GuiColor color;
    std::string_view name;
    std::string_view defaultValue;
};

constexpr ColorVariable kColorVariables[] = {
    {kGuiColorDesktop, "desktopColor", "804040"},         {kGuiColorWindow, "windowColor", "A0B0C0"},
    {kGuiColorBackground, "backgroundColor", "A0A0A0"},   {kGuiColorHilite, "hiliteColor", "00C080"},
    {kGuiColorButton, "buttonColor", "40D0FF"},           {kGuiColorPage, "pageColor", "787878"},
    {kGuiColorWindowTitle, "windowTitleColor", "FFFFFF"}, {kGuiColorButtonTitle, "buttonTitleColor", "000000"},
    {kGuiColorMenuTitle, "menuTitleColor", "000000"},
};

/// "RRGGBB"; a digit that is missing counts as 0.
ColorRGB ParseHexColor(std::string_view text) {
    const auto digit = [text](size_t index) { return index < text.size() ? HexDigitValue(text[index]) : 0; };
    const auto channel = [digit](size_t index) { return digit(index) * 16 + digit(index + 1); };
    return ColorRGB(channel(0), channel(2), channel(4)) / 255.0f;
}

} // namespace

const GuiSkin& GuiSkin::Get() {
    static const GuiSkin blank;
    return TheGuiInterfaceMgr ? TheGuiInterfaceMgr->GetSkin() : blank;
}

void GuiSkin::Load() {
    if (!TheEngine->IsDedicated()) {
        material_.texture = Texture::GetOrSubstitute("C4/gui1");
        material_.emissionTexture = Texture::Get("C4/gui2");
    }
    for (const ColorVariable& entry : kColorVariables) {
        observers_.emplace_back([this, color = entry.color](const Variable& variable) {
            SetColor(color, ParseHexColor(variable.GetValue()));
        });
        TheEngine->InitVariable(entry.name, entry.defaultValue, &observers_.back());
    }
}

void GuiSkin::SetColor(GuiColor color, const ColorRGB& value) {
    colors_[static_cast<size_t>(color)] = {value, 1.0f};
    if (color == kGuiColorWindow) {
        colors_[static_cast<size_t>(kGuiColorWindowDim)] = {value * 0.5f, 0.75f};
        colors_[static_cast<size_t>(kGuiColorWindowFaint)] = {value * 0.5f, 0.25f};
    }
}

} // namespace C4
