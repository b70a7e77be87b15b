#include "rkCode/net/rkMessages.h"

#include "rkCode/core/rkGame.h"
#include "rkCode/entity/character/rkCharacterComponent.h"
#include "rkCode/entity/message/rkComponentMessages.h"
#include "rkCode/entity/rkComponentEntity.h"
#include "rkCode/entity/weapon/rkWeaponHolderComponent.h"
#include "rkCode/net/clock/rkTimeSync.h"
#include "rkCode/net/mod/rkModManager.h"
#include "rkCode/net/rkGamePlayer.h"
#include "rkCode/net/rkMessageReports.h"
#include "rkCode/net/rkMessageRules.h"
#include "rkCode/net/rkNetwork.h"

#include <algorithm>

namespace C4 {

namespace {

enum class Side { kServer, kClient };

/// A message that only one side acts on, with what the other side reports, if anything.
struct OneWayMessage {
    MessageType type;
    Side receiver;
    std::string_view report;
};

constexpr OneWayMessage kOneWayMessages[] = {
    {kMessageTimerPing, Side::kServer, "kMessageTimerPing received on client."},
    {kMessageTimerPong, Side::kClient, "kMessageTimerPong received on server."},
    {kMessageTimerPingPong, Side::kServer, "kMessageTimerPingPong received on client."},
    {kMessageGameInfo, Side::kClient, "kMessageGameInfo received on server."},
    {kMessageClientSpawn, Side::kServer, "kMessageClientSpawn received on client."},
    {kMessageMod, Side::kClient, ""},
    {kMessageModClient, Side::kServer, ""},
    {kMessageClientBeginAttack2D, Side::kServer, "kMessageClientBeginAttack2D: received on client."},
    {kMessageClientEndAttack2D, Side::kServer, "kMessageClientEndAttack2D received on client."},
    {kMessageClientOrientation2D, Side::kServer, "kMessageClientOrientation2D received on client"},
};

bool CheckSide(MessageType type) {
    const Side side = TheMessageMgr->IsServer() ? Side::kServer : Side::kClient;
    const OneWayMessage* entry = std::ranges::find(kOneWayMessages, type, &OneWayMessage::type);
    if (entry == std::end(kOneWayMessages) || entry->receiver == side) {
        return true;
    }
    if (!entry->report.empty()) {
        ReceiptError(entry->report);
    }
    return false;
}

Mod* RequireModForSpawn() {
    Mod* mod = GetActiveMod();
    if (!mod) {
        ReceiptError("kMessageClientSpawn: mod is a nullptr");
    }
    return mod;
}

void ReportMissingSender(const Message& message) {
    switch (message.GetMessageType()) {
    case kMessageGameInfo:
        ReceiptError("kMessageGameInfo server is a nullptr.");
        break;
    case kMessageClientSpawn:
        ReceiptError("kMessageClientSpawn: player is a nullptr");
        RequireModForSpawn();
        break;
    case kMessageClientBeginAttack2D:
        ReceiptError("kMessageClientBeginAttack2D: player is a nullptr.");
        break;
    case kMessageClientEndAttack2D:
        ReceiptError("kMessageClientEndAttack2D: player is a nullptr.");
        break;
    case kMessageClientOrientation2D:
        ReceiptError("kMessageClientCharacter2DUpdate: player is a nullptr.");
        break;
    case kMessageCreateComponent:
    case kMessageComponent:
        ReceiveEntityMessage(nullptr, message); // Without a sender, these only report.
        break;
    default:
        break;
    }
}

void ReceivePing(Player* sender, const NetworkAddress& address, const TimerMessage& ping) {
    const TimerMessage pong(kMessageTimerPong, ping.a, GetPreciseMilliseconds());
    if (sender) {
        sender->SendMessage(pong);
    } else {
        TheMessageMgr->SendConnectionlessMessage(address, pong);
    }
}

void ReceivePong(const TimerMessage& pong) {
    if (TheTimeSync) {
        TheTimeSync->AddSample(pong.a, pong.b);
        const int64_t serverTime = GetPreciseMilliseconds() + TheTimeSync->GetOffset();
        TheMessageMgr->SendMessage(kPlayerServer, TimerMessage(kMessageTimerPingPong, pong.b, serverTime));
    }
}

void ReceiveGameInfo(GamePlayer& sender, const GameInfoMessage& info) {
    if (sender.GetPlayerKey() != kPlayerServer) {
        ReceiptError("kMessageGameInfo sender is not a server.");
        return;
    }
    if (info.dedicated) {
        sender.SetFlag(GamePlayerFlag::kDedicatedServer);
    }
    if (TheNetworkManager) {
        TheNetworkManager->OnGameInfo(info.map, info.majorVersion, info.minorVersion, info.url);
    }
}

void ReceiveMod(const ModMessage& message) {
    Mod* mod = TheModManager ? TheModManager->FindMod(message.modId) : nullptr;
    if (!mod) {
        LimitedReport<LogModClientError>(GetReportSource(), "kMessageMod: Invalid mod id received: ^.")
            << message.modId;
        return;
    }
    TheModManager->SetCurrentMod(mod);
    if (ModClient* client = mod->GetClient()) {
        client->CallInitalize(TheMessageMgr->GetLocalPlayer());
    }
}

void ReceiveTextForMod(Player* sender, const ModTextMessage& text) {
    if (Mod* mod = GetActiveMod()) {
        mod->CallMessageEvent(sender, text.name, text.data);
    } else {
        LimitedReport<LogModError>(GetReportSource(), "kMessageModClient: mod is a nullptr. '^', '^'.")
            << text.name << text.data;
    }
}

void ReceiveTextForModClient(const ModTextMessage& text) {
    if (ModClient* client = GetActiveModClient()) {
        client->CallMessageEvent(text.name, text.data);
    } else {
        LimitedReport<LogModClientError>(GetReportSource(), "kMessageModServer: mod client is a nullptr. '^', '^'.")
            << text.name << text.data;
    }
}

void ReceiveCharacterInput(const GamePlayer& sender, const ClientOrientation2DMessage& input) {
    const ComponentEntity* entity = sender.GetEntity();
    if (const auto* character = entity ? entity->FindComponent<PlayerCharacter2DComponent>() : nullptr) {
        character->ApplyClientUpdate(input.lookAltitude, input.lookDirection, input.movementFlags);
    }
}

void ReceiveAttack(const GamePlayer& sender, bool begins) {
    const ComponentEntity* entity = sender.GetEntity();
    auto* holder = entity ? entity->FindComponent<WeaponHolder2Component>() : nullptr;
    if (holder && entity->FindComponent<PlayerCharacter2DComponent>()) {
        begins ? holder->DoBeginAttack2D() : holder->DoEndAttack2D();
    }
}

/// Only the clock's messages get here without a sender.
void Dispatch(GamePlayer* sender, const NetworkAddress& address, const Message& message) {
    if (!IsGameMessageType(message.GetMessageType())) {
        ReceiptError("ReceiveMessage: Invalid message id received '^'.") << message.GetMessageType();
        return;
    }
    switch (static_cast<GameMessageType>(message.GetMessageType())) {
    case kMessageTimerPing:
        ReceivePing(sender, address, static_cast<const TimerMessage&>(message));
        break;
    case kMessageTimerPong:
        ReceivePong(static_cast<const TimerMessage&>(message));
        break;
    case kMessageGameInfo:
        ReceiveGameInfo(*sender, static_cast<const GameInfoMessage&>(message));
        break;
    case kMessageClientSpawn:
        if (Mod* mod = RequireModForSpawn()) {
            mod->CallPlayerSpawnEvent(sender);
        }
        break;
    case kMessageMod:
        ReceiveMod(static_cast<const ModMessage&>(message));
        break;
    case kMessageModClient:
        ReceiveTextForMod(sender, static_cast<const ModTextMessage&>(message));
        break;
    case kMessageModServer:
        ReceiveTextForModClient(static_cast<const ModTextMessage&>(message));
        break;
    case kMessageComponentDefinition:
    case kMessageCreateComponent:
    case kMessageComponent:
        ReceiveEntityMessage(sender, message);
        break;
    case kMessageClientOrientation2D:
        ReceiveCharacterInput(*sender, static_cast<const ClientOrientation2DMessage&>(message));
        break;
    case kMessageClientBeginAttack2D:
    case kMessageClientEndAttack2D:
        ReceiveAttack(*sender, message.GetMessageType() == kMessageClientBeginAttack2D);
        break;
    case kMessageTimerPingPong:
    case kMessageServerKeepAlive:
    case kMessageQueryReply:
    case kMessageReserved22:
    case kMessageReserved23:
    case kMessageClientBeginAttack3D:
    case kMessageClientEndAttack3D:
    case kMessageReserved37:
        break;
    }
}

} // namespace

std::unique_ptr<Message> Game::ConstructMessage(MessageType type, Decompressor& data) const {
    const bool clock = type == kMessageTimerPing || type == kMessageTimerPong || type == kMessageTimerPingPong;
    if (!clock && (!TheNetworkManager || !TheNetworkManager->Connected())) {
        return nullptr;
    }
    if (!IsGameMessageType(type)) {
        ConstructError("ConstructMessage: Invalid message id received '^'.") << type;
        return nullptr;
    }
    switch (static_cast<GameMessageType>(type)) {
    case kMessageTimerPing:
    case kMessageTimerPong:
    case kMessageTimerPingPong:
        return std::make_unique<TimerMessage>(type);
    case kMessageServerKeepAlive:
    case kMessageReserved23:
        return std::make_unique<Message>(type);
    case kMessageQueryReply:
        return std::make_unique<QueryReplyMessage>();
    case kMessageReserved22:
        return std::make_unique<ReservedRecordMessage>();
    case kMessageGameInfo:
        return std::make_unique<GameInfoMessage>();
    case kMessageClientSpawn:
        return std::make_unique<SpawnRequestMessage>();
    case kMessageMod:
        return std::make_unique<ModMessage>();
    case kMessageModClient:
    case kMessageModServer:
        return std::make_unique<ModTextMessage>(type);
    case kMessageClientBeginAttack2D:
    case kMessageClientEndAttack2D:
        return std::make_unique<ClientAttack2DMessage>(type);
    case kMessageClientBeginAttack3D:
    case kMessageClientEndAttack3D:
        return std::make_unique<ClientAttack3DMessage>(type);
    case kMessageClientOrientation2D:
        return std::make_unique<ClientOrientation2DMessage>();
    case kMessageReserved37:
        return std::make_unique<ReservedTripleMessage>();
    case kMessageComponentDefinition:
    case kMessageCreateComponent:
    case kMessageComponent:
        return ConstructEntityMessage(type, data);
    }
    return nullptr;
}

MessageVerdict Game::JudgeMessage(const Player* sender, const NetworkAddress& address, const Message& message) const {
    const MessageVerdict verdict = JudgeSender(sender, address, message);
    // A controller's message that is refused goes no further; the others are reported as they are received.
    if (verdict == MessageVerdict::kRefuse && sender && message.GetMessageType() == kMessageController) {
        ReportRefusal(*sender, message);
    }
    return verdict;
}

void Game::ReceiveMessage(Player* sender, const NetworkAddress& address, const Message& message,
                          MessageVerdict verdict) {
    if (!CheckSide(message.GetMessageType())) {
        return;
    }
    if (verdict != MessageVerdict::kRefuse) {
        Dispatch(GamePlayer::From(sender), address, message);
    } else if (sender) {
        ReportRefusal(*sender, message);
    } else {
        ReportMissingSender(message);
    }
}

} // namespace C4
