#include "rkCode/net/rkNetworkScriptApi.h"

#include "rkCode/core/rkLog.h"
#include "rkCode/entity/definition/rkEntityDefinition.h"
#include "rkCode/net/mod/rkModManager.h"
#include "rkCode/net/rkNetwork.h"
#include "rkCode/script/binding/rkSQClassDef.h"

namespace C4 {

namespace {

template <class Report>
void WriteReport(std::string_view text) {
    Report{text};
}

} // namespace

void RegisterModScriptClasses() {
    const SQClassDef<SpawnPoint> withoutMembers("SpawnPoint");

    SQClassDef<Mod>("Mod")
        .Constructor<std::string_view, ModClient*>()
        .Static("Info", &WriteReport<LogModInfo>)
        .Static("Warning", &WriteReport<LogModWarning>)
        .Static("Error", &WriteReport<LogModError>)
        .Method("SendMessage", &Mod::SendMessage)
        .Method("SendMessageAll", &Mod::SendMessageAll)
        .Method("SpawnPlayer", &Mod::SpawnPlayer);

    SQClassDef<ModClient>("ModClient")
        .Constructor<std::string_view>()
        .Static("Info", &WriteReport<LogModClientInfo>)
        .Static("Warning", &WriteReport<LogModClientWarning>)
        .Static("Error", &WriteReport<LogModClientError>)
        .Method("SpawnRequest", &ModClient::SpawnRequest)
        .Method("SendMessage", &ModClient::SendMessage)
        .Method("SendChat", &ModClient::SendChat);

    SQClassDef<ModManager>("ModManager")
        // Whatever a script passes is ignored.
        .Constructor([](const ScriptArguments&) { return std::make_unique<ModManager>(); })
        .Method("RegisterSpawnPoint", &ModManager::RegisterSpawnPoint)
        .Method("GetSpawnPointCount", &ModManager::GetSpawnPointCount)
        .Method("GetRandomSpawnPoint", &ModManager::GetRandomSpawnPoint)
        .Method("GetRandomizedSpawnPoint", &ModManager::GetRandomizedSpawnPoint)
        .Method("GetSpawnPoint", &ModManager::GetSpawnPoint)
        .Method("GetCurrentMod", [](const ModManager& mods) { return ScriptInstanceOf(mods.GetCurrentMod()); })
        .Method("GetCurrentModClient", [](const ModManager&) { return ScriptInstanceOf(GetActiveModClient()); })
        .Method("AddMod", &ModManager::AddMod)
        .Method("GetFirstPlayer", &ModManager::GetFirstPlayer)
        .Method("GetLocalPlayer", [](const ModManager&) { return TheMessageMgr->GetLocalPlayer(); });
}

void RegisterNetworkScriptClasses() {
    SQClassDef<ServerEntry>("ServerInfo")
        .Method("GetAddress", &ServerEntry::GetAddress)
        .Method("GetNumericAddress", &ServerEntry::GetNumericAddress)
        .Method("GetPort", &ServerEntry::GetPort)
        .Method("GetQueryPort", &ServerEntry::GetQueryPort)
        .Method("LocalServer", &ServerEntry::LocalServer)
        .Method("GetServerName", &ServerEntry::GetServerName);

    SQClassDef<NetworkManager>("NetworkManager")
        .Constructor<std::string_view, int32_t>()
        .Method("GetPort", &NetworkManager::GetPort)
        .Method("GetCurrentMap", &NetworkManager::GetCurrentMap)
        .Method("ConnectLan", &NetworkManager::ConnectLan)
        .Method("DisconnectLan", &NetworkManager::DisconnectLan)
        .Method("GetConnectedServer", &NetworkManager::GetConnectedServer)
        .Method("Connecting", &NetworkManager::Connecting)
        .Method("Connected", &NetworkManager::Connected)
        .Method("ConnectedLan", &NetworkManager::ConnectedLan)
        .Method("IsDedicated", &NetworkManager::IsDedicated)
        .Method("IsServer", &NetworkManager::IsServer)
        .Method("StartServer", &NetworkManager::ServerStart)
        .Method("StopServer", &NetworkManager::StopServer);

    SQClassDef<MapInfo>("MapInfo")
        .Method("SetValid", &MapInfo::SetValid)
        .Method("GetMinorVersion", &MapInfo::GetMinorVersion)
        .Method("GetMajorVersion", &MapInfo::GetMajorVersion)
        .Method("SetMinorVersion", &MapInfo::SetMinorVersion)
        .Method("SetMajorVersion", &MapInfo::SetMajorVersion)
        .Method("GetUrl", &MapInfo::GetUrl)
        .Method("SetUrl", &MapInfo::SetUrl);
}

} // namespace C4
