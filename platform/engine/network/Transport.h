#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/network/NetworkAddress.h"
#include "platform/engine/network/NetworkEvents.h"
#include "platform/os/WakeSource.h"

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>

// ENet's own names, declared ahead so that its header stays out of ours.
struct _ENetEvent; // NOLINT(bugprone-reserved-identifier)
struct _ENetHost;  // NOLINT(bugprone-reserved-identifier)
struct _ENetPeer;  // NOLINT(bugprone-reserved-identifier)

namespace C4 {

/// One UDP socket and the connections over it. It carries packets without looking into them.
///
/// A connection is named by the other side's address, and opens with the first packet that arrives on it: a client's
/// greeting, a server's answer. Whatever a peer does, the memory spent on it is bounded.
///
/// A server keeps its slots for those who finish joining. A stranger's request has a slot of its own until the
/// stranger has proved its address by answering; when every slot is taken, the oldest unanswered request makes room
/// for a new one. A handshake that has been answered gives way to nobody, but an incoming connection that its owner
/// has not confirmed within a third of the timeout ends. One address holds at most three quarters of the seats.
class Transport {
public:
    /// Small enough never to be split over datagrams.
    static constexpr size_t kMaxPacketSize = 1200;
    /// What a server can hold beside the slots that it keeps for handshakes.
    static constexpr int kMaxClientCount = 4079;

    struct Settings {
        bool server = false;
        uint16_t port = 0;
        uint32_t protocol = 0;
        int maxClientCount = 0; ///< From 0 to `kMaxClientCount`.
        /// How long a peer may be silent, in real time. A connection must open within a third of it, and an incoming
        /// one must be confirmed by then. The default outlasts the longest web request, during which a peer stands
        /// still.
        Milliseconds timeout = 36000;
    };

    struct Event {
        enum class Kind { kOpened, kPacket, kDatagram, kClosed, kTimedOut, kConnectFailed };

        Kind kind;
        NetworkAddress address;
        ByteArray data = {};                               ///< Of `kOpened`, `kPacket` and `kDatagram`.
        ConnectFailure failure = ConnectFailure::kTimeout; ///< Of `kConnectFailed`.
    };

    /// Null when the port cannot be bound.
    static std::unique_ptr<Transport> Open(const Settings& settings);
    /// Sends what is queued and tells every peer that its connection has closed.
    ~Transport();

    uint16_t GetPort() const;
    /// The mean round trip, or the time since the peer was last heard from when that is far longer; 0 for an address
    /// without a connection.
    Milliseconds GetPing(const NetworkAddress& address) const;
    /// What has arrived on the socket since it opened, datagrams outside a connection included.
    struct Traffic {
        uint64_t datagrams = 0;
        uint64_t bytes = 0; ///< Of the datagrams' contents.
    };
    Traffic GetReceived() const;
    /// Whether any connection is open or opening.
    bool HasConnections() const { return !connections_.empty(); }

    /// Starts a connection and sends `greeting` as its first packet. Ends in `kOpened` or `kConnectFailed`.
    void Connect(const NetworkAddress& server, ByteSpan greeting);
    /// Closes a connection. Only the other side gets an event.
    void Disconnect(const NetworkAddress& address);
    /// Server: the incoming connection has done what a newcomer must, and lasts until it closes or falls silent.
    void Confirm(const NetworkAddress& address);

    /// Queues a packet. An unreliable one may be lost, but it never overtakes another packet.
    void Send(const NetworkAddress& address, ByteSpan packet, bool reliable);
    /// Queues a packet for several connections. An unreliable one is copied once, for all of them.
    void Send(std::span<const NetworkAddress> addresses, ByteSpan packet, bool reliable);
    /// Sends at once, to anybody, without a connection.
    void SendDatagram(const NetworkAddress& address, ByteSpan datagram);
    /// Puts the queued packets on the wire.
    void Flush();

    /// Reads what has arrived, without waiting. Call it once a frame, then take the events.
    void Poll();
    std::optional<Event> TakeEvent();

private:
    using Clock = std::chrono::steady_clock;

