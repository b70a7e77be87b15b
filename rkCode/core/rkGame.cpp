#include "rkCode/core/rkGame.h"

#include "platform/engine/Engine.h"

#include <new>

C4::Application* ConstructApplication() {
    return new (std::nothrow) C4::Game;
}

namespace C4 {

Game* TheGame = nullptr;

Game::Game() : Singleton(TheGame) {
    if (TheEngine->IsDedicated()) {
        if (const String config = settings_.GetVariable(GameVariable::kServerConfig).GetValue(); !config.empty()) {
            TheEngine->ExecuteFile(config);
        }
    }
}

Game::~Game() = default;

void Game::FrameTask() {
    ScriptFrame();
}

void Game::ScriptFrame() {
    if (settings_.IsQuitRequested()) {
        TheEngine->Quit();
    }
}

} // namespace C4
