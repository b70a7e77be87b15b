#include "rkCode/net/online/rkOnlineScriptApi.h"

#include "rkCode/core/rkLog.h"
#include "rkCode/net/online/rkCurlMgr.h"
#include "rkCode/net/online/rkGameSpyManager.h"
#include "rkCode/net/online/rkQueryBuffer.h"
#include "rkCode/script/binding/rkSQClassDef.h"

namespace C4 {

namespace {

using matchmaking::KeyKind;

template <KeyKind Kind>
int GetIndexedInteger(const ServerObject& server, int index, std::string_view key) {
    return server.GetInteger(GetIndexedName(Kind, key, index));
}

template <KeyKind Kind>
String GetIndexedString(const ServerObject& server, int index, std::string_view key) {
    return server.GetString(GetIndexedName(Kind, key, index));
}

template <KeyKind Kind>
void AddQueryKey(GameSpyManagerBase& manager, int id) {
    manager.AddQueryKey(Kind, id);
}

template <KeyKind Kind>
int AddNewQueryKey(GameSpyManagerBase& manager, std::string_view name) {
    return manager.AddNewQueryKey(Kind, name);
}

/// Scripts pass a name, a text, the game's name, its secret key and two integers. The text and the integers mean
/// nothing to this service.
std::unique_ptr<GameSpyManagerBase> ConstructManager(const ScriptArguments& arguments) {
    enum { kName, kGameName = 2, kSecretKey, kCount = 6 };
    if (arguments.GetCount() != kCount) {
        return nullptr;
    }
    return std::make_unique<GameSpyManagerBase>(arguments.GetString(kName), arguments.GetString(kGameName),
                                                arguments.GetString(kSecretKey));
}

} // namespace

void RegisterGameSpyScriptClasses() {
    SQClassDef<QueryBuffer>("QueryBuffer")
        .Method("AddInteger", &QueryBuffer::AddInteger)
        .Method("AddString", &QueryBuffer::AddString);

    SQClassDef<ServerObject>("ServerObject")
        .Method("GetServerInfo", &ServerObject::GetServerInfo)
        .Method("LanServer", &ServerObject::LanServer)
        .Method("UpdateServer", &ServerObject::UpdateServer)
        .Method("GetPing", &ServerObject::GetPing)
        .Method("GetPlayerInteger", &GetIndexedInteger<KeyKind::kPlayer>)
        .Method("GetPlayerString", &GetIndexedString<KeyKind::kPlayer>)
        .Method("GetTeamInteger", &GetIndexedInteger<KeyKind::kTeam>)
        .Method("GetTeamString", &GetIndexedString<KeyKind::kTeam>)
        .Method("GetServerInteger", &ServerObject::GetInteger)
        .Method("GetServerString", &ServerObject::GetString);

    SQClassDef<GameSpyManagerBase>("GameSpyManagerBase")
        .Constructor(&ConstructManager)
        .Static("Warning", [](std::string_view text) { LogBackendWarning(text).Finish(); })
        .Method("SetPlayerCount", &GameSpyManagerBase::SetPlayerCount)
        .Method("SetTeamCount", &GameSpyManagerBase::SetTeamCount)
        .Method("AddServerQueryKey", &AddQueryKey<KeyKind::kServer>)
        .Method("AddPlayerQueryKey", &AddQueryKey<KeyKind::kPlayer>)
        .Method("AddTeamQueryKey", &AddQueryKey<KeyKind::kTeam>)
        .Method("AddNewServerQueryKey", &AddNewQueryKey<KeyKind::kServer>)
        .Method("AddNewPlayerQueryKey", &AddNewQueryKey<KeyKind::kPlayer>)
        .Method("AddNewTeamQueryKey", &AddNewQueryKey<KeyKind::kTeam>)
        .Method("SendHeartbeat", &GameSpyManagerBase::SendHeartbeat)
        .Method("AddQueryField", &GameSpyManagerBase::AddQueryField)
        .Method("StartServerBrowsing", &GameSpyManagerBase::StartServerBrowsing)
        .Method("HaltServerBrowsing", &GameSpyManagerBase::HaltServerBrowsing)
        .Method("StopServerBrowsing", &GameSpyManagerBase::StopServerBrowsing)
        .Method("GetServerCount", &GameSpyManagerBase::GetServerCount)
        .Method("GetPendingServerCount", &GameSpyManagerBase::GetPendingServerCount)
        .Method("QueryServer", &GameSpyManagerBase::QueryServer)
        .Method("ScriptInit", &GameSpyManagerBase::ScriptInit)
        .Method("GetBackendInfo", &GameSpyManagerBase::GetBackendInfo);
}

void RegisterCurlScriptClasses() {
    SQClassDef<CurlMgrBase>("CurlMgrBase")
        .Constructor<std::string_view>()
        .Method("ScriptInit", &CurlMgrBase::ScriptInit)
        .Method("ScriptCleanup", &CurlMgrBase::ScriptCleanup)
        .Method("SendRequest", &CurlMgrBase::SendRequest);
}

} // namespace C4
