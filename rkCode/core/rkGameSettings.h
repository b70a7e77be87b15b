#pragma once

#include "platform/engine/base/Singleton.h"
#include "rkCode/core/rkGameSounds.h"

namespace C4 {

class CommandCallback;
class GuiInterfaceMgr;
class NavMeshSupport;

/// The engine variables that the game makes for itself. Each has one row of `kSettings` in rkGameSettings.cpp, which
/// holds all that is known of it, and the build fails until the rows match this list.
///
/// A new one is a name just before `kCount` and its row, with a range if it is a number that `GetInteger` is to
/// keep in bounds. What the compiler cannot check: its line in the table of docs/hosting.md, whose default a test
/// compares, and that nothing reads a number with a range around `GetInteger`.
enum class GameVariable {
    kServerName,
    kServerPort,
    kServerMaxPlayers,
    kServerMapList,
    kServerMod,
    kServerRegion,
    kMasterServerAddress,
    kServerConfig,
    kServer,
    kQueryBasePort,
    kRK2,
    kDynamicLightning,
    kRenderShadows,
    kWaterReflection,
    kCount, ///< Not a variable: one more than the last, before which a new one goes.
};

/// What the game sets up before scripting starts, and keeps until it ends.
class GameSettings : public Singleton<GameSettings> {
public:
    GameSettings();
    ~GameSettings();

    Variable& GetVariable(GameVariable variable) const;
    /// A number's value within its row's range. One outside is reported, and the nearest end is used.
    int GetInteger(GameVariable variable) const;
    /// A switch is on for any integer but 0.
    bool IsOn(GameVariable variable) const;
    GameSounds& GetSounds() { return sounds_; }

    /// The game ends in its next frame.
    void RequestQuit() { quitRequested_ = true; }
    bool IsQuitRequested() const { return quitRequested_; }

    /// Whether the variable "devmode" was set at start. This is not the engine's developer flag.
    bool IsDevMode() const { return devMode_; }

private:
    GameSounds sounds_;
    std::unique_ptr<CommandCallback> commandCallback_;
    Array<Variable*> variables_;
    bool quitRequested_ = false;
    bool devMode_ = false;
    std::unique_ptr<GuiInterfaceMgr> guiInterfaceMgr_;
    std::unique_ptr<NavMeshSupport> navMeshSupport_;
};

extern GameSettings* TheGameSettings;

} // namespace C4
