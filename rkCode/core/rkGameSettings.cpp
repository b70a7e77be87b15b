#include "rkCode/core/rkGameSettings.h"

#include "platform/engine/DedicatedServer.h"
#include "platform/engine/Engine.h"
#include "rkCode/base/rkRandom.h"
#include "rkCode/core/gamebase/rkGameBase.h"
#include "rkCode/entity/navigation/rkNavMeshSupport.h"
#include "rkCode/gui/rkGuiInterfaceMgr.h"

namespace C4 {

GameSettings* TheGameSettings = nullptr;

namespace {

struct VariableDefault {
    const char* name;
    const char* value;
};

/// In the order of `GameVariable`.
constexpr VariableDefault kGameVariables[] = {
    {"ServerName", "Server"},
    {"ServerPort", "12345"},
    {"ServerMaxPlayers", "8"},
    {"ServerMapList", "TestLevel"},
    {"ServerMod", "ffa"},
    {"ServerRegion", "2"},
    {"MasterServerAddress", ""},
    {"ServerConfig", ""},
    {"Server", "1"},
    {"QueryBasePort", "14000"},
    {"RK2", "0"},
    {"DynamicLightning", "1"},
    {"RenderShadows", "1"},
    {"WaterReflection", "1"},
};

/// Hands the lines typed at the dedicated server's console to the scripts.
class GameCommandCallback : public CommandCallback {
public:
    void Execute(std::string_view text) override {
        if (TheGameBase) {
            TheGameBase->CallCommandEvent(text);
        }
    }
};

} // namespace

GameSettings::GameSettings() : Singleton(TheGameSettings), commandCallback_(std::make_unique<GameCommandCallback>()) {
    SeedRandomGenerator();
    TheDedicatedServer->AddCommandCallback(commandCallback_.get());
    for (const auto& [name, value] : kGameVariables) {
        variables_.push_back(TheEngine->InitVariable(name, value));
    }
    const Variable* devMode = TheEngine->GetVariable("devmode");
    devMode_ = devMode && devMode->GetIntegerValue() != 0;
    guiInterfaceMgr_ = std::make_unique<GuiInterfaceMgr>();
    navMeshSupport_ = std::make_unique<NavMeshSupport>();
}

GameSettings::~GameSettings() = default;

Variable& GameSettings::GetVariable(GameVariable variable) const {
    return *variables_[static_cast<size_t>(variable)];
}

} // namespace C4
