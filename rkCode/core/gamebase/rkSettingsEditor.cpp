#include "rkCode/core/gamebase/rkSettingsEditor.h"

#include "platform/engine/Engine.h"
#include "platform/engine/input/InputMgr.h"
#include "platform/engine/render/GraphicsMgr.h"
#include "platform/engine/scene/effect/EffectMgr.h"
#include "platform/engine/sound/SoundMgr.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace C4 {

namespace {

using Pending = SettingsEditor::PendingDisplay;

constexpr int kMaxAnisotropy = 16;
constexpr float kPercent = 100.0f;

struct Setting {
    const char* name;
    std::function<int(Pending&)> get;
    std::function<void(Pending&, int)> set; ///< Empty for a read-only setting.
};

void WriteVariable(const char* name, int value) {
    if (Variable* variable = TheEngine->GetVariable(name)) {
        variable->SetIntegerValue(value);
    }
}

Setting DisplayValue(const char* name, int Pending::* field, int (DisplayMgr::*current)() const) {
    return {name, [=](Pending& pending) { return pending.*field = (TheDisplayMgr->*current)(); },
            [=](Pending& pending, int value) { pending.*field = value; }};
}

Setting DisplaySwitch(const char* name, DisplayFlag flag) {
    return {name, [=](Pending&) { return TheDisplayMgr->GetDisplayFlags().Has(flag); },
            [=](Pending& pending, int value) { pending.flags.Set(flag, value != 0); }};
}

/// Written to a variable, and read from the manager that applies it.
Setting Applied(const char* name, const char* variable, const std::function<int()>& read) {
    return {name, [=](Pending&) { return read(); }, [=](Pending&, int value) { WriteVariable(variable, value); }};
}

Setting Stored(const char* name, const char* variable) {
    return Applied(name, variable, [=] { return TheEngine->GetVariable(variable)->GetIntegerValue(); });
}

Setting RenderSwitch(const char* name, const char* variable, RenderOption option) {
    return Applied(name, variable, [=] { return TheGraphicsMgr->GetRenderOptions().Has(option); });
}

Setting MouseSwitch(const char* name, const char* variable, MouseFlag flag) {
    return Applied(name, variable, [=] { return TheInputMgr->GetMouseFlags().Has(flag); });
}

/// In percent above normal, rounded so that a value reads back as it was set, though 1.3 is stored as 1.29999995.
Setting Brightness(const char* name) {
    return {name,
            [](Pending&) { return static_cast<int>(std::lround((TheGraphicsMgr->GetBrightness() - 1.0f) * kPercent)); },
            [](Pending&, int value) {
                TheEngine->GetVariable("postBrightness")->SetFloatValue(static_cast<float>(value) / kPercent + 1.0f);
            }};
}

/// Counts from 0, the engine's from 1.
Setting Sensitivity(const char* name) {
    return {name, [](Pending&) { return std::max(TheInputMgr->GetMouseSensitivity(), INT_MIN + 1) - 1; },
            [](Pending&, int value) { WriteVariable("sensitivity", std::min(value, INT_MAX - 1) + 1); }};
}

/// The one setting that is saved as soon as it is set.
Setting EffectQuality(const char* name) {
    return {name, [](Pending&) { return eff::TheEffectMgr->GetQuality(); },
            [](Pending&, int value) {
                eff::TheEffectMgr->SetQuality(value);
                TheEngine->WriteVariables();
            }};
}

/// By index.
const Setting kSettings[] = {
    DisplayValue("kSettingDisplayWidth", &Pending::width, &DisplayMgr::GetDisplayWidth),
    DisplayValue("kSettingDisplayHeight", &Pending::height, &DisplayMgr::GetDisplayHeight),
    DisplaySwitch("kSettingFullscreen", DisplayFlag::kFullscreen),
    DisplaySwitch("kSettingVSync", DisplayFlag::kVerticalSync),
    Brightness("kSettingBrightness"),
    DisplayValue("kSettingAntialiasing", &Pending::samples, &DisplayMgr::GetDisplaySamples),
    {"kSettingMaxAntialiasing", [](Pending&) { return TheGraphicsMgr->GetMaxSamples(); }},
    Applied("kSettingTextureDetail", "textureDetailLevel", [] { return TheGraphicsMgr->GetTextureDetailLevel(); }),
    Applied("kSettingAnisotropic", "textureAnisotropy", [] { return TheGraphicsMgr->GetTextureAnisotropy(); }),
    {"kSettingMaxAnisotropic", [](Pending&) { return kMaxAnisotropy; }},
    RenderSwitch("kSettingHQBumpMapping", "renderNormalizeBumps", RenderOption::kNormalizeBumps),
    RenderSwitch("kSettingParallaxMapping", "renderParallaxMapping", RenderOption::kParallaxMapping),
    RenderSwitch("kSettingHorizonMapping", "renderHorizonMapping", RenderOption::kHorizonMapping),
    RenderSwitch("kSettingGlowBloom", "postGlowEffects", RenderOption::kGlowEffects),
    RenderSwitch("kSettingDistortion", "postDistortion", RenderOption::kDistortion),
    RenderSwitch("kSettingMotionBlur", "postMotionBlur", RenderOption::kMotionBlur),
    EffectQuality("kSettingEffect"),
    Stored("kSettingRenderShadows", "RenderShadows"),
    Stored("kSettingDynamicLighting", "DynamicLightning"),
    Stored("kSettingWaterReflection", "WaterReflection"),
    Stored("kSettingEffectsVolume", "VolumeEffects"),
    Stored("kSettingMusicVolume", "VolumeMusic"),
    Stored("kSettingNotifyVolume", "VolumeNotify"),
    Stored("kSettingEnvironmentVolume", "VolumeEnvironment"),
    Stored("kSettingMasterVolume", "VolumeMaster"),
    Stored("kSettingSpeechVolume", "VolumeSpeech"),
    Applied("kSettingReverb", "soundReverb", [] { return TheSoundMgr->IsReverbEnabled(); }),
    Sensitivity("kSettingMouseSensitivity"),
    MouseSwitch("kSettingInvertMouse", "invertMouse", MouseFlag::kInverted),
    MouseSwitch("kSettingSmoothMouse", "smoothMouse", MouseFlag::kSmooth),
};
static_assert(std::size(kSettings) == SettingsEditor::kSettingCount);

bool IsValid(int index) {
    return index >= 0 && index < SettingsEditor::kSettingCount;
}

} // namespace

