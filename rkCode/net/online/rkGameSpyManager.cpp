#include "rkCode/net/online/rkGameSpyManager.h"

#include "platform/engine/base/Text.h"
#include "rkCode/base/rkLog.h"
#include "rkCode/core/rkGameSettings.h"
#include "rkCode/net/online/rkQueryBuffer.h"
#include "rkCode/net/rkNetwork.h"
#include "rkCode/script/rkScriptCallback.h"

namespace C4 {

GameSpyManagerBase* TheGameSpyManager = nullptr;

namespace {

using matchmaking::BrowseError;
using matchmaking::BrowserReason;
using matchmaking::ReportError;

constexpr size_t kMaxServiceTextLength = 31;

/// An id is given out once in the module's life, whichever manager asks.
int nextCustomKeyId = matchmaking::KeyNames::kFirstCustomId;

bool IsInternetServer() {
    return TheNetworkManager && TheNetworkManager->IsInternetServer();
}

int GetQueryBasePort() {
    return TheGameSettings->GetVariable(GameVariable::kQueryBasePort).GetIntegerValue();
}

std::string_view GetErrorText(ReportError error) {
    switch (error) {
    case ReportError::kNoSocket:
        return "Socket initialization failed";
    case ReportError::kNoPort:
        return "No available Port found";
    case ReportError::kMasterNotFound:
        return "Master Server DNS lookup failed";
    case ReportError::kMasterFailed:
        return "Master Server is down or firewall is blocking UDP";
    }
    return {};
}

} // namespace

GameSpyManagerBase::GameSpyManagerBase(std::string_view name, std::string_view gameName, std::string_view secretKey)
    : ScriptObject(name), Singleton(TheGameSpyManager),
      service_(matchmaking::Service::FromVariables(gameName.substr(0, kMaxServiceTextLength),
                                                   secretKey.substr(0, kMaxServiceTextLength))),
      availability_(service_.IsMasterAvailable() ? Availability::kAvailable : Availability::kUnavailable) {
    if (IsDedicatedServer()) {
        LogBackendWarning::SetMask(kMaskWithConsole | kOutputMessageBox);
        LogBackendInfo::SetMask(kMaskDefault);
        InitReporting();
    } else {
        LogBackendWarning::SetMask(kMaskWithConsole);
        LogBackendError::SetMask(kMaskWithDialog);
    }
}

void GameSpyManagerBase::BindEvents() {
    FindScriptCallback(*this, events_.playerConnect, "PlayerConnectEvent");
    FindScriptCallback(*this, events_.playerDisconnect, "PlayerDisconnectEvent");
    FindScriptCallback(*this, events_.serverKey, "ServerKeyCallback");
    FindScriptCallback(*this, events_.playerKey, "PlayerKeyCallback");
    FindScriptCallback(*this, events_.teamKey, "TeamKeyCallback");
    FindScriptCallback(*this, events_.playerCount, "PlayerCountCallback");
    FindScriptCallback(*this, events_.teamCount, "TeamCountCallback");
    FindScriptCallback(*this, events_.serverAdded, "ServerAdded");
    FindScriptCallback(*this, events_.serverUpdated, "ServerUpdated");
    FindScriptCallback(*this, events_.serverRemoved, "ServerRemoved");
    FindScriptCallback(*this, events_.queryFinished, "QueryFinishedResult");
}

void GameSpyManagerBase::UnbindEvents() {
    events_ = {};
}

void GameSpyManagerBase::Update() {
    const SquirrelObject self = HoldOwner();
    if (const std::shared_ptr reporter = reporter_) {
        reporter->Think(*this, matchmaking::Clock::now());
    }
    if (browser_) {
        browser_->Think(matchmaking::Clock::now());
    }
    while (const std::optional event = browser_ ? browser_->TakeEvent() : std::nullopt) {
        HandleBrowserEvent(*event);
    }
}

// Reporting

void GameSpyManagerBase::InitReporting() {
    if (reporter_) {
        return;
    }
    reporter_ = std::make_shared<matchmaking::Reporter>(service_);
    const bool isPublic = IsInternetServer() && availability_ == Availability::kAvailable;
    if (const std::optional<ReportError> error = reporter_->Open(GetQueryBasePort(), isPublic)) {
        reporter_.reset();
        LogBackendError(GetErrorText(*error)).Finish();
    }
}

void GameSpyManagerBase::StartReporting() {
    if (!IsDedicatedServer()) {
        InitReporting();
    } else if (IsInternetServer()) {
        SendHeartbeat();
    }
}

void GameSpyManagerBase::StopReporting() {
    if (!IsDedicatedServer()) {
        reporter_.reset();
    }
}

void GameSpyManagerBase::SendHeartbeat() {
    if (reporter_) {
        reporter_->NoteStateChanged();
        LogBackendInfo("Sending Heartbeat");
    }
}

void GameSpyManagerBase::HandlePlayerConnect() const {
    if (IsInternetServer()) {
        events_.playerConnect.Fire();
    }
}

void GameSpyManagerBase::HandlePlayerDisconnect() const {
    if (IsInternetServer()) {
        events_.playerDisconnect.Fire();
    }
}

int GameSpyManagerBase::AddNewQueryKey(KeyKind kind, std::string_view name) {
    const int id = nextCustomKeyId++;
    keyNames_.Register(id, name);
    AddQueryKey(kind, id);
    return id;
}

Array<std::pair<int, String>> GameSpyManagerBase::GetKeys(KeyKind kind) {
    Array<std::pair<int, String>> keys;
    for (const auto& [keyKind, id] : announcedKeys_) {
        if (String name = keyNames_.Find(id); keyKind == kind && !name.empty()) {
            keys.emplace_back(id, std::move(name));
        }
    }
    return keys;
}

int GameSpyManagerBase::GetCount(KeyKind kind) {
    const bool players = kind == KeyKind::kPlayer;
    int& count = players ? playerCount_ : teamCount_;
    count = 0;
    (players ? events_.playerCount : events_.teamCount).Fire();
    return count;
}

std::optional<String> GameSpyManagerBase::GetValue(KeyKind kind, int id, int index) {
    if (!IsScriptHealthy()) {
        return kind == KeyKind::kServer ? GetEssentialValue(id) : std::nullopt;
    }
    QueryBuffer buffer;
    if (kind == KeyKind::kServer) {
        events_.serverKey.Fire(id, &buffer);
    } else {
        (kind == KeyKind::kPlayer ? events_.playerKey : events_.teamKey).Fire(id, index, &buffer);
    }
    return buffer.GetValue();
}

std::optional<String> GameSpyManagerBase::GetEssentialValue(int id) const {
    const String name = keyNames_.Find(id);
    if (name == matchmaking::kHostNameKey) {
        return TheGameSettings->GetVariable(GameVariable::kServerName).GetValue();
    }
    if (name == matchmaking::kHostPortKey && TheNetworkManager) {
        return Text::IntegerToString(TheNetworkManager->GetPort());
    }
    return std::nullopt;
}

void GameSpyManagerBase::OnListed() {
    LogBackendInfo("Server successfully listed on backend.");
}

void GameSpyManagerBase::OnError(ReportError error, std::string_view detail) {
    LogBackendError("^ (^)") << GetErrorText(error) << detail;
}

// Browsing

bool GameSpyManagerBase::StartServerBrowsing(bool lan, bool updateNow, std::string_view filter) {
    if (!lan && availability_ != Availability::kAvailable) {
        return false;
    }
    StopServerBrowsing();
    browser_ = matchmaking::Browser::Open(service_);
    if (!browser_) {
        LogBackendWarning("ServerBrowserNew (Server Browser) failed.").Finish();
        return false;
    }
    browsingLan_ = lan;
    if (!updateNow) {
        return true;
    }
    if (lan) {
        browser_->BrowseLan(static_cast<uint16_t>(GetQueryBasePort()));
    } else if (const std::optional<BrowseError> error = browser_->BrowseInternet(GetQueryFieldNames(), filter)) {
        LogBackendWarning("Query Error: ^") << Describe(*error);
        StopServerBrowsing();
        return false;
    }
    return true;
}

void GameSpyManagerBase::HaltServerBrowsing() {
    if (browser_) {
        browser_->Halt();
    }
}

void GameSpyManagerBase::StopServerBrowsing() {
    objectByServer_.clear();
    servers_.clear();
    browser_.reset();
}

Array<String> GameSpyManagerBase::GetQueryFieldNames() const {
    Array<String> names;
    for (uint8_t id : queryFields_) {
        if (String name = keyNames_.Find(id); !name.empty()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

void GameSpyManagerBase::HandleBrowserEvent(const matchmaking::BrowserEvent& event) {
    const auto known = objectByServer_.find(event.server);
    ServerObject* server = known != objectByServer_.end() ? known->second : nullptr;
    switch (event.reason) {
    case BrowserReason::kServerAdded:
        objectByServer_[event.server] = &servers_.emplace_back(*browser_, *event.server, browsingLan_);
        break;
    case BrowserReason::kServerUpdated:
        HandleServerUpdate(server, event.server->hasFullKeys);
        break;
    case BrowserReason::kUpdateFailed:
        server->NoteFailure();
        events_.serverUpdated.Fire(server, false);
        break;
    case BrowserReason::kServerDeleted:
        objectByServer_.erase(known);
        events_.serverRemoved.Fire(server);
        break;
    case BrowserReason::kComplete:
        events_.queryFinished.Fire(false);
        break;
    case BrowserReason::kFailed:
        LogBackendError("Query Error: ^") << Describe(BrowseError::kMasterSilent);
        events_.queryFinished.Fire(true);
        break;
    case BrowserReason::kLeftOut:
        LogBackendWarning("The browser keeps ^ servers, and ^ bytes of the keys of each: it has left out the rest.")
            << static_cast<uint32_t>(matchmaking::Browser::kMaxServers)
            << static_cast<uint32_t>(matchmaking::Browser::kMaxKeysSize);
        break;
    }
}

void GameSpyManagerBase::HandleServerUpdate(const Link<ServerObject>& server, bool complete) const {
    const bool first = server->NoteUpdate();
    if (first) {
        events_.serverAdded.Fire(server);
    }
    if (server && (complete || !first)) {
        events_.serverUpdated.Fire(server, complete);
    }
}

} // namespace C4
