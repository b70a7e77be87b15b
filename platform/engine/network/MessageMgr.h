#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/base/Types.h"
#include "platform/engine/base/container/List.h"
#include "platform/engine/network/Message.h"
#include "platform/engine/network/NetworkAddress.h"
#include "platform/engine/network/NetworkEvents.h"
#include "platform/engine/network/Player.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace C4 {

struct PlayerMessage;

/// Adds to what the server tells a joining player, once that player has loaded the world. Destruction unregisters it.
class StateSender : public ListElement<StateSender> {
public:
    explicit StateSender(std::function<void(Player*)> send) : send_(std::move(send)) {}
    void SendState(Player* player) const { send_(player); }

private:
    std::function<void(Player*)> send_;
};

/// How fast a person types: `kBurst` lines at once, and then one in each `kInterval`. What comes faster is held back.
class TypingPace {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int kBurst = 4;
    static constexpr std::chrono::milliseconds kInterval{500};

    /// Whether a line may go now; if so, it is counted.
    bool Take(Clock::time_point now);
    /// Whether the pace would let a whole burst go now.
    bool IsRested(Clock::time_point now) const { return busyUntil_ <= now; }

private:
    Clock::time_point busyUntil_; ///< The pace allows a whole burst again from then on.
};

/// Runs one multiplayer game at a time, as its server or as a client: keeps the players, carries messages between
/// machines and reports to the application. docs/protocol.md describes the traffic.
///
/// A machine's own copy of a message is received inside the send, with the local player as its sender, and may delete
/// the caller. Outside a game there are no players and nothing is sent. A server passes on the chat lines and renames
/// of the clients of one address no faster than a `TypingPace`, which outlasts their connections, and tells the
/// application of those that it holds back.
///
/// What a server sends to its clients waits, in order, for the end of the next frame that sends something unreliable,
/// such as the characters' states, and at most 100 ms of game time: so it shares their datagrams.
class MessageMgr : public Singleton<MessageMgr> {
public:
    static constexpr size_t kMaxPlayerNameLength = 31; ///< Bytes, like the next.
    static constexpr size_t kMaxChatLength = 255;

    using PlayerCreator = std::function<std::unique_ptr<Player>(PlayerKey)>;

    /// Where a message from another machine came from.
    struct MessageSource {
        NetworkAddress address;
        PlayerKey sender = kPlayerNone; ///< None for a message without a connection.
    };

    MessageMgr();
    ~MessageMgr();

    /// Without a creator, players are plain `Player`s.
    void SetPlayerCreator(PlayerCreator creator) { playerCreator_ = std::move(creator); }
    void InstallStateSender(StateSender* sender);

    /// Ends a running game and opens the network manager's socket; false when that fails. A server has its local
    /// player at once, a client when it has been accepted. The engine variable "playerName" names that player.
    bool BeginMultiplayerGame(bool server);
    /// Client: ends in the event `kServerAccepted` or `kAttemptFailed`.
    void Connect(const NetworkAddress& server);
    /// Closes the connections and deletes the players, without events on this machine.
    void EndGame();

    bool IsMultiplayer() const { return role_ != Role::kNone; }
    /// False outside a game.
    bool IsServer() const { return role_ == Role::kServer; }
    /// This machine has the state of the running game: always on the server, on a client from `kSynchronized` on.
    bool IsSynchronized() const { return IsServer() || joinStep_ == JoinStep::kSynchronized; }

    Player* GetLocalPlayer() const { return GetPlayer(localKey_); }
    Player* GetPlayer(PlayerKey key) const;
    /// The player with the lowest key; `Player::Next` leads to the others.
    Player* GetFirstPlayer() const;
    Player* GetPlayerAfter(PlayerKey key) const;

    static bool IsBot(const Player* player) { return player && player->GetPlayerKey() <= kPlayerFirstBot; }
    /// Server: adds a player without a machine, with the events `kConnected` and `kInitialized`, and returns its key.
    /// `kPlayerNone` elsewhere.
    PlayerKey AddBot(std::string_view name);
    /// Server: removes a bot or a client. The other machines get the player event; this one does not.
    void Disconnect(Player* player);

    /// To one player, `kPlayerServer` or `kPlayerSelf`. A client reaches only the server and itself, and nothing
    /// reaches a bot.
    void SendMessage(PlayerKey key, const Message& message);
    /// To every other machine, then to this one if `self`. What a client sends reaches the other clients, with the
    /// server as its sender, only if the server's application lets it be relayed.
    void SendMessageAll(const Message& message, bool self = true);
    /// Server: to every client. The unreliable messages of a frame go out together, in one packet when they fit, as
    /// soon as something else is sent and at the end of the frame; so each keeps its place among the others.
    void SendMessageClients(const Message& message);
    /// Unreliably, to any address. The receiver is given no sender.
    void SendConnectionlessMessage(const NetworkAddress& address, const Message& message);
    /// To every machine, this one included, without control characters and cut to `kMaxChatLength`. False outside a
    /// game or when no text is left.
    bool SendChatMessage(std::string_view text);

