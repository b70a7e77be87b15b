#include "rkCode/core/rkScriptManager.h"

#include "rkCode/script/rkScriptCallback.h"
#include "rkCode/script/rkSqBase.h"

namespace C4 {

ScriptManager* TheScriptManager = nullptr;

namespace {

ScriptCallback RootFunction(std::string_view name) {
    return {ScriptVM::GetRootTable(), name};
}

void RegisterScriptClasses() {}

void RunMainScript() {
    LoadScript("Scripts/GameBase");
    const ScriptCallback gameInit = RootFunction("GameInit");
    if (!gameInit.IsReady()) {
        return;
    }
    gameInit.Call();
}

void UnbindScriptObjects() {}

} // namespace

ScriptManager::ScriptManager() : Singleton(TheScriptManager) {
    host_ = std::make_unique<SqBase>();
    RegisterScriptClasses();
    RunMainScript();
}

ScriptManager::~ScriptManager() {
    UnbindScriptObjects();
    RootFunction("GameCleanup").Fire();
    host_.reset();
}

void ScriptManager::Update() {
    host_->CollectGarbage();
}

} // namespace C4
