#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/matchmaking/Reporter.h"
#include "rkCode/net/online/rkServerObject.h"
#include "rkCode/script/rkScriptObject.h"

namespace C4 {

/// Matchmaking for the scripts: a hosting game reports the keys that they supply, and a client browses the local
/// network or the master's list for servers to join. Its script instance owns it. Any of its operations may be called
/// from any of its events.
class GameSpyManagerBase : public ScriptObject,
                           public Singleton<GameSpyManagerBase>,
                           private matchmaking::ReportSource {
public:
    using KeyKind = matchmaking::KeyKind;

    enum class Availability { kAvailable = 1, kUnavailable = 2 };

    /// Only games with the same `gameName` and `secretKey` see each other. Waits for the master, for less than a
    /// second.
    GameSpyManagerBase(std::string_view name, std::string_view gameName, std::string_view secretKey);

    /// Once a frame. All events but those of players are fired here.
    void Update();

    Availability GetBackendInfo() const { return availability_; }

    // Reporting. A dedicated server reports from construction on, any other while it hosts.

    void StartReporting();
    void StopReporting();
    void SendHeartbeat();
    void HandlePlayerConnect() const;
    void HandlePlayerDisconnect() const;

    /// Announces a key, so that the scripts are asked for its value.
    void AddQueryKey(KeyKind kind, int id) { announcedKeys_.emplace_back(kind, id); }
    /// Names a custom key and announces it. Its id.
    int AddNewQueryKey(KeyKind kind, std::string_view name);
    /// The scripts' answers to the count events.
    void SetPlayerCount(int count) { playerCount_ = count; }
    void SetTeamCount(int count) { teamCount_ = count; }

    // Browsing.

    /// A key that the master's list shall carry.
    void AddQueryField(uint8_t id) { queryFields_.insert(id); }
    /// Starts with an empty list. `filter` is for the master only.
    bool StartServerBrowsing(bool lan, bool updateNow, std::string_view filter);
    void HaltServerBrowsing();
    void StopServerBrowsing();
    int GetServerCount() const { return browser_ ? browser_->GetServerCount() : 0; }
    int GetPendingServerCount() const { return browser_ ? browser_->GetPendingCount() : 0; }
    bool QueryServer(std::string_view host, int port) { return browser_ && browser_->Update(host, port); }

private:
    void BindEvents() override;
    void UnbindEvents() override;

    void InitReporting();

    Array<std::pair<int, String>> GetKeys(KeyKind kind) override;
    int GetCount(KeyKind kind) override;
    std::optional<String> GetValue(KeyKind kind, int id, int index) override;
    /// Once the scripts have stopped: the values of the keys that a browser needs to list the server.
    std::optional<String> GetEssentialValue(int id) const;
    void OnListed() override;
    void OnError(matchmaking::ReportError error, std::string_view detail) override;

    Array<String> GetQueryFieldNames() const;
    void HandleBrowserEvent(const matchmaking::BrowserEvent& event);
    void HandleServerUpdate(const Link<ServerObject>& server, bool complete) const;

    const matchmaking::Service service_;
    const Availability availability_;
    matchmaking::KeyNames keyNames_;

    std::shared_ptr<matchmaking::Reporter> reporter_; ///< Shared only with `Update`, whose events may stop reporting.
    Array<std::pair<KeyKind, int>> announcedKeys_;
    int playerCount_ = 0;
    int teamCount_ = 0;

    std::unique_ptr<matchmaking::Browser> browser_;
    bool browsingLan_ = false;
    std::set<uint8_t> queryFields_;
    std::deque<ServerObject> servers_; ///< Those that the browser has deleted too: scripts may still hold them.
    std::map<const matchmaking::Server*, ServerObject*> objectByServer_;

    struct Events {
        ScriptCallback playerConnect, playerDisconnect;
        ScriptCallback serverKey, playerKey, teamKey, playerCount, teamCount;
        ScriptCallback serverAdded, serverUpdated, serverRemoved, queryFinished;
    } events_;
};

extern GameSpyManagerBase* TheGameSpyManager;

} // namespace C4
