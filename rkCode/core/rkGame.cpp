#include "rkCode/core/rkGame.h"

#include "platform/engine/Engine.h"
#include "rkCode/core/gamebase/rkGameBase.h"
#include "rkCode/gui/rkGuiInterfaceMgr.h"

#include <new>

C4::Application* ConstructApplication() {
    return new (std::nothrow) C4::Game;
}

namespace C4 {

Game* TheGame = nullptr;

Game::Game() : Singleton<Game>(TheGame) {
    TheEngine->GetVariable("desktopColor")->SetValue("000000");
    if (!TheEngine->IsDedicated()) {
        intro_.emplace();
        return;
    }
    if (const String config = settings_.GetVariable(GameVariable::kServerConfig).GetValue(); !config.empty()) {
        TheEngine->ExecuteFile(config);
    }
    CreateScriptManager();
}

Game::~Game() {
    DestroyScriptManager();
    WriteReportSummaries(true);
}

void Game::FrameTask() {
    if (intro_) {
        IntroFrame();
    } else {
        ScriptFrame();
    }
    if (reloadRequested_) {
        DestroyScriptManager();
        CreateScriptManager();
        reloadRequested_ = false;
    }
    TheGuiInterfaceMgr->InterfaceTask();
    WriteReportSummaries();
}

void Game::WriteReportSummaries(bool all) {
    for (const auto& [line, write] : reportLimiter_.TakeSummaries(ReportLimiter::Clock::now(), all)) {
        write(line);
    }
}

void Game::RenderTask() {
    TheGuiInterfaceMgr->Render();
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

void Game::IntroFrame() {
    switch (intro_->Advance()) {
    case IntroSequence::Cue::kWait:
        break;
    case IntroSequence::Cue::kStartScripting:
        CreateScriptManager();
        break;
    case IntroSequence::Cue::kFinish:
        intro_.reset();
        break;
    }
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
