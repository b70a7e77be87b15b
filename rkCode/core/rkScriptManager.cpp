#include "rkCode/core/rkScriptManager.h"

#include "platform/engine/scene/WorldMgr.h"
#include "platform/os/Shell.h"
#include "rkCode/core/camera/rkCameraManager.h"
#include "rkCode/core/gamebase/rkGameBase.h"
#include "rkCode/core/rkInputSystemManager.h"
#include "rkCode/entity/controller/rkRotationController.h"
#include "rkCode/entity/controller/rkTriggerController.h"
#include "rkCode/entity/effect/rkEffectScriptApi.h"
#include "rkCode/entity/navigation/rkBotManager.h"
#include "rkCode/entity/rkComponentScriptApi.h"
#include "rkCode/entity/rkEntityMgr.h"
#include "rkCode/entity/world/rkGameWorld.h"
#include "rkCode/entity/world/rkPhysicsManager.h"
#include "rkCode/entity/world/rkProperties.h"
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

#include <algorithm>
#include <array>

namespace C4 {

ScriptManager* TheScriptManager = nullptr;

namespace {

ScriptCallback RootFunction(std::string_view name) {
    return {ScriptVM::GetRootTable(), name};
}

/// Calls `method` on the object that `singleton` points to, when there is one: most games make only some managers.
template <auto* kSingleton, auto kMethod>
void IfMade() {
    if (auto* object = *kSingleton) {
        (object->*kMethod)();
    }
}

using Action = void (*)();

/// What one part does in one phase, and its place in that phase, counted from 1. Place 0: nothing.
struct Step {
    int place = 0;
    Action action = nullptr;
};

/// What the script manager does for one part of the scripts' world, phase by phase.
struct ScriptPart {
    Action registerClasses = nullptr;
    Step bind;
    Step unbind;
    Step update;
};

// The parts of the game that scripts make, one row each, in the order of their registration. Every class is known
// before the main script runs, since the script constructs the objects; no registration uses another's classes. The
// HTTP classes, which no other phase touches, are registered apart, once the physics system is up, as the start order
// has it.
//
// Each other phase runs the steps that the rows give it, in the order of their places:
// - bind, only after "GameInit" has run, since it made the objects; this binds those that scripts do not bind
//   themselves.
// - unbind, before "GameCleanup", so that nothing native calls the scripts while they clean up, and they can drop the
//   last reference to each object (unbinding one can destroy it).
// - update, once a frame after "Loop". The mods' ticks come before the network's update, which then shuts down, in
//   the same frame, a connection that a tick has left; input comes last, since it starts the next frame's wheel and
//   mouse state after everything that read this frame's.
// The rest of each order shows in the order of reports and of objects destroyed, which scripts see: keep it.
constexpr ScriptPart kScriptParts[] = {
    {.registerClasses = RegisterGameBaseScriptApi, .unbind = {4, IfMade<&TheGameBase, &GameBase::ScriptCleanup>}},
    {.registerClasses = RegisterGuiScriptClasses,
     .bind = {2, IfMade<&TheGuiMgr, &GuiMgr::InitScriptWindows>},
     .unbind = {5, IfMade<&TheGuiMgr, &GuiMgr::CleanupScriptWindows>}},
    {.registerClasses = RegisterBotScriptApi,
     .bind = {3, IfMade<&TheBotManager, &BotManagerBase::ScriptInit>},
     .unbind = {2, IfMade<&TheBotManager, &BotManagerBase::ScriptCleanup>}},
    {.registerClasses = RegisterInputScriptApi,
     .update = {4, IfMade<&TheInputSystemManager, &InputSystemManager::Update>}},
    {.registerClasses = RegisterCameraScriptClass},
    {.registerClasses = RegisterModScriptClasses,
     .unbind = {6, IfMade<&TheModManager, &ModManager::UnbindMods>},
     .update = {2, IfMade<&TheModManager, &ModManager::Update>}},
    {.registerClasses = RegisterNetworkScriptClasses,
     .bind = {1, IfMade<&TheNetworkManager, &NetworkManager::ScriptInit>},
     .unbind = {3, IfMade<&TheNetworkManager, &NetworkManager::ScriptCleanup>},
     .update = {3, IfMade<&TheNetworkManager, &NetworkManager::Update>}},
    {.registerClasses = RegisterEffectScriptApi},
    {.registerClasses = RegisterComponentScriptApi, .unbind = {7, EntityDefinition::UnbindAll}},
    {.registerClasses = RegisterGameSpyScriptClasses,
     .unbind = {1, IfMade<&TheGameSpyManager, &GameSpyManagerBase::ScriptCleanup>},
     .update = {1, IfMade<&TheGameSpyManager, &GameSpyManagerBase::Update>}},
};

using Phase = Step ScriptPart::*;

/// The actions of a phase in the order of their places. A place beyond the phase's count does not compile.
template <Phase kPhase>
consteval auto InPlaceOrder() {
    constexpr auto kCount =
        std::ranges::count_if(kScriptParts, [](const ScriptPart& part) { return (part.*kPhase).place != 0; });
    std::array<Action, kCount> actions{};
    for (const ScriptPart& part : kScriptParts) {
        if (const Step step = part.*kPhase; step.place != 0) {
            actions.at(step.place - 1) = step.action;
        }
    }
    return actions;
}

template <Phase kPhase>
constexpr auto kPhaseOrder = InPlaceOrder<kPhase>();

/// Each place is taken once, and nothing is left out.
template <Phase kPhase>
constexpr bool kPlacesAreDistinct =
    std::ranges::none_of(kPhaseOrder<kPhase>, [](Action action) { return action == nullptr; });

static_assert(kPlacesAreDistinct<&ScriptPart::bind> && kPlacesAreDistinct<&ScriptPart::unbind> &&
                  kPlacesAreDistinct<&ScriptPart::update>,
              "two parts share a place in a phase");

template <Phase kPhase>
void Run() {
    for (const Action action : kPhaseOrder<kPhase>) {
        action();
    }
}

void RegisterScriptClasses() {
    for (const ScriptPart& part : kScriptParts) {
        part.registerClasses();
    }
}

void RunMainScript() {
    LoadScript("Scripts/GameBase");
    const ScriptCallback gameInit = RootFunction("GameInit");
    if (!gameInit.IsReady()) {
        return;
    }
    gameInit.Call();
    Run<&ScriptPart::bind>();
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
    Run<&ScriptPart::unbind>();
    RootFunction("GameCleanup").Fire();
    // The scripts may have begun another game while they cleaned up.
    TheMessageMgr->EndGame();
    TheWorldMgr->UnloadWorld();
    Component::Cleanup();
    gui_.reset();
    timeSync_.reset();
    host_->ReportStopped(); // Again, below what the end of the scripts has reported.
    host_.reset();
    TheWorldMgr->SetWorldCreator(nullptr);
    TheMessageMgr->SetPlayerCreator(nullptr);
}

void ScriptManager::Update() {
    Run<&ScriptPart::update>();
    timeSync_->Update();
    host_->CollectGarbage(); // What this frame's events let go of.
    gui_->DestroyRetiredWorlds();
}

} // namespace C4
