// Every call into the application may end the game or begin another. So no player and no transport is used after
// such a call unless it is held by a link or looked up again.

#include "platform/engine/network/MessageMgr.h"

#include "platform/engine/Engine.h"
#include "platform/engine/base/ScopedValue.h"
#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/network/EngineMessages.h"
#include "platform/engine/network/NetworkMgr.h"
#include "platform/engine/network/Transport.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/scene/WorldMgr.h"
#include "platform/engine/scene/controller/Controller.h"

#include <arpa/inet.h>

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <utility>

namespace C4 {

MessageMgr* TheMessageMgr = nullptr;

namespace {

constexpr const char* kNameVariable = "playerName";
constexpr const char* kDefaultName = "Player";
constexpr size_t kMaxPlayerCount = 8192; // What a client lets a server make it keep.
constexpr size_t kMaxBundledSize = std::numeric_limits<uint8_t>::max();
// Longer than a frame or two, and than the time between the states of a game's characters, which carry the rest.
constexpr int64_t kMaxHoldTime = 100;                                       // ms of game time
constexpr size_t kBundleHeaderSize = sizeof(MessageType) + sizeof(uint8_t); // With the first message's length.

/// One printable line of at most `maxLength` bytes.
String CleanText(std::string_view text, size_t maxLength) {
    String clean(text);
    std::erase_if(clean, [](unsigned char c) { return c < ' ' || c == '\x7F'; });
    clean.resize(std::min(clean.size(), maxLength));
    return clean;
}

/// Without spaces at its ends, ordinary or no-break, which would let a name pass for another that is taken.
String CleanName(std::string_view name) {
    constexpr std::string_view kSpaces = " \xA0";
    const String printable = CleanText(name, std::numeric_limits<size_t>::max());
    const size_t first = printable.find_first_not_of(kSpaces);
    String clean = first == String::npos ? String() : printable.substr(first, MessageMgr::kMaxPlayerNameLength);
    clean.erase(clean.find_last_not_of(kSpaces) + 1);
    return clean.empty() ? kDefaultName : clean;
}

void CloseConnection(const NetworkAddress& address) {
    if (Transport* transport = TheNetworkMgr->GetTransport()) {
        transport->Disconnect(address);
    }
}

std::optional<Transport::Event> TakeTransportEvent() {
    Transport* transport = TheNetworkMgr->GetTransport();
    return transport ? transport->TakeEvent() : std::nullopt;
}

/// The application refuses its own messages as it receives them, since it may have something to report.
void Deliver(Player& sender, const Message& message, MessageVerdict verdict) {
    if (message.GetMessageType() != kMessageController) {
        TheApplication->ReceiveMessage(&sender, NetworkAddress(sender.GetNetworkAddress()), message, verdict);
        return;
    }
    const auto& addressed = static_cast<const ControllerMessage&>(message);
    Controller* controller = FindAddressedController(addressed.GetControllerIndex());
    if (controller && verdict != MessageVerdict::kRefuse) {
        controller->ReceiveMessage(addressed);
    }
}

} // namespace

MessageMgr::MessageMgr() : Singleton(TheMessageMgr) {
    TheEngine->InitVariable(kNameVariable, kDefaultName);
}

MessageMgr::~MessageMgr() = default;

void MessageMgr::InstallStateSender(StateSender* sender) {
    stateSenders_.Append(sender);
}

bool MessageMgr::BeginMultiplayerGame(bool server) {
    EndGame();
    if (!TheNetworkMgr->Initialize(server)) {
        return false;
    }
    role_ = server ? Role::kServer : Role::kClient;
    announcedName_ = TheEngine->GetVariable(kNameVariable)->GetValue();
    if (server) {
        localKey_ = kPlayerServer;
        AddPlayer(kPlayerServer, announcedName_);
    }
    return true;
}

void MessageMgr::Connect(const NetworkAddress& server) {
    if (Transport* transport = TheNetworkMgr->GetTransport(); transport && role_ == Role::kClient) {
        transport->Connect(server, EncodeMessage(PlayerMessage(kMessageHello, kPlayerNone, announcedName_), buffer_));
    }
}

void MessageMgr::EndGame() {
    SendHeld();
    TheNetworkMgr->Terminate();
    role_ = Role::kNone;
    joinStep_ = JoinStep::kConnecting;
    localKey_ = kPlayerNone;
    bundledCount_ = 0;
    nextClientKey_ = 1;
    nextBotKey_ = kPlayerFirstBot;
    players_.clear();
    typing_.clear();
}

// Players

Player* MessageMgr::GetPlayer(PlayerKey key) const {
    const auto found = players_.find(key);
    return found != players_.end() ? found->second.get() : nullptr;
}

Player* MessageMgr::GetFirstPlayer() const {
    return players_.empty() ? nullptr : players_.begin()->second.get();
}

Player* MessageMgr::GetPlayerAfter(PlayerKey key) const {
    const auto found = players_.upper_bound(key);
    return found != players_.end() ? found->second.get() : nullptr;
}

Player* MessageMgr::FindPeer(const NetworkAddress& address) const {
    const auto found =
        std::ranges::find_if(players_, [&](const auto& entry) { return entry.second->address_ == address; });
    return found != players_.end() && address != NetworkAddress() ? found->second.get() : nullptr;
}

/// Null when the key is taken or is not one that a player can have.
Player* MessageMgr::AddPlayer(PlayerKey key, std::string_view name, const NetworkAddress& address) {
    const bool validKey = key > kPlayerNone || key == kPlayerServer || key <= kPlayerFirstBot;
    if (!validKey || players_.contains(key) || players_.size() >= kMaxPlayerCount) {
        return nullptr;
    }
    std::unique_ptr<Player> player = playerCreator_ ? playerCreator_(key) : std::make_unique<Player>(key);
    player->name_ = NameFor(nullptr, name);
    SendMessageClients(PlayerMessage(kMessagePlayerJoined, key, player->name_));
    player->address_ = address;
    return (players_[key] = std::move(player)).get();
}

PlayerKey MessageMgr::AddBot(std::string_view name) {
    const Link<Player> bot = IsServer() ? AddPlayer(nextBotKey_--, name) : nullptr;
    if (!bot) {
        return kPlayerNone;
    }
    const PlayerKey key = bot->key_;
    TheApplication->HandlePlayerEvent(PlayerEvent::kConnected, bot, {});
    if (bot) {
        TheApplication->HandlePlayerEvent(PlayerEvent::kInitialized, bot, {});
    }
    return key;
}

void MessageMgr::Disconnect(Player* player) {
    if (IsServer() && player && player != GetLocalPlayer()) {
        SendHeld();
        CloseConnection(player->address_);
        RemovePlayer(player->key_, false);
    }
}

void MessageMgr::RemovePlayer(PlayerKey key, bool timedOut) {
    players_.erase(key);
    SendMessageClients(PlayerMessage(timedOut ? kMessagePlayerTimedOut : kMessagePlayerLeft, key));
}

void MessageMgr::DismissPlayer(Player& player, bool timedOut) {
    const Link<Player> leaver = &player;
    TheApplication->HandlePlayerEvent(timedOut ? PlayerEvent::kTimedOut : PlayerEvent::kDisconnected, leaver, {});
    if (leaver) {
        RemovePlayer(leaver->key_, timedOut);
    }
}

String MessageMgr::NameFor(const Player* player, std::string_view name) const {
    String clean = CleanName(name);
    if (!IsServer()) {
        return clean;
    }
    // Gathered once, so that a crowd of one name costs no scan of every player for each form tried.
    std::unordered_set<std::string_view> taken;
    for (const auto& [key, other] : players_) {
        if (other.get() != player) {
            taken.insert(other->name_);
        }
    }
    // Of as many forms as there are players, one is free.
    String form = clean;
    for (size_t number = 2; taken.contains(form); ++number) {
        const String suffix = " (" + std::to_string(number) + ")";
        form = clean.substr(0, kMaxPlayerNameLength - suffix.size()) + suffix;
    }
    return form;
}

void MessageMgr::RenamePlayer(Player& player, std::string_view name) {
    const String clean = NameFor(&player, name);
    if (clean == player.name_) {
        return;
    }
    const Link<Player> renamed = &player;
    SendMessageClients(PlayerMessage(kMessageRename, player.key_, clean));
    TheApplication->HandlePlayerEvent(PlayerEvent::kRenamed, renamed, clean);
    if (renamed) {
        renamed->name_ = clean;
    }
}

void MessageMgr::FollowNameVariable() {
    Player* local = GetLocalPlayer();
    if (!local) {
        return;
    }
    const String& name = TheEngine->GetVariable(kNameVariable)->GetValue();
    if (name == announcedName_) {
        return;
    }
    announcedName_ = name;
    if (IsServer()) {
        RenamePlayer(*local, name);
    } else {
        SendMessage(kPlayerServer, PlayerMessage(kMessageRename, kPlayerNone, name));
    }
}

bool MessageMgr::SendChatMessage(std::string_view text) {
    const String line = CleanText(text, kMaxChatLength);
    Player* local = GetLocalPlayer();
    if (!local || line.empty()) {
        return false;
    }
    if (IsServer()) {
        DeliverChat(*local, line);
    } else {
        SendMessage(kPlayerServer, PlayerMessage(kMessageChat, kPlayerNone, line));
    }
    return true;
}

void MessageMgr::DeliverChat(Player& player, std::string_view text) {
    if (const String line = CleanText(text, kMaxChatLength); !line.empty()) {
        SendMessageClients(PlayerMessage(kMessageChat, player.key_, line));
        TheApplication->HandlePlayerEvent(PlayerEvent::kChatReceived, &player, line);
    }
}

bool TypingPace::Take(Clock::time_point now) {
    busyUntil_ = std::max(busyUntil_, now);
    if (busyUntil_ - now >= kInterval * kBurst) {
        return false;
    }
    busyUntil_ += kInterval;
    return true;
}

bool MessageMgr::KeepsPace(const Player& client) {
    const TypingPace::Clock::time_point now = TypingPace::Clock::now();
    auto pace = typing_.find(client.address_.address);
    if (pace == typing_.end()) {
        // The paces of addresses that have left and rested are forgotten, so that there are as many as in the game.
        std::erase_if(typing_, [&](const auto& entry) {
            return entry.second.IsRested(now) && std::ranges::none_of(players_, [&](const auto& player) {
                       return player.second->address_.address == entry.first;
                   });
        });
        pace = typing_.emplace(client.address_.address, TypingPace()).first;
    }
    return pace->second.Take(now);
}

// Joining and leaving

void MessageMgr::AdmitClient(const NetworkAddress& address, ByteSpan packet) {
    const std::optional<PlayerMessage> hello = DecodePlayerMessage(packet);
    const bool greeted = hello && hello->GetMessageType() == kMessageHello;
    const Link<Player> client = greeted ? AddPlayer(nextClientKey_++, hello->text, address) : nullptr;
    if (!client) {
        CloseConnection(address);
        return;
    }

    // The client knows every player before the application's first message can name one, itself included.
    client->SendMessage(PlayerMessage(kMessageWelcome, client->key_, GetLocalPlayer()->name_));
    if (client->name_ != CleanName(hello->text)) {
        client->SendMessage(PlayerMessage(kMessageRename, client->key_, client->name_));
    }
    for (const auto& [key, player] : players_) {
        if (key != localKey_ && key != client->key_) {
            client->SendMessage(PlayerMessage(kMessagePlayerJoined, key, player->name_));
        }
    }

    const ScopedValue peer(source_, MessageSource{address, client->key_});
    TheApplication->HandleConnectionEvent(ConnectionEvent::kClientOpened, address, {});
    if (client) {
        TheApplication->HandlePlayerEvent(PlayerEvent::kConnected, client, {});
    }
    if (client) {
        client->SendMessage(PlayerMessage(kMessageGreeted));
    }
}

void MessageMgr::AcceptWelcome(const NetworkAddress& address, ByteSpan packet) {
    const std::optional<PlayerMessage> welcome = DecodePlayerMessage(packet);
    if (!welcome || welcome->GetMessageType() != kMessageWelcome || welcome->key <= kPlayerNone) {
        CloseConnection(address);
        TheApplication->HandleConnectionEvent(ConnectionEvent::kAttemptFailed, address, ConnectFailure::kWrongProtocol);
        return;
    }
    joinStep_ = JoinStep::kAccepted;
    localKey_ = welcome->key;
    AddPlayer(kPlayerServer, welcome->text, address);
    AddPlayer(localKey_, announcedName_);
    TheApplication->HandleConnectionEvent(ConnectionEvent::kServerAccepted, address, {});
}

/// The application hears of the players only after the server's greeting, which tells it what game they are in.
void MessageMgr::AnnounceOtherPlayers() {
    joinStep_ = JoinStep::kGreeted;
    for (Link<Player> player = GetFirstPlayer(); player; player = player ? player->Next() : nullptr) {
        if (player->key_ != localKey_) {
            TheApplication->HandlePlayerEvent(PlayerEvent::kConnected, player, {});
        }
    }
    if (joinStep_ == JoinStep::kGreeted) {
        SendMessage(kPlayerServer, PlayerMessage(kMessageReady));
    }
}

void MessageMgr::SendGameState(Player& player) {
    const Link<Player> client = &player;
    client->initialized_ = true;
    for (const StateSender& sender : stateSenders_) {
        if (client) {
            sender.SendState(client);
        }
    }
    if (const World* world = TheWorldMgr->GetWorld()) {
        for (const Link<Controller>& controller : world->GetIndexedControllers()) {
            if (client && controller) {
                controller->SendInitialStateMessages(client);
            }
        }
    }
    if (client) {
        client->SendMessage(PlayerMessage(kMessageSynchronized));
        TheApplication->HandlePlayerEvent(PlayerEvent::kInitialized, client, {});
    }
}

void MessageMgr::HandleLostConnection(const NetworkAddress& address, bool timedOut) {
    using enum ConnectionEvent;
    if (!IsServer()) {
        TheApplication->HandleConnectionEvent(timedOut ? kServerTimedOut : kServerClosed, address, {});
        return;
    }
    const Link<Player> client = FindPeer(address);
    const ScopedValue peer(source_, MessageSource{address, client ? client->key_ : kPlayerNone});
    TheApplication->HandleConnectionEvent(timedOut ? kClientTimedOut : kClientClosed, address, {});
    if (client) {
        DismissPlayer(*client, timedOut);
    }
}

// Sending

void MessageMgr::SendMessage(PlayerKey key, const Message& message) {
    if (key == kPlayerSelf || key == localKey_) {
        DeliverOwnCopy(message);
    } else if (const Player* player = GetPlayer(key); player && player->address_ != NetworkAddress()) {
        Send(player->address_, EncodeMessage(message, buffer_), message.GetDelivery());
    }
}

void MessageMgr::SendMessageAll(const Message& message, bool self) {
    if (IsServer()) {
        SendMessageClients(message);
    } else if (const Player* server = GetPlayer(kPlayerServer)) {
        Send(server->address_, EncodeMessage(message, buffer_, true), message.GetDelivery());
    }
    if (self) {
        DeliverOwnCopy(message);
    }
}

void MessageMgr::SendMessageClients(const Message& message) {
    if (!IsServer() || !GetPlayerAfter(kPlayerNone)) {
        return;
    }
    const ByteSpan packet = EncodeMessage(message, buffer_);
    if (message.GetDelivery() == Delivery::kUnreliable && packet.size() <= kMaxBundledSize) {
        Bundle(packet);
    } else {
        Broadcast(packet, message.GetDelivery());
    }
}

void MessageMgr::SendConnectionlessMessage(const NetworkAddress& address, const Message& message) {
    if (Transport* transport = TheNetworkMgr->GetTransport()) {
        transport->SendDatagram(address, EncodeMessage(message, buffer_));
    }
}

void MessageMgr::Send(const NetworkAddress& address, ByteSpan packet, Delivery delivery) {
    SendBundle();
    Queue({&address, 1}, packet, delivery);
}

/// Each client gets the same bytes, which an unreliable packet shares among them.
void MessageMgr::Broadcast(ByteSpan packet, Delivery delivery, const Player* except) {
    SendBundle();
    recipients_.clear();
    for (const Player* client = GetPlayerAfter(kPlayerNone); client; client = client->Next()) {
        if (client != except && client->address_ != NetworkAddress()) {
            recipients_.push_back(client->address_);
        }
    }
    Queue(recipients_, packet, delivery);
}

void MessageMgr::Queue(std::span<const NetworkAddress> recipients, ByteSpan packet, Delivery delivery) {
    Transport* transport = TheNetworkMgr->GetTransport();
    if (!transport || packet.empty() || recipients.empty()) {
        return;
    }
    if (!IsServer()) {
        transport->Send(recipients, packet, delivery == Delivery::kReliable);
        return;
    }
    if (held_.empty()) {
        heldSince_ = TheTimeMgr->GetGameTime();
    }
    heldBytes_.insert(heldBytes_.end(), packet.begin(), packet.end());
    heldRecipients_.insert(heldRecipients_.end(), recipients.begin(), recipients.end());
    held_.push_back({heldBytes_.size(), heldRecipients_.size(), delivery});
    heldUnreliable_ = heldUnreliable_ || delivery == Delivery::kUnreliable;
}

void MessageMgr::SendHeld() {
    Transport* transport = TheNetworkMgr->GetTransport();
    size_t bytes = 0;
    size_t recipients = 0;
    for (const HeldPacket& held : held_) {
        if (transport) {
            transport->Send(std::span(heldRecipients_).subspan(recipients, held.recipientsEnd - recipients),
                            ByteSpan(heldBytes_).subspan(bytes, held.bytesEnd - bytes),
                            held.delivery == Delivery::kReliable);
        }
        bytes = held.bytesEnd;
        recipients = held.recipientsEnd;
    }
    held_.clear();
    heldBytes_.clear();
    heldRecipients_.clear();
    heldUnreliable_ = false;
}

void MessageMgr::Bundle(ByteSpan packet) {
    if (packet.empty()) {
        return;
    }
    if (bundle_.GetSize() + sizeof(uint8_t) + packet.size() > Transport::kMaxPacketSize) {
        SendBundle();
    }
    if (bundledCount_++ == 0) {
        bundle_.Clear();
        bundle_(kMessageBundle);
    }
    bundle_(static_cast<uint8_t>(packet.size()));
    bundle_.WriteBytes(packet);
}

/// A lone message goes as it is.
void MessageMgr::SendBundle() {
    if (bundledCount_ == 0) {
        return;
    }
    const ByteSpan bundle = bundle_.GetBytes();
    Broadcast(std::exchange(bundledCount_, 0) == 1 ? bundle.subspan(kBundleHeaderSize) : bundle, Delivery::kUnreliable);
}

void MessageMgr::DeliverOwnCopy(const Message& message) {
    if (Player* local = GetLocalPlayer()) {
        const ScopedValue own(source_, std::nullopt);
        Deliver(*local, message, MessageVerdict::kAccept);
    }
}

void MessageMgr::SendTask() {
    FollowNameVariable();
    SendBundle();
    if (heldUnreliable_ || TheTimeMgr->GetGameTime() - heldSince_ >= kMaxHoldTime) {
        SendHeld();
    }
    if (Transport* transport = TheNetworkMgr->GetTransport()) {
        transport->Flush();
    }
}

// Receiving

void MessageMgr::ReceiveTask() {
    if (Transport* transport = TheNetworkMgr->GetTransport()) {
        transport->Poll();
    }
    while (const std::optional<Transport::Event> event = TakeTransportEvent()) {
        using enum Transport::Event::Kind;
        switch (event->kind) {
        case kOpened:
            IsServer() ? AdmitClient(event->address, event->data) : AcceptWelcome(event->address, event->data);
            break;
        case kPacket:
            ReceivePacket(event->address, event->data);
            break;
        case kDatagram:
            ReceiveDatagram(event->address, event->data);
            break;
        case kClosed:
        case kTimedOut:
            HandleLostConnection(event->address, event->kind == kTimedOut);
            break;
        case kConnectFailed:
            TheApplication->HandleConnectionEvent(ConnectionEvent::kAttemptFailed, event->address, event->failure);
            break;
        }
    }
}

void MessageMgr::ReceivePacket(const NetworkAddress& from, ByteSpan packet) {
    Player* sender = FindPeer(from);
    if (!sender || packet.empty()) {
        return;
    }
    const ScopedValue peer(source_, MessageSource{sender->address_, sender->key_});
    const MessageType type = packet.front();
    if (type == kMessageController || type >= kMessageBaseCount) {
        ReceiveGameMessage(*sender, packet, false);
    } else if (type == kMessageRelay && IsServer()) {
        ReceiveGameMessage(*sender, packet.subspan(sizeof type), true);
    } else if (type == kMessageBundle && !IsServer()) {
        ReceiveBundle(from, packet.subspan(sizeof type));
    } else if (const std::optional<PlayerMessage> message = DecodePlayerMessage(packet)) {
        IsServer() ? ReceiveFromClient(*sender, *message) : ReceiveFromServer(*message);
    }
}

/// Each message of a bundle is received as if it had come alone, and ends the bundle when it ends the game.
void MessageMgr::ReceiveBundle(const NetworkAddress& from, ByteSpan bundle) {
    ByteReader reader(bundle);
    while (reader.GetRemainingSize() > 0) {
        const ByteSpan packet = reader.ReadBytes(reader.Get<uint8_t>());
        if (!reader.Ok() || packet.empty() || packet.front() == kMessageBundle) {
            return;
        }
        ReceivePacket(from, packet);
    }
}

void MessageMgr::ReceiveDatagram(const NetworkAddress& from, ByteSpan datagram) {
    if (datagram.empty()) {
        return;
    }
    if (datagram.front() == kMessageQuery) {
        TheApplication->HandleConnectionEvent(ConnectionEvent::kQueryReceived, from, {});
    } else if (datagram.front() >= kMessageBaseCount) {
        const ScopedValue stranger(source_, MessageSource{from});
        if (const std::unique_ptr<Message> message = DecodeMessage(datagram)) {
            const MessageVerdict verdict = TheApplication->JudgeMessage(nullptr, from, *message);
            TheApplication->ReceiveMessage(nullptr, from, *message, verdict);
        }
    }
}

void MessageMgr::ReceiveGameMessage(Player& sender, ByteSpan packet, bool relay) {
    const std::unique_ptr<Message> message = DecodeMessage(packet);
    if (!message) {
        return;
    }
    const MessageVerdict verdict = TheApplication->JudgeMessage(&sender, sender.address_, *message);
    if (relay && verdict == MessageVerdict::kAcceptAndRelay) {
        // Written anew, so that only the message's own fields go on, and not what the sender put after them.
        Broadcast(EncodeMessage(*message, buffer_), Delivery::kReliable, &sender);
    }
    Deliver(sender, *message, verdict);
}

void MessageMgr::ReceiveFromClient(Player& client, const PlayerMessage& message) {
    const MessageType type = message.GetMessageType();
    if (type == kMessageReady && !client.initialized_) {
        if (Transport* transport = TheNetworkMgr->GetTransport()) {
            transport->Confirm(client.address_);
        }
        SendGameState(client);
    } else if ((type == kMessageChat || type == kMessageRename) && !KeepsPace(client)) {
        TheApplication->HandleTextHeldBack(client);
    } else if (type == kMessageChat) {
        DeliverChat(client, message.text);
    } else if (type == kMessageRename) {
        RenamePlayer(client, message.text);
    }
}

void MessageMgr::ReceiveFromServer(const PlayerMessage& message) {
    const MessageType type = message.GetMessageType();
    Player* player = GetPlayer(message.key);
    if (type == kMessageGreeted && joinStep_ == JoinStep::kAccepted) {
        AnnounceOtherPlayers();
    } else if (type == kMessageSynchronized && joinStep_ == JoinStep::kGreeted) {
        joinStep_ = JoinStep::kSynchronized;
        TheApplication->HandleGameEvent(GameEvent::kSynchronized);
    } else if (type == kMessagePlayerJoined) {
        if (Player* joined = AddPlayer(message.key, message.text); joined && joinStep_ != JoinStep::kAccepted) {
            TheApplication->HandlePlayerEvent(PlayerEvent::kConnected, joined, {});
        }
    } else if (player && type == kMessageChat) {
        DeliverChat(*player, message.text);
    } else if (player && type == kMessageRename) {
        RenamePlayer(*player, message.text);
    } else if (player && (type == kMessagePlayerLeft || type == kMessagePlayerTimedOut)) {
        if (message.key != localKey_ && message.key != kPlayerServer) {
            DismissPlayer(*player, type == kMessagePlayerTimedOut);
        }
    }
}

// Addresses

String MessageMgr::AddressToString(const NetworkAddress& address, bool withPort) {
    const in_addr host = {htonl(address.address)};
    char dotted[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &host, dotted, sizeof dotted);
    return withPort ? String(dotted) + ':' + std::to_string(address.port) : String(dotted);
}

} // namespace C4
