#include "rkCode/net/rkNetworkScriptApi.h"

#include "rkCode/base/rkLog.h"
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
        .Static<&WriteReport<LogModInfo>>("Info")
        .Static<&WriteReport<LogModWarning>>("Warning")
        .Static<&WriteReport<LogModError>>("Error")
        .Method<&Mod::SendMessage>("SendMessage")
        .Method<&Mod::SendMessageAll>("SendMessageAll")
        .Method<&Mod::SpawnPlayer>("SpawnPlayer");

    SQClassDef<ModClient>("ModClient")
        .Constructor<std::string_view>()
        .Static<&WriteReport<LogModClientInfo>>("Info")
        .Static<&WriteReport<LogModClientWarning>>("Warning")
        .Static<&WriteReport<LogModClientError>>("Error")
        .Method<&ModClient::SpawnRequest>("SpawnRequest")
        .Method<&ModClient::SendMessage>("SendMessage")
        .Method<&ModClient::SendChat>("SendChat");

    SQClassDef<ModManager>("ModManager")
        // Whatever a script passes is ignored.
        .Constructor([](const ScriptArguments&) { return std::make_unique<ModManager>(); })
        .Method<&ModManager::RegisterSpawnPoint>("RegisterSpawnPoint")
        .Method<&ModManager::GetSpawnPointCount>("GetSpawnPointCount")
        .Method<&ModManager::GetRandomSpawnPoint>("GetRandomSpawnPoint")
        .Method<&ModManager::GetRandomizedSpawnPoint>("GetRandomizedSpawnPoint")
        .Method<&ModManager::GetSpawnPoint>("GetSpawnPoint")
        .Method("GetCurrentMod", [](const ModManager& mods) { return ScriptInstanceOf(mods.GetCurrentMod()); })
        .Method("GetCurrentModClient", [](const ModManager&) { return ScriptInstanceOf(GetActiveModClient()); })
        .Method<&ModManager::AddMod>("AddMod")
        .Method<&ModManager::GetFirstPlayer>("GetFirstPlayer")
        .Method("GetLocalPlayer", [](const ModManager&) { return TheMessageMgr->GetLocalPlayer(); });
}

void RegisterNetworkScriptClasses() {
    SQClassDef<ServerEntry>("ServerInfo")
        .Method<&ServerEntry::GetAddress>("GetAddress")
        .Method<&ServerEntry::GetNumericAddress>("GetNumericAddress")
        .Method<&ServerEntry::GetPort>("GetPort")
        .Method<&ServerEntry::GetQueryPort>("GetQueryPort")
        .Method<&ServerEntry::LocalServer>("LocalServer")
        .Method<&ServerEntry::GetServerName>("GetServerName");

    SQClassDef<NetworkManager>("NetworkManager")
        .Constructor<std::string_view, int32_t>()
        .Method<&NetworkManager::GetPort>("GetPort")
        .Method<&NetworkManager::GetCurrentMap>("GetCurrentMap")
        .Method<&NetworkManager::ConnectLan>("ConnectLan")
        .Method<&NetworkManager::DisconnectLan>("DisconnectLan")
        .Method<&NetworkManager::GetConnectedServer>("GetConnectedServer")
        .Method<&NetworkManager::Connecting>("Connecting")
        .Method<&NetworkManager::Connected>("Connected")
        .Method<&NetworkManager::ConnectedLan>("ConnectedLan")
        .Method<&NetworkManager::IsDedicated>("IsDedicated")
        .Method<&NetworkManager::IsServer>("IsServer")
        .Method<&NetworkManager::ServerStart>("StartServer")
        .Method<&NetworkManager::StopServer>("StopServer");

    SQClassDef<MapInfo>("MapInfo")
        .Method<&MapInfo::SetValid>("SetValid")
        .Method<&MapInfo::GetMinorVersion>("GetMinorVersion")
        .Method<&MapInfo::GetMajorVersion>("GetMajorVersion")
        .Method<&MapInfo::SetMinorVersion>("SetMinorVersion")
        .Method<&MapInfo::SetMajorVersion>("SetMajorVersion")
        .Method<&MapInfo::GetUrl>("GetUrl")
        .Method<&MapInfo::SetUrl>("SetUrl");
}

} // namespace C4
