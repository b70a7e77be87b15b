// What the game does about the message manager's events. Each script event may end the game or remove the player, so
// the current mod is looked up afresh and the player is held by a link.

#include "platform/engine/scene/WorldMgr.h"
#include "rkCode/base/rkLog.h"
#include "rkCode/core/rkGame.h"
#include "rkCode/entity/rkEntityMgr.h"
#include "rkCode/net/mod/rkModManager.h"
#include "rkCode/net/online/rkGameSpyManager.h"
#include "rkCode/net/rkGamePlayer.h"
#include "rkCode/net/rkMessageReports.h"
#include "rkCode/net/rkMessages.h"
#include "rkCode/net/rkNetwork.h"

namespace C4 {

namespace {

constexpr std::string_view kSourceName = "rkGame";
constexpr std::string_view kConnectionHandler = "C4::Game::HandleConnectionEvent";

void ReportFailedAttempt(ConnectFailure reason, const String& server) {
    constexpr std::string_view kReasons[] = {"Timeout", "Wrong Protocol", "Not Server", "Server Full"};
    if (const auto index = static_cast<size_t>(reason); index < std::size(kReasons)) {
        LogNetworkInfo("Connection attempt failure (^) from server ^") << kReasons[index] << server;
    } else {
        LogNetworkError("Unknown connection attempt failure from server ^", {__LINE__, kConnectionHandler, kSourceName})
            << server;
    }
}

/// About a client's connection, which it may open and close as often as it likes.
LimitedReport<LogNetworkInfo> ConnectionReport(const NetworkAddress& address, std::string_view text) {
    return LimitedReport<LogNetworkInfo>(ReportLimiter::Source{address, true}, text);
}

void GreetPlayer(GamePlayer& player) {
    player.SetFlag(GamePlayerFlag::kGameInfoSent);
    const Mod* mod = GetActiveMod();
    if (TheNetworkManager) {
        const MapInfo& map = TheNetworkManager->GetHostedMapInfo();
        GameInfoMessage info;
        info.map = TheNetworkManager->GetCurrentMap();
        info.modId = mod ? mod->GetId() : 0;
        info.dedicated = TheNetworkManager->IsDedicated();
        info.url = map.GetUrl();
        info.minorVersion = map.GetMinorVersion();
        info.majorVersion = map.GetMajorVersion();
        player.SendMessage(info);
    }
    if (mod) {
        player.SendMessage(ModMessage(mod->GetId()));
        mod->CallPlayerInitEvent(&player);
    }
}

void HandleNewPlayer(const Link<GamePlayer>& player) {
    if (TheMessageMgr->IsServer()) {
        GreetPlayer(*player);
    }
    const ModClient* client = GetActiveModClient();
    if (!client || !player) {
        return;
    }
    if (TheMessageMgr->IsSynchronized()) {
        client->CallPlayerConnectEvent(player);
    } else if (!player->HasFlag(GamePlayerFlag::kDedicatedServer)) {
        client->CallPlayerInitEvent(player);
    }
}

void HandleLeavingPlayer(const Link<GamePlayer>& player, bool timedOut) {
    if (const Mod* mod = GetActiveMod(); mod && TheMessageMgr->IsServer()) {
        mod->CallPlayerDisconnectEvent(player, timedOut);
    }
    if (const ModClient* client = GetActiveModClient(); client && player) {
        client->CallPlayerDisconnectEvent(player, timedOut);
    }
    if (TheGameSpyManager) {
        TheGameSpyManager->HandlePlayerDisconnect();
    }
    if (player && TheEntityMgr) {
        TheEntityMgr->ReleasePlayer(*player);
    }
}

void HandleInitializedPlayer(Player* player) {
    if (!TheWorldMgr->GetWorld()) {
        return;
    }
    if (const Mod* mod = GetActiveMod()) {
        mod->CallPlayerConnectEvent(player);
    }
    if (TheGameSpyManager) {
        TheGameSpyManager->HandlePlayerConnect();
    }
}

} // namespace

void Game::HandleConnectionEvent(ConnectionEvent event, const NetworkAddress& address, ConnectFailure failure) {
    const String peer = MessageMgr::AddressToString(address, true);
    switch (event) {
    case ConnectionEvent::kQueryReceived:
        if (TheWorldMgr->GetWorld()) {
            TheMessageMgr->SendConnectionlessMessage(address, QueryReplyMessage());
        }
        LimitedReport<LogNetworkInfo>(ReportLimiter::Source{address}, "Query received from ^") << peer;
        break;
    case ConnectionEvent::kAttemptFailed:
        ReportFailedAttempt(failure, peer);
        if (TheNetworkManager) {
            TheNetworkManager->OnConnectionFailed(failure);
        }
        break;
    case ConnectionEvent::kClientOpened:
        ConnectionReport(address, "Client (^) connection opened") << peer;
        break;
    case ConnectionEvent::kServerAccepted:
        LogNetworkInfo("Server (^) accepted connection.") << peer;
        if (TheNetworkManager) {
            TheNetworkManager->OnConnectionAccepted();
        }
        break;
    case ConnectionEvent::kServerClosed:
    case ConnectionEvent::kServerTimedOut: {
        const bool timedOut = event == ConnectionEvent::kServerTimedOut;
        LogNetworkInfo(timedOut ? "Server (^) connection timeout." : "Server (^) closed connection.") << peer;
        if (TheNetworkManager) {
            TheNetworkManager->ConnectionLost(timedOut);
        }
        break;
    }
    case ConnectionEvent::kClientClosed:
        ConnectionReport(address, "Client (^) closed connection.") << peer;
        break;
    case ConnectionEvent::kClientTimedOut:
        ConnectionReport(address, "Client (^) connection timeout.") << peer;
        break;
    default:
        LogNetworkError("Unknown Connection Event '^'", {__LINE__, kConnectionHandler, kSourceName})
            << static_cast<int>(event);
        break;
    }
}

void Game::HandlePlayerEvent(PlayerEvent event, Player* player, std::string_view text) {
    const ReportLimiter::EventScope source(reportLimiter_, GetReportSource());
    switch (event) {
    case PlayerEvent::kConnected:
        HandleNewPlayer(GamePlayer::From(player));
        break;
    case PlayerEvent::kDisconnected:
    case PlayerEvent::kTimedOut:
        HandleLeavingPlayer(GamePlayer::From(player), event == PlayerEvent::kTimedOut);
        break;
    case PlayerEvent::kInitialized:
        HandleInitializedPlayer(player);
        break;
    case PlayerEvent::kChatReceived:
        if (const ModClient* client = GetActiveModClient()) {
            client->CallChatEvent(player, text);
        }
        break;
    case PlayerEvent::kRenamed:
        if (const ModClient* client = GetActiveModClient()) {
            client->CallRenameEvent(player, text);
        }
        break;
    default:
        LogNetworkError("Unknown Player Event '^'", {__LINE__, "C4::Game::HandlePlayerEvent", kSourceName})
            << static_cast<int>(event);
        break;
    }
}

void Game::HandleTextHeldBack(const Player& sender) {
    LimitedReport<LogNetworkWarning>(GetReportSource(), "Held back chat or a new name of player ^, who sends them "
                                                        "faster than anybody types.")
        << sender.GetPlayerKey();
}

void Game::HandleGameEvent(GameEvent event) {
    if (event != GameEvent::kSynchronized) {
        LogNetworkError("Unknown Game Event '^'", {__LINE__, "C4::Game::HandleGameEvent", kSourceName})
            << static_cast<int>(event);
    } else if (const ModClient* client = GetActiveModClient()) {
        client->CallPlayerInitEvent(TheMessageMgr->GetLocalPlayer());
    }
}

} // namespace C4