    struct Connection;

    /// A packet that ENet holds for a connection: until it is sent if it is unreliable, until it is acknowledged if
    /// not.
    struct Pending {
        Connection* connection;
        Milliseconds queued; ///< By `clock_`.
        bool done = false;
    };

    struct Connection {
        _ENetPeer* peer = nullptr;
        uint32_t id = 0; ///< Random, and known to the two ends only.
        bool outgoing = false;
        bool open = false;
        bool confirmed = false;
        Clock::time_point begun = Clock::now(); ///< Of an incoming one: when its request was first seen.
        ByteArray greeting = {};
        uint32_t lastHeard = 0; ///< ENet's time of the peer's last acknowledgement.
        Milliseconds silence = 0;
        uint32_t received = 0;       ///< ENet's count of the bytes that have come from the peer.
        Milliseconds heard = 0;      ///< When a datagram last came, by `clock_`.
        size_t queuedBytes = 0;      ///< Sent or waiting to be, and not acknowledged.
        std::deque<Pending> pending; ///< Oldest first. Those done leave from the front, so the rest keep their place.
    };

    /// A peer's word that it has closed or refused a connection.
    struct Farewell {
        NetworkAddress address;
        uint32_t connectionId;
        ConnectFailure reason;
    };

    Transport(const Settings& settings, _ENetHost* host);

    Connection* Find(const NetworkAddress& address);
    Connection* Find(const _ENetPeer* peer);

    /// Sees each datagram before ENet does. True keeps it from ENet.
    bool InterceptDatagram();
    void HandleHostEvent(const _ENetEvent& event);
    void HandleHandshake(_ENetPeer* peer, uint32_t protocol);
    void HandlePacket(Connection& connection, ByteSpan packet);
    void HandleFarewells();
    void DropDeadConnections();

    bool HasFreeSeat() const;
    bool HasSeatFor(const NetworkAddress& address) const;

    /// Whether the peer has asked for a connection and not answered the reply yet. It has not become a connection.
    static bool IsUnanswered(const _ENetPeer& peer);
    /// Notes the requests that have come since the last poll, counts the free slots, and ends the requests that have
    /// waited for a third of the timeout.
    void WatchRequests();
    /// Notes a request in its slot, unless it is noted already.
    void NoteRequest(size_t slot);
    /// The request that a queued entry stands for, if it is still waiting for its answer.
    _ENetPeer* FindUnanswered(size_t slot, uint64_t serial) const;
    /// Frees a slot for a new request, ending the oldest unanswered one if none is free.
    void MakeRoom();
    /// Resets the peer, unless its slot is free already.
    void FreeSlot(_ENetPeer* peer);
    /// Says farewell and frees the peer's slot.
    void Dismiss(_ENetPeer* peer, uint32_t connectionId, ConnectFailure reason);
    void Close(Connection& connection, ConnectFailure reason = ConnectFailure::kNotServer);
    /// Closes the connection with the event that this side is owed: `kind` for an open one, else `failure`.
    void Lose(Connection& connection, Event::Kind kind, ConnectFailure failure);

    Settings settings_;
    _ENetHost* host_;
    WakeSource wake_;
    std::map<const _ENetPeer*, Connection> connections_;

    /// What is known of the request in a slot. A serial of 0 means none.
    struct Request {
        uint64_t serial = 0;
        uint32_t connectId = 0;
        Clock::time_point begun;
    };
    /// By slot.
    Array<Request> requests_;
    /// Slots and the serials of their requests, oldest first. An entry whose slot has moved on is passed over.
    std::deque<std::pair<size_t, uint64_t>> requestOrder_;
    uint64_t lastSerial_ = 0;
    /// Never more than are free: a slot that ENet frees by itself is counted at the next poll.
    size_t freeSlots_ = 0;
    std::deque<Event> events_;
    Array<Farewell> farewells_;
    Clock::time_point lastPoll_ = Clock::now();
    /// Real time, less our own stalls: as for silence, no more than a short while counts between two polls.
    Milliseconds clock_ = 0;
};

} // namespace C4
