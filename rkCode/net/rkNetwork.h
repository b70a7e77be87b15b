#pragma once

#include "platform/engine/base/Singleton.h"
#include "rkCode/net/rkMapInfo.h"
#include "rkCode/net/rkServerEntry.h"
#include "rkCode/script/rkScriptObject.h"

#include <deque>

namespace C4 {

class SpawnPoint;

/// Hosts or joins one game at a time, loads and unloads its world, and tells the scripts how that went. Its script
/// instance owns it. Any of its operations may be called from any script event.
class NetworkManager : public ScriptObject, public Singleton<NetworkManager> {
public:
    /// Only machines with the same `protocol` number can play together.
    NetworkManager(std::string_view name, int32_t protocol);

    /// Once a frame.
    void Update();

    bool Connecting() const { return state_ == State::kConnecting; }
    /// In a game, as a client or as its server.
    bool Connected() const { return state_ == State::kInGame; }
    bool ConnectedLan() const { return Connected() && !internetGame_; }
    bool IsServer() const { return TheMessageMgr->IsServer(); }
    bool IsDedicated() const { return dedicated_ != Dedicated::kNo; }
    bool IsInternetServer() const { return dedicated_ == Dedicated::kInternet; }
    /// This machine's port; 0 outside a game.
    int GetPort() const;

    // Hosting.

    /// Hosts the game that the "Server..." variables describe. False, with a report, when that fails, and false
    /// without any effect while another game runs.
    bool ServerStart();
    void StopServer();
    const String& GetCurrentMap() const { return currentMap_; }
    const MapInfo& GetHostedMapInfo() const { return hostedMapInfo_; }

    // Joining.

    /// The entry lives as long as this manager.
    ServerEntry* AddServer(const NetworkAddress& address, bool local, int queryPort, std::string_view name);
    void ConnectLan(ServerEntry* server);
    /// Leaves the game, or gives up connecting.
    void DisconnectLan();
    /// The server being joined or joined; else null.
    ServerEntry* GetConnectedServer() const { return currentServer_; }

    // What the application hears from the server.

    void OnConnectionAccepted();
    void OnConnectionFailed(ConnectFailure reason);
    void OnGameInfo(std::string_view map, int32_t majorVersion, int32_t minorVersion, std::string_view url);
    /// `reason` tells the scripts why this machine gave up by itself.
    void ConnectionLost(bool timedOut, std::string_view reason = {});

private:
    void BindEvents() override;
    void UnbindEvents() override;

    enum class State { kConnecting, kInGame, kIdle };
    enum class Dedicated { kNo, kLan, kInternet };

    static constexpr Milliseconds kKeepAliveInterval = 2000;

    /// Also true while `ServerStart` is at work.
    bool IsBusy() const { return state_ != State::kIdle || TheMessageMgr->IsMultiplayer(); }

    bool OpenServerPort();
    Link<SpawnPoint> LoadHostedMap(const String& map);
    void StartMod(const String& map);
    void EnterLocalPlayer();
    void EndGame();

    const int32_t protocol_;
    Dedicated dedicated_;
    State state_ = State::kIdle;
    bool internetGame_ = false;
    bool stopping_ = false; ///< `StopServer` is firing its events.
    Milliseconds untilKeepAlive_ = kKeepAliveInterval;

    String currentMap_;
    MapInfo hostedMapInfo_;
    std::deque<ServerEntry> servers_;
    Link<ServerEntry> currentServer_;

    struct Events {
        ScriptCallback connectSuccess, connectFailure, connectionLost, getMapInfo, mapError;
    } events_;
};

extern NetworkManager* TheNetworkManager;

/// The network manager's word on it; the engine's while there is none.
bool IsDedicatedServer();

} // namespace C4