const char* SettingsEditor::GetSettingName(int index) {
    return kSettings[index].name;
}

int SettingsEditor::GetSetting(int index) {
    return IsValid(index) ? kSettings[index].get(pending_) : -1;
}

void SettingsEditor::SetSetting(int index, int value) {
    if (IsValid(index) && kSettings[index].set) {
        kSettings[index].set(pending_, value);
    }
}

void SettingsEditor::ApplyDisplaySettings() const {
    DisplayMgr& display = *TheDisplayMgr;
    const Array<DisplayMode>& modes = display.GetDisplayModes();
    if (modes.empty()) {
        return;
    }
    const Pending current{display.GetDisplayWidth(), display.GetDisplayHeight(), display.GetDisplaySamples(),
                          display.GetDisplayFlags()};
    if (pending_ == current) {
        TheGraphicsMgr->Recreate();
        return;
    }
    const auto listed = std::ranges::find(modes, DisplayMode{pending_.width, pending_.height});
    const DisplayMode mode = listed != modes.end() ? *listed : modes.front();
    const Pending applied = pending_; // The display's event handlers run scripts, which may destroy this object.
    display.SetDisplayMode(mode.width, mode.height, applied.samples, applied.flags);

    // The size that was applied, not the pending one, which may be 0 or a size that is not listed: the next start
    // opens the display with these.
    WriteVariable("displayWidth", mode.width);
    WriteVariable("displayHeight", mode.height);
    WriteVariable("displaySamples", applied.samples);
    WriteVariable("displayFull", applied.flags.Has(DisplayFlag::kFullscreen));
    WriteVariable("displaySync", applied.flags.Has(DisplayFlag::kVerticalSync));
}

} // namespace C4
