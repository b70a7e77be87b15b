#pragma once

#include "platform/engine/sound/Sound.h"
#include "rkCode/core/gamebase/rkSettingsEditor.h"
#include "rkCode/script/rkScriptObject.h"

#include <array>

namespace C4 {

/// The scripts' application object, through whose events the game drives them. Its script instance owns it.
class GameBase : public ScriptObject, public Singleton<GameBase>, public SettingsEditor {
public:
    /// Scripts pass a second name, which means nothing to the game.
    GameBase(std::string_view name, std::string_view secondName);

    void CallStart() const { events_.start.Fire(); }
    void CallLoop() const { events_.loop.Fire(); }
    void CallStop() const { events_.stop.Fire(); }
    void CallCommandEvent(std::string_view text) const { events_.command.Fire(text); }

    /// Calls "DisplayModeEvent" with the size of each display mode that is high enough for the game.
    void GetDisplayModes() const;

    /// Runs the script named like each certified pack and, in devmode, like each folder of the base data.
    void ExecuteFolderScripts() const;

    /// Runs the script named like each pack that is not certified. Every call returns the same, meaningless vector.
    ScriptAlias<Vector3D> LoadMaps() const;

    /// False when the slot does not exist or is still playing, or the sound cannot be loaded.
    bool PlayNotification(std::string_view soundName, int slot, float pitch, float volume);

    String GetDate() const;

private:
    void BindEvents() override;
    void UnbindEvents() override;

    static constexpr int kNotificationSlotCount = 20;

    struct Events {
        ScriptCallback start;
        ScriptCallback stop;
        ScriptCallback loop;
        ScriptCallback command;
    };

    Events events_;
    std::array<Sound, kNotificationSlotCount> notifications_;
};

extern GameBase* TheGameBase;

/// Registers the script class "GameBase" and the platform constants.
void RegisterGameBaseScriptApi();

} // namespace C4
