#pragma once

#include "platform/engine/base/Singleton.h"
#include "rkCode/core/rkGameSounds.h"

namespace C4 {

class CommandCallback;
class GuiInterfaceMgr;
class NavMeshSupport;

/// The engine variables that the game makes for itself.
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
};

/// What the game sets up before scripting starts, and keeps until it ends.
class GameSettings : public Singleton<GameSettings> {
public:
    GameSettings();
    ~GameSettings();

    Variable& GetVariable(GameVariable variable) const;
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