    /// "1.2.3.4:5" or "1.2.3.4".
    static String AddressToString(const NetworkAddress& address, bool withPort);

    /// While a message from another machine is decoded and received, or what its connection brought about is handled
    /// (a client's arrival or departure, a player's chat): where it came from. Empty for this machine's own messages
    /// and outside such a call.
    const std::optional<MessageSource>& GetMessageSource() const { return source_; }

    /// The engine calls these at the start and at the end of each frame.
    void ReceiveTask();
    void SendTask();

    /// Act on bytes as `ReceiveTask` does on those that arrive over a connection and without one.
    void ReceivePacket(const NetworkAddress& from, ByteSpan packet);
    void ReceiveDatagram(const NetworkAddress& from, ByteSpan datagram);

private:
    enum class Role { kNone, kServer, kClient };
    enum class JoinStep { kConnecting, kAccepted, kGreeted, kSynchronized };

    // Players.
    Player* AddPlayer(PlayerKey key, std::string_view name, const NetworkAddress& address = {});
    Player* FindPeer(const NetworkAddress& address) const;
    void RemovePlayer(PlayerKey key, bool timedOut);
    void DismissPlayer(Player& player, bool timedOut);
    /// The name that `player`, or a new player if null, is to have. A server gives a name that another player has a
    /// form of its own: "Alice (2)".
    String NameFor(const Player* player, std::string_view name) const;
    void RenamePlayer(Player& player, std::string_view name);
    void DeliverChat(Player& player, std::string_view text);
    /// Whether the client's line may go on now.
    bool KeepsPace(const Player& client);
    void FollowNameVariable();

    // Joining and leaving.
    void AdmitClient(const NetworkAddress& address, ByteSpan packet);
    void SendGameState(Player& player);
    void AcceptWelcome(const NetworkAddress& address, ByteSpan packet);
    void AnnounceOtherPlayers();
    void HandleLostConnection(const NetworkAddress& address, bool timedOut);

    // Traffic.
    void Send(const NetworkAddress& address, ByteSpan packet, Delivery delivery);
    void Broadcast(ByteSpan packet, Delivery delivery, const Player* except = nullptr);
    void Queue(std::span<const NetworkAddress> recipients, ByteSpan packet, Delivery delivery);
    void SendHeld();
    void Bundle(ByteSpan packet);
    void SendBundle();
    void ReceiveBundle(const NetworkAddress& from, ByteSpan bundle);
    void DeliverOwnCopy(const Message& message);
    void ReceiveFromClient(Player& client, const PlayerMessage& message);
    void ReceiveFromServer(const PlayerMessage& message);
    void ReceiveGameMessage(Player& sender, ByteSpan packet, bool relay);

    Role role_ = Role::kNone;
    JoinStep joinStep_ = JoinStep::kConnecting;
    PlayerKey localKey_ = kPlayerNone;
    PlayerKey nextClientKey_ = 1;
    PlayerKey nextBotKey_ = kPlayerFirstBot;
    String announcedName_; ///< The value of "playerName" that the other machines were last told.
    std::map<PlayerKey, std::unique_ptr<Player>> players_;
    Compressor buffer_;                ///< Of the message being sent.
    Array<NetworkAddress> recipients_; ///< Of the packet being broadcast.
    Compressor bundle_;                ///< The unreliable messages for every client that wait to be sent.
    int bundledCount_ = 0;

    /// A server holds what it sends in order until a frame that sends something unreliable, such as the characters'
    /// states, so that the rest shares their datagrams; or until it has waited long enough.
    struct HeldPacket {
        size_t bytesEnd;      ///< In `heldBytes_`.
        size_t recipientsEnd; ///< In `heldRecipients_`.
        Delivery delivery;
    };
    Array<HeldPacket> held_;
    ByteArray heldBytes_;
    Array<NetworkAddress> heldRecipients_;
    bool heldUnreliable_ = false;
    int64_t heldSince_ = 0; ///< The game time of the first.
    PlayerCreator playerCreator_;
    List<StateSender> stateSenders_;
    std::optional<MessageSource> source_;
    /// Server: by the address of clients that are in the game, or have left it with a pace that is not rested.
    std::map<uint32_t, TypingPace> typing_;
};

extern MessageMgr* TheMessageMgr;

} // namespace C4
