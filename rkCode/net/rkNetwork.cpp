#include "rkCode/net/rkNetwork.h"

#include "platform/engine/Engine.h"
#include "platform/engine/base/Text.h"
#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/input/InputMgr.h"
#include "platform/engine/network/NetworkMgr.h"
#include "platform/engine/scene/WorldMgr.h"
#include "rkCode/base/rkLog.h"
#include "rkCode/core/camera/rkCameraManager.h"
#include "rkCode/core/rkGameSettings.h"
#include "rkCode/entity/rkEntityMgr.h"
#include "rkCode/net/clock/rkTimeSync.h"
#include "rkCode/net/mod/rkModManager.h"
#include "rkCode/net/online/rkGameSpyManager.h"
#include "rkCode/net/rkGamePlayer.h"

#include <algorithm>

namespace C4 {

NetworkManager* TheNetworkManager = nullptr;

namespace {

constexpr std::string_view kWorldFolder = "WorldFile/";
constexpr size_t kMaxMapLength = 63; // Of a map's name, and of its path.

constexpr int kPortAttempts = 100;

/// The scripts' failure reason that follows those of `ConnectFailure`.
constexpr int kConnectFailureBusy = 4;

Variable& VariableOf(GameVariable variable) {
    return TheGameSettings->GetVariable(variable);
}

String WorldPath(std::string_view map) {
    return Text::CopyText(String(kWorldFolder).append(map), kMaxMapLength);
}

bool HasParentSegment(std::string_view path) {
    String delimited = '/' + String(path) + '/';
    std::ranges::replace(delimited, '\\', '/');
    return delimited.find("/../") != String::npos;
}

/// Does nothing once a script event has had `world` unloaded.
void Unload(const Link<World>& world) {
    if (world && world == TheWorldMgr->GetWorld()) {
        RemoveWorldEntities(world);
    }
    if (world && world == TheWorldMgr->GetWorld()) {
        TheWorldMgr->UnloadWorld();
    }
}

bool LoadMap(std::string_view map) {
    Unload(TheWorldMgr->GetWorld());
    return TheWorldMgr->LoadWorld(WorldPath(map)) == WorldResult::kOkay;
}

SpawnPoint* ChooseSpawnPoint() {
    return TheModManager ? TheModManager->GetRandomizedSpawnPoint() : nullptr;
}

/// A dedicated server that has never hosted a game exits with the reason why it could not.
void NoteStartFailure(std::string_view reason) {
    if (IsDedicatedServer()) {
        TheEngine->NoteFailure(reason);
    }
}

void PlaceCameraAt(const SpawnPoint* point) {
    if (TheCameraManager && point && point->GetNode()) {
        TheCameraManager->ActivateAt(point->GetNode()->GetWorldPosition(), 0.0f, 0.0f);
    }
}

} // namespace

bool IsDedicatedServer() {
    return TheNetworkManager ? TheNetworkManager->IsDedicated() : TheEngine->IsDedicated();
}

NetworkManager::NetworkManager(std::string_view name, int32_t protocol)
    : ScriptObject(name), Singleton(TheNetworkManager), protocol_(protocol) {
    const int32_t mode = TheEngine->GetVariable("dedicated")->GetIntegerValue();
    dedicated_ = mode == 0 ? Dedicated::kNo : mode == 1 ? Dedicated::kLan : Dedicated::kInternet;
    if (IsDedicated()) {
        TheInputMgr->SetInputMode(InputMode::kInterface);
        LogScriptInfo::SetMask(kMaskSilent);
        LogComponentInfo::SetMask(kMaskSilent);
    }
}

void NetworkManager::BindEvents() {
    FindScriptCallback(*this, events_.connectSuccess, "ConnectLanSuccessEvent");
    FindScriptCallback(*this, events_.connectFailure, "ConnectLanFailureEvent");
    FindScriptCallback(*this, events_.connectionLost, "ConnectionLanLostEvent");
    FindScriptCallback(*this, events_.getMapInfo, "GetMapInfoEvent");
    FindScriptCallback(*this, events_.mapError, "MapErrorEvent");
}

void NetworkManager::UnbindEvents() {
    events_ = {};
}

void NetworkManager::Update() {
    if (state_ == State::kIdle) {
        TheNetworkMgr->Terminate();
    }
    if (IsServer()) {
        untilKeepAlive_ -= TheTimeMgr->GetSystemDeltaTime();
        if (untilKeepAlive_ < 0) {
            untilKeepAlive_ = kKeepAliveInterval;
            TheMessageMgr->SendMessageAll(Message(kMessageServerKeepAlive));
        }
    }
}

int NetworkManager::GetPort() const {
    return TheNetworkMgr->GetPort();
}

void NetworkManager::EndGame() {
    TheMessageMgr->EndGame();
    TheTimeSync->Stop();
    currentServer_ = nullptr;
}

// Hosting

bool NetworkManager::ServerStart() {
    if (IsBusy() || !OpenServerPort()) {
        return false;
    }
    const String map = VariableOf(GameVariable::kServerMapList).GetValue();
    const Link<SpawnPoint> spawnPoint = LoadHostedMap(map);
    if (!spawnPoint) {
        EndGame();
        return false;
    }

    const NetworkAddress address = TheNetworkMgr->GetLocalAddress();
    TheTimeSync->Reset(address);
    LogGameInfo("Starting Server at ^ (^, ^).")
        << MessageMgr::AddressToString(address, true) << (IsDedicated() ? "dedicated" : "not dedicated")
        << (IsInternetServer() ? "internet" : "local");
    PlaceCameraAt(spawnPoint);
    StartMod(map);
    EnterLocalPlayer();

    state_ = State::kInGame;
    internetGame_ = IsInternetServer();
    if (IsDedicated()) {
        TheEngine->NoteSuccess();
    }
    if (TheGameSpyManager) {
        TheGameSpyManager->StartReporting();
    }
    if (Mod* mod = GetActiveMod()) {
        mod->CallStart();
    }
    return true;
}

/// Takes the first free port from the configured one on. Each is written as a 16-bit port, so from 65536 on the system
/// chooses. A server that is not on its first choice says where it is, and keeps that port in ServerPort.
bool NetworkManager::OpenServerPort() {
    // A dedicated server's own player takes a seat without playing.
    const int serverSeats = IsDedicated() ? 1 : 0;
    TheNetworkMgr->SetMaxConnectionCount(TheGameSettings->GetInteger(GameVariable::kServerMaxPlayers) + serverSeats);
    TheNetworkMgr->SetProtocol(static_cast<uint32_t>(protocol_));

    Variable& portSetting = VariableOf(GameVariable::kServerPort);
    const int firstPort = TheGameSettings->GetInteger(GameVariable::kServerPort);
    uint16_t port = 0;
    for (int attempt = 0; attempt < kPortAttempts; ++attempt) {
        port = static_cast<uint16_t>(firstPort + attempt);
        TheNetworkMgr->SetPortNumber(port);
        if (!TheMessageMgr->BeginMultiplayerGame(true)) {
            continue;
        }
        if (attempt != 0) {
            const int used = TheNetworkMgr->GetPort();
            LogNetworkWarning("Couldn't start network layer on Port (^), using Port (^)") << firstPort << used;
            portSetting.SetIntegerValue(used);
        }
        return true;
    }
    const String reason(
        (TextFormatter("Couldn't start network layer, perhaps the Port (^) is already in use?") << port).GetText());
    LogNetworkError(reason, {__LINE__, "C4::NetworkManager::ServerStart", "rkNetwork"}).Finish();
    NoteStartFailure(reason);
    return false;
}

/// One of the map's spawn points; null, with a report, when it cannot be played.
Link<SpawnPoint> NetworkManager::LoadHostedMap(const String& map) {
    if (!LoadMap(map)) {
        NoteStartFailure((LogGameError("Could not find Level ^.") << map).GetText());
        return nullptr;
    }
    currentMap_ = Text::CopyText(map, kMaxMapLength);

    const Link<SpawnPoint> spawnPoint = ChooseSpawnPoint();
    if (!spawnPoint) {
        NoteStartFailure((LogGameError("Map ^ doesn't contain spawn points.") << map).GetText());
        return nullptr;
    }

    hostedMapInfo_ = {};
    events_.getMapInfo.Fire(map, &hostedMapInfo_);
    if (!hostedMapInfo_.IsValid()) {
        NoteStartFailure((LogGameError("Invalid Map Data for ^.") << map).GetText());
        return nullptr;
    }
    return spawnPoint;
}

void NetworkManager::StartMod(const String& map) {
    const String name = VariableOf(GameVariable::kServerMod).GetValue();
    Link<Mod> mod = TheModManager->FindMod(name);
    if (!mod) {
        LogGameError("Couldn't find Mod ^, using default.") << name;
        mod = TheModManager->GetFirstMod();
    }
    TheModManager->SetCurrentMod(mod);
    if (mod) {
        mod->CallInitalize();
        LogGameInfo("Level ^ loaded, Mod ^ initialized.") << map << mod->GetObjectName();
    }
}

/// A host who plays goes through the events of a joining player.
void NetworkManager::EnterLocalPlayer() {
    GamePlayer* player = FindPlayer(kPlayerServer);
    player->SetFlag(IsDedicated() ? GamePlayerFlag::kDedicatedServer : GamePlayerFlag::kGameInfoSent);
    Mod* mod = GetActiveMod();
    if (IsDedicated() || !mod) {
        return;
    }
    const Link<ModClient> client = mod->GetClient();
    if (client) {
        client->CallInitalize(nullptr);
    }
    mod->CallPlayerInitEvent(player);
    mod->CallPlayerConnectEvent(player);
    if (client) {
        client->CallPlayerInitEvent(player);
    }
}

void NetworkManager::StopServer() {
    if (!Connected() || stopping_) {
        return;
    }
    stopping_ = true;
    const Link<Mod> mod = GetActiveMod();
    if (mod && !IsDedicated()) {
        mod->CallPlayerDisconnectEvent(TheMessageMgr->GetLocalPlayer(), false);
    }
    if (TheGameSpyManager) {
        TheGameSpyManager->StopReporting();
    }
    EndGame();

    if (World* world = TheWorldMgr->GetWorld()) {
        RemoveWorldEntities(world);
        if (ModClient* client = GetActiveModClient()) {
            client->CallCleanup();
        }
        if (mod) {
            mod->CallCleanup();
        }
        TheWorldMgr->UnloadWorld();
        LogGameInfo("Closing Server.");
    }

    if (TheModManager) {
        TheModManager->SetCurrentMod(nullptr);
    }
    state_ = State::kIdle;
    currentMap_.clear();
    stopping_ = false;
}

// Joining

ServerEntry* NetworkManager::AddServer(const NetworkAddress& address, bool local, int queryPort,
                                       std::string_view name) {
    return &servers_.emplace_back(address, local, queryPort, name);
}

void NetworkManager::ConnectLan(ServerEntry* server) {
    if (!server) {
        return;
    }
    if (IsBusy()) {
        DisconnectLan();
        events_.connectFailure.Fire(kConnectFailureBusy);
        return;
    }
    state_ = State::kConnecting;
    internetGame_ = false;
    TheNetworkMgr->SetProtocol(static_cast<uint32_t>(protocol_));
    TheNetworkMgr->SetPortNumber(0);
    if (!TheMessageMgr->BeginMultiplayerGame(false)) {
        OnConnectionFailed(ConnectFailure::kTimeout);
        return;
    }
    TheTimeSync->Reset(server->GetNetworkAddress());
    TheMessageMgr->Connect(server->GetNetworkAddress());
    currentServer_ = server;
}

void NetworkManager::DisconnectLan() {
    if (state_ == State::kIdle || stopping_) {
        return;
    }
    state_ = State::kIdle;
    EndGame();
    // A server can start the mod without a map, or take the map away; the scripts must still let go of its players.
    const Link<World> world = TheWorldMgr->GetWorld();
    if (ModClient* client = GetActiveModClient(); client && (world || client->IsRunning())) {
        client->CallCleanup();
    }
    Unload(world);
}

void NetworkManager::OnConnectionAccepted() {
    if (Connecting()) {
        state_ = State::kInGame;
        events_.connectSuccess.Fire();
    }
}

void NetworkManager::OnConnectionFailed(ConnectFailure reason) {
    DisconnectLan();
    events_.connectFailure.Fire(reason);
}

void NetworkManager::OnGameInfo(std::string_view map, int32_t majorVersion, int32_t minorVersion,
                                std::string_view url) {
    constexpr std::string_view kInvalidMap = "Invalid Map.";
    if (HasParentSegment(map) || HasParentSegment(WorldPath(map))) {
        ConnectionLost(false, kInvalidMap);
        return;
    }

    const Link<Player> stillJoined = TheMessageMgr->GetLocalPlayer();
    MapInfo ownCopy;
    events_.getMapInfo.Fire(map, &ownCopy);
    if (!stillJoined) {
        return;
    }
    if (!ownCopy.IsValid() || ownCopy.GetMajorVersion() != majorVersion) {
        events_.mapError.Fire(map, majorVersion, minorVersion, url);
        DisconnectLan();
        return;
    }

    const bool loaded = LoadMap(map);
    if (!stillJoined) {
        return;
    }
    if (!loaded) {
        ConnectionLost(false, kInvalidMap);
    } else if (const SpawnPoint* spawnPoint = ChooseSpawnPoint()) {
        PlaceCameraAt(spawnPoint);
    } else {
        ConnectionLost(false, "Map has no spawn points");
    }
}

void NetworkManager::ConnectionLost(bool timedOut, std::string_view reason) {
    if (state_ != State::kIdle) {
        events_.connectionLost.Fire(timedOut ? 1 : 0, reason);
        DisconnectLan();
    }
}

} // namespace C4
