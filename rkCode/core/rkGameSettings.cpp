#include "rkCode/core/rkGameSettings.h"

#include "platform/engine/DedicatedServer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/base/Assert.h"
#include "platform/engine/base/Text.h"
#include "platform/engine/network/NetworkMgr.h"
#include "rkCode/base/rkLog.h"
#include "rkCode/base/rkRandom.h"
#include "rkCode/core/gamebase/rkGameBase.h"
#include "rkCode/entity/navigation/rkNavMeshSupport.h"
#include "rkCode/gui/rkGuiInterfaceMgr.h"
#include "rkCode/script/rkSqBase.h"

#include <algorithm>
#include <span>

namespace C4 {

GameSettings* TheGameSettings = nullptr;

namespace {

/// What is known of a setting. A number that the game keeps in bounds has a range, and a text for a value outside it.
struct GameSetting {
    GameVariable key;
    std::string_view name;
    std::string_view value; ///< The default.
    int minimum = 0;
    int maximum = 0;
    std::string_view takes = {}; ///< What the range holds, for the report of a value outside it.

    constexpr bool HasRange() const { return !takes.empty(); }
};

/// As a port, it lets the system choose, as 0 does.
constexpr int kAnyPort = 65536;
/// A dedicated server's own player takes a seat, and the transport holds no more than this. A dedicated server for
/// none admits nobody, and a host for none plays alone.
constexpr int kMaxPlayers = NetworkMgr::kMaxConnectionCount - 1;

constexpr GameSetting kSettings[] = {
    // The key, the name and the default; for a number its minimum, maximum and what it takes.
    {GameVariable::kServerName, "ServerName", "Server"},
    {GameVariable::kServerPort, "ServerPort", "12345", 0, kAnyPort, "a port"},
    {GameVariable::kServerMaxPlayers, "ServerMaxPlayers", "8", 0, kMaxPlayers, "a number of players"},
    {GameVariable::kServerMapList, "ServerMapList", "TestLevel"},
    {GameVariable::kServerMod, "ServerMod", "ffa"},
    {GameVariable::kServerRegion, "ServerRegion", "2"},
    {GameVariable::kMasterServerAddress, "MasterServerAddress", ""},
    {GameVariable::kServerConfig, "ServerConfig", ""},
    {GameVariable::kServer, "Server", "1"},
    {GameVariable::kQueryBasePort, "QueryBasePort", "14000"}, // Whatever the matchmaking makes of it.
    {GameVariable::kRK2, "RK2", "0"},
    {GameVariable::kDynamicLightning, "DynamicLightning", "1"},
    {GameVariable::kRenderShadows, "RenderShadows", "1"},
    {GameVariable::kWaterReflection, "WaterReflection", "1"},
};

/// Each variable has its row, at its place.
constexpr bool MatchesTheEnum(std::span<const GameSetting> settings) {
    for (size_t row = 0; row < settings.size(); ++row) {
        if (settings[row].key != static_cast<GameVariable>(row)) {
            return false;
        }
    }
    return settings.size() == static_cast<size_t>(GameVariable::kCount);
}
static_assert(MatchesTheEnum(kSettings), "kSettings has one row for each GameVariable, in its order");

const GameSetting& RowOf(GameVariable variable) {
    return kSettings[static_cast<size_t>(variable)];
}

/// Hands the lines typed at the dedicated server's console to the scripts. Once they have stopped, each line is
/// answered with the error that stopped them, so that the operator knows why nothing else happens.
class GameCommandCallback : public CommandCallback {
public:
    void Execute(std::string_view text) override {
        if (TheSqBase && TheSqBase->HasScriptError()) {
            if (!Text::Trim(text).empty()) {
                TheSqBase->ReportStopped();
            }
        } else if (TheGameBase) {
            TheGameBase->CallCommandEvent(text);
        }
    }
};

} // namespace

GameSettings::GameSettings() : Singleton(TheGameSettings), commandCallback_(std::make_unique<GameCommandCallback>()) {
    SeedRandomGenerator();
    TheDedicatedServer->AddCommandCallback(commandCallback_.get());
    for (const GameSetting& setting : kSettings) {
        variables_.push_back(TheEngine->InitVariable(setting.name, setting.value));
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

int GameSettings::GetInteger(GameVariable variable) const {
    const GameSetting& setting = RowOf(variable);
    C4_ASSERT(setting.HasRange(), "only a number is read as one");
    const int value = GetVariable(variable).GetIntegerValue();
    const int kept = std::clamp(value, setting.minimum, setting.maximum);
    if (kept != value) {
        LogGameWarning("^ cannot be ^: it takes ^ from ^ to ^. Using ^.")
            << setting.name << value << setting.takes << setting.minimum << setting.maximum << kept;
    }
    return kept;
}

bool GameSettings::IsOn(GameVariable variable) const {
    return GetVariable(variable).GetIntegerValue() != 0;
}

} // namespace C4
