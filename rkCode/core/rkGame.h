#pragma once

#include "platform/engine/Application.h"
#include "rkCode/core/rkGameSettings.h"

namespace C4 {

/// The application object, through which the engine drives the whole game.
class Game : public Application, public Singleton<Game> {
public:
    Game();
    ~Game() override;

    void FrameTask() override;

private:
    void ScriptFrame();

    GameSettings settings_;
};

extern Game* TheGame;

} // namespace C4

/// The module's one exported function. The engine owns the result.
extern "C" [[gnu::visibility("default")]] C4::Application* ConstructApplication();
