#pragma once

#include "platform/engine/render/DisplayMgr.h"

namespace C4 {

/// The display, graphics, sound and input settings as scripts see them: integers by index. Most are engine variables
/// and act at once. The display's wait here until `ApplyDisplaySettings`.
class SettingsEditor {
public:
    static constexpr int kSettingCount = 30;

    /// The name of the script constant for a valid index: "kSettingDisplayWidth" for 0.
    static const char* GetSettingName(int index);

    /// -1 for an unknown index. Reading the display's width, height or samples also makes that the pending value.
    int GetSetting(int index);
    void SetSetting(int index, int value);

    /// Switches to the pending mode, or to the first listed one when there is no such mode.
    void ApplyDisplaySettings() const;

    struct PendingDisplay {
        int width = 0;
        int height = 0;
        int samples = 0;
        Flags<DisplayFlag> flags;

        bool operator==(const PendingDisplay&) const = default;
    };

private:
    PendingDisplay pending_;
};

} // namespace C4
