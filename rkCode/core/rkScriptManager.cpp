#include "rkCode/core/rkScriptManager.h"

#include "platform/engine/scene/WorldMgr.h"
#include "platform/os/Shell.h"
#include "rkCode/core/camera/rkCameraManager.h"
#include "rkCode/core/gamebase/rkGameBase.h"
#include "rkCode/core/rkInputSystemManager.h"
#include "rkCode/core/rkProperties.h"
#include "rkCode/entity/controller/rkRotationController.h"
#include "rkCode/entity/controller/rkTriggerController.h"
#include "rkCode/entity/effect/rkEffectScriptApi.h"
#include "rkCode/entity/navigation/rkBotManager.h"
#include "rkCode/entity/rkComponentScriptApi.h"
#include "rkCode/entity/rkEntityMgr.h"
#include "rkCode/entity/world/rkGameWorld.h"
#include "rkCode/entity/world/rkPhysicsManager.h"
#include "rkCode/gui/rkGuiInterfaceMgr.h"
#include "rkCode/gui/widget/rkGuiMgr.h"
#include "rkCode/gui/widget/rkGuiScriptApi.h"
#include "rkCode/net/clock/rkTimeSync.h"
#include "rkCode/net/mod/rkModManager.h"
#include "rkCode/net/online/rkGameSpyManager.h"
#include "rkCode/net/online/rkOnlineScriptApi.h"
#include "rkCode/net/rkGamePlayer.h"
#include "rkCode/net/rkNetwork.h"
#include "rkCode/net/rkNetworkScriptApi.h"
#include "rkCode/script/rkScriptCallback.h"
#include "rkCode/script/rkSqBase.h"

namespace C4 {

ScriptManager* TheScriptManager = nullptr;

namespace {

ScriptCallback RootFunction(std::string_view name) {
    return {ScriptVM::GetRootTable(), name};
}

void RegisterScriptClasses() {
    RegisterGameBaseScriptApi();
    RegisterGuiScriptClasses();
    RegisterBotScriptApi();
    RegisterInputScriptApi();
    RegisterCameraScriptClass();
    RegisterModScriptClasses();
    RegisterNetworkScriptClasses();
    RegisterEffectScriptApi();
    RegisterComponentScriptApi();
    RegisterGameSpyScriptClasses();
}

void RunMainScript() {
    LoadScript("Scripts/GameBase");
    const ScriptCallback gameInit = RootFunction("GameInit");
    if (!gameInit.IsReady()) {
        return;
    }
    gameInit.Call();
    if (TheNetworkManager) {
        TheNetworkManager->ScriptInit();
    }
    TheGuiMgr->InitScriptWindows();
    if (TheBotManager) {
        TheBotManager->ScriptInit();
    }
}

void UnbindScriptObjects() {
    if (TheGameSpyManager) {
        TheGameSpyManager->ScriptCleanup();
    }
    if (TheBotManager) {
        TheBotManager->ScriptCleanup();
    }
    if (TheNetworkManager) {
        TheNetworkManager->ScriptCleanup();
    }
    if (TheGameBase) {
        TheGameBase->ScriptCleanup();
    }
    TheGuiMgr->CleanupScriptWindows();
    if (TheModManager) {
        TheModManager->UnbindMods();
    }
    EntityDefinition::UnbindAll();
}

} // namespace

ScriptManager::ScriptManager()
    : Singleton(TheScriptManager),
      rotationController_(ControllerRegistration::Of<RotationController>("Rotation Controller")),
      triggerController_(ControllerRegistration::Of<TriggerController>("Trigger Controller")),
      pathSpeedProperty_(PropertyRegistration::Of<PathSpeedModifierProperty>("Path Speed Modifier")),
      shadowCullProperty_(PropertyRegistration::Of<ShadowCullDistanceProperty>("Shadow Cull Distance")),
      entityMgr_(std::make_unique<EntityMgr>()) {
    TheGuiInterfaceMgr->SetInputManagement(false);
    TheMessageMgr->SetPlayerCreator(ConstructGamePlayer);
    TheWorldMgr->SetWorldCreator([](std::string_view name) { return std::make_unique<GameWorld>(name); });
    host_ = std::make_unique<SqBase>();
    host_->SetErrorListener([] {
        if (TheInputSystemManager) {
            TheInputSystemManager->DisableMouseDelta(); // The user needs the cursor to close the report.
        }
    });
    gui_ = std::make_unique<GuiMgr>();
    timeSync_ = std::make_unique<TimeSync>();
    RegisterScriptClasses();
    physics_ = std::make_unique<PhysicsManager>();
    RegisterCurlScriptClasses();
    RunMainScript();
    if (TheNetworkManager && !TheNetworkManager->IsDedicated()) {
        os::RaiseProcessPriority();
    }
}

ScriptManager::~ScriptManager() {
    if (TheNetworkManager) {
        TheNetworkManager->DisconnectLan();
    }
    if (const World* world = TheWorldMgr->GetWorld()) { // Left by a start that failed.
        RemoveWorldEntities(world);
        TheWorldMgr->UnloadWorld();
    }
    UnbindScriptObjects();
    RootFunction("GameCleanup").Fire();
    // The scripts may have begun another game while they cleaned up.
    TheMessageMgr->EndGame();
    TheWorldMgr->UnloadWorld();
    Component::Cleanup();
    gui_.reset();
    timeSync_.reset();
    host_.reset();
    TheWorldMgr->SetWorldCreator(nullptr);
    TheMessageMgr->SetPlayerCreator(nullptr);
}

void ScriptManager::Update() {
    if (TheGameSpyManager) {
        TheGameSpyManager->Update();
    }
    if (TheModManager) {
        TheModManager->Update();
    }
    if (TheNetworkManager) {
        TheNetworkManager->Update();
    }
    if (TheInputSystemManager) {
        TheInputSystemManager->Update();
    }
    timeSync_->Update();
    host_->CollectGarbage();
    gui_->DestroyRetiredWorlds();
}

} // namespace C4
