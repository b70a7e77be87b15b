class OptionsMenu extends Screen {
    playerName = null;
    resolution = null;
    quality = null;
    checks = null;  // By setting.
    sliders = null; // Likewise.

    constructor() {
        base.constructor("optionsMenu", 480, 520);
        AddFrame("Options");
        playerName = AddEditField("Your name", 31);

        resolution = AddPopupField("Resolution");
        local width = GuiMgr.GetScreenWidth(), height = GuiMgr.GetScreenHeight();
        resolution.AddElement(width + " x " + height, [width, height], true);
        checks = {
            [game.kSettingFullscreen] = AddCheckField("Full screen"),
            [game.kSettingVSync] = AddCheckField("Vertical sync")
        };
        quality = AddPopupField("Effects");
        foreach (level, label in ["Low", "Medium", "High"])
            quality.AddElement(label, level, level == Clamp(game.GetSetting(game.kSettingEffect), 0, 2));
        sliders = {
            [game.kSettingBrightness] = AddSliderField("Extra brightness", 100),
            [game.kSettingMasterVolume] = AddSliderField("Volume", 100),
            [game.kSettingEffectsVolume] = AddSliderField("Sounds", 100),
            [game.kSettingMusicVolume] = AddSliderField("Music", 100)
        };
        AddButtonRow([["Apply", Apply]]);
    }

    // From GameBase.GetDisplayModes.
    function AddDisplayMode(width, height) {
        if (width != GuiMgr.GetScreenWidth() || height != GuiMgr.GetScreenHeight())
            resolution.AddElement(width + " x " + height, [width, height], false);
    }

    function OpenEvent() {
        playerName.SetText(GameBase.GetVariable("playerName"));
        foreach (setting, check in checks)
            check.SetChecked(game.GetSetting(setting));
        foreach (setting, slider in sliders)
            slider.Set(game.GetSetting(setting));
    }

    function Apply() {
        if (strip(playerName.GetText()) != "")
            GameBase.SetVariable("playerName", strip(playerName.GetText()));
        game.SetSetting(game.kSettingEffect, quality.GetSelectedData());
        foreach (setting, slider in sliders)
            game.SetSetting(setting, slider.Get());
        ApplyDisplay();
        game.SaveSettings();
        Back();
    }

    // The display is made anew, so only if something is to change.
    function ApplyDisplay() {
        local size = resolution.GetSelectedData();
        local wanted = {[game.kSettingDisplayWidth] = size[0], [game.kSettingDisplayHeight] = size[1],
                        [game.kSettingAntialiasing] = game.GetSetting(game.kSettingAntialiasing)};
        foreach (setting, check in checks)
            wanted[setting] <- check.GetChecked() ? 1 : 0;
        local changed = false;
        foreach (setting, value in wanted) {
            changed = changed || value != game.GetSetting(setting);
            game.SetSetting(setting, value);
        }
        if (changed)
            game.ApplyDisplaySettings();
    }
}
