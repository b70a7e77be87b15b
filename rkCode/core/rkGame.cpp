#include "rkCode/core/rkGame.h"

#include "platform/engine/Engine.h"
#include "rkCode/core/gamebase/rkGameBase.h"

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
    CreateScriptManager();
}

Game::~Game() {
    DestroyScriptManager();
}

void Game::FrameTask() {
    ScriptFrame();
    if (reloadRequested_) {
        DestroyScriptManager();
        CreateScriptManager();
        reloadRequested_ = false;
    }
}

void Game::CreateScriptManager() {
    if (scriptManager_) {
        return;
    }
    scriptManager_ = std::make_unique<ScriptManager>();
    if (TheGameBase) {
        TheGameBase->CallStart();
    }
}

void Game::DestroyScriptManager() {
    if (!scriptManager_) {
        return;
    }
    if (TheGameBase) {
        TheGameBase->CallStop();
    }
    scriptManager_.reset();
}

void Game::ScriptFrame() {
    if (settings_.IsQuitRequested()) {
        DestroyScriptManager();
        TheEngine->Quit();
    }
    if (!scriptManager_) {
        return;
    }
    if (TheGameBase) {
        TheGameBase->CallLoop();
    }
    scriptManager_->Update();
}

} // namespace C4
