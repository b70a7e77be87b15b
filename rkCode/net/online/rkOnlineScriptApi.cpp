#include "rkCode/net/online/rkOnlineScriptApi.h"

#include "rkCode/base/rkLog.h"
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
        .Method<&QueryBuffer::AddInteger>("AddInteger")
        .Method<&QueryBuffer::AddString>("AddString");

    SQClassDef<ServerObject>("ServerObject")
        .Method<&ServerObject::GetServerInfo>("GetServerInfo")
        .Method<&ServerObject::LanServer>("LanServer")
        .Method<&ServerObject::UpdateServer>("UpdateServer")
        .Method<&ServerObject::GetPing>("GetPing")
        .Method<&GetIndexedInteger<KeyKind::kPlayer>>("GetPlayerInteger")
        .Method<&GetIndexedString<KeyKind::kPlayer>>("GetPlayerString")
        .Method<&GetIndexedInteger<KeyKind::kTeam>>("GetTeamInteger")
        .Method<&GetIndexedString<KeyKind::kTeam>>("GetTeamString")
        .Method<&ServerObject::GetInteger>("GetServerInteger")
        .Method<&ServerObject::GetString>("GetServerString");

    SQClassDef<GameSpyManagerBase>("GameSpyManagerBase")
        .Constructor(&ConstructManager)
        .Static("Warning", [](std::string_view text) { LogBackendWarning(text).Finish(); })
        .Method<&GameSpyManagerBase::SetPlayerCount>("SetPlayerCount")
        .Method<&GameSpyManagerBase::SetTeamCount>("SetTeamCount")
        .Method<&AddQueryKey<KeyKind::kServer>>("AddServerQueryKey")
        .Method<&AddQueryKey<KeyKind::kPlayer>>("AddPlayerQueryKey")
        .Method<&AddQueryKey<KeyKind::kTeam>>("AddTeamQueryKey")
        .Method<&AddNewQueryKey<KeyKind::kServer>>("AddNewServerQueryKey")
        .Method<&AddNewQueryKey<KeyKind::kPlayer>>("AddNewPlayerQueryKey")
        .Method<&AddNewQueryKey<KeyKind::kTeam>>("AddNewTeamQueryKey")
        .Method<&GameSpyManagerBase::SendHeartbeat>("SendHeartbeat")
        .Method<&GameSpyManagerBase::AddQueryField>("AddQueryField")
        .Method<&GameSpyManagerBase::StartServerBrowsing>("StartServerBrowsing")
        .Method<&GameSpyManagerBase::HaltServerBrowsing>("HaltServerBrowsing")
        .Method<&GameSpyManagerBase::StopServerBrowsing>("StopServerBrowsing")
        .Method<&GameSpyManagerBase::GetServerCount>("GetServerCount")
        .Method<&GameSpyManagerBase::GetPendingServerCount>("GetPendingServerCount")
        .Method<&GameSpyManagerBase::QueryServer>("QueryServer")
        .Method<&GameSpyManagerBase::ScriptInit>("ScriptInit")
        .Method<&GameSpyManagerBase::GetBackendInfo>("GetBackendInfo");
}

void RegisterCurlScriptClasses() {
    SQClassDef<CurlMgrBase>("CurlMgrBase")
        .Constructor<std::string_view>()
        .Method<&CurlMgrBase::ScriptInit>("ScriptInit")
        .Method<&CurlMgrBase::ScriptCleanup>("ScriptCleanup")
        .Method<&CurlMgrBase::SendRequest>("SendRequest");
}

} // namespace C4
