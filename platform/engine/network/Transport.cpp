#include "platform/engine/network/Transport.h"

#include "platform/engine/base/Assert.h"
#include "platform/engine/base/Bytes.h"

#include <enet/enet.h>
#include <fcntl.h>

#include <algorithm>
#include <ranges>
#include <utility>

namespace C4 {

namespace {

// Datagrams outside a connection start with a tag that no ENet header of ours can begin with.
constexpr uint32_t kDatagramTag = 0xFFFFFFFF;
constexpr uint32_t kFarewellTag = 0xFFFFFFFE;
constexpr int kFarewellCopies = 3; // Nobody is left to resend a lost one.

// Reliable and unreliable packets share a channel, so that no update overtakes the packet that creates its subject.
constexpr enet_uint8 kChannel = 0;
constexpr size_t kChannelCount = 1;

constexpr int kSpareSlots = 16; // For handshakes in progress, so that a full server can still say that it is full.
static_assert(Transport::kMaxClientCount + kSpareSlots == ENET_PROTOCOL_MAXIMUM_PEER_ID);
constexpr int kConnectTimeoutDivisor = 3;
constexpr enet_uint32 kNoTimeout = 24 * 60 * 60 * kMillisecondsPerSecond;
constexpr Milliseconds kMaxSilencePerPoll = 250; // A stall of our own, such as a map load, is not the peer's silence.

constexpr int kMaxReadsPerPoll = 4096;
constexpr size_t kMaxPendingEvents = size_t{2} * kMaxReadsPerPoll;
constexpr size_t kMaxQueuedBytes = 16 << 20;
constexpr size_t kQueueCostPerPacket = sizeof(ENetPacket) + sizeof(ENetOutgoingCommand);
constexpr size_t kMaxWaitingBytes = 1 << 20;
constexpr size_t kMaxWaitingPackets = 16384;

/// ENet's intercept hook is given no context but the host.
thread_local Transport* pollingTransport = nullptr;

ENetAddress ToHostAddress(const NetworkAddress& address) {
    return {ENET_HOST_TO_NET_32(address.address), address.port};
}

NetworkAddress FromHostAddress(const ENetAddress& address) {
    return {ENET_NET_TO_HOST_32(address.host), address.port};
}

void SendOutsideConnection(ENetHost* host, const ENetAddress& address, const ByteWriter& datagram) {
    const ENetBuffer buffer = {const_cast<uint8_t*>(datagram.GetBytes().data()), datagram.GetSize()};
    enet_socket_send(host->socket, &address, &buffer, 1);
}

/// `DropDeadConnections` does that job.
void DisableTimeout(ENetPeer* peer) {
    enet_peer_timeout(peer, 0, kNoTimeout, kNoTimeout);
}

/// Whether a datagram for ENet has a fragment among its commands. We send none, and ENet would believe the count of
/// fragments in it: 24 bytes would make it set 128 KB aside.
bool HasFragment(ByteSpan datagram) {
    ByteReader reader(datagram);
    if (reader.Get<uint16_t>() & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) {
        reader.Get<uint16_t>();
    }
    while (reader.GetRemainingSize() > 0) {
        const enet_uint8 command = reader.Get<uint8_t>() & ENET_PROTOCOL_COMMAND_MASK;
        if (command == ENET_PROTOCOL_COMMAND_SEND_FRAGMENT ||
            command == ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT) {
            return true;
        }
        if (command == ENET_PROTOCOL_COMMAND_NONE || command >= ENET_PROTOCOL_COMMAND_COUNT) {
            break; // ENet reads no further either.
        }
        // A command that carries data ends in the length of that.
        reader.ReadBytes(enet_protocol_command_size(command) - sizeof command - sizeof(uint16_t));
        const auto dataLength = reader.Get<uint16_t>();
        if (command == ENET_PROTOCOL_COMMAND_SEND_RELIABLE || command == ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE ||
            command == ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED) {
            reader.ReadBytes(dataLength);
        }
    }
    return false;
}

/// Whether a datagram asks ENet for a new connection.
bool IsConnectRequest(ByteSpan datagram) {
    ByteReader reader(datagram);
    const auto header = reader.Get<uint16_t>();
    if ((header & ENET_PROTOCOL_MAXIMUM_PEER_ID) != ENET_PROTOCOL_MAXIMUM_PEER_ID) {
        return false;
    }
    if (header & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) {
        reader.Get<uint16_t>();
    }
    const auto command = reader.Get<uint8_t>();
    return reader.Ok() && (command & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_CONNECT;
}

bool IsFree(const ENetPeer& peer) {
    return peer.state == ENET_PEER_STATE_DISCONNECTED;
}

/// Whether a peer makes ENet hold piles of packets that cannot be delivered yet.
bool HoardsInput(ENetPeer* peer) {
    size_t count = 0;
    for (ENetChannel& channel : std::span(peer->channels, peer->channelCount)) {
        count += enet_list_size(&channel.incomingReliableCommands);
        count += enet_list_size(&channel.incomingUnreliableCommands);
    }
    return count > kMaxWaitingPackets;
}

} // namespace

std::unique_ptr<Transport> Transport::Open(const Settings& settings) {
    const ENetAddress address = {ENET_HOST_ANY, settings.port};
    C4_ASSERT(settings.maxClientCount >= 0 && settings.maxClientCount <= kMaxClientCount, "a count that ENet can hold");
    const int slots = settings.maxClientCount + kSpareSlots;
    ENetHost* host = enet_host_create(&address, static_cast<size_t>(slots), kChannelCount, 0, 0);
    return std::unique_ptr<Transport>(host ? new Transport(settings, host) : nullptr);
}

Transport::Transport(const Settings& settings, ENetHost* host) : settings_(settings), host_(host), wake_(host->socket) {
    fcntl(host->socket, F_SETFD, FD_CLOEXEC); // A program that the game starts must not keep the port taken.
    host->maximumPacketSize = kMaxPacketSize;
    host->maximumWaitingData = kMaxWaitingBytes;
    host->intercept = [](ENetHost*, ENetEvent*) { return pollingTransport->InterceptDatagram() ? 1 : 0; };
}

Transport::~Transport() {
    Flush();
    while (!connections_.empty()) {
        Close(connections_.begin()->second);
    }
    enet_host_destroy(host_);
}

uint16_t Transport::GetPort() const {
    return host_->address.port;
}

Milliseconds Transport::GetPing(const NetworkAddress& address) const {
    const Connection* connection = const_cast<Transport*>(this)->Find(address);
    return connection ? static_cast<Milliseconds>(connection->peer->roundTripTime) : 0;
}

Transport::Connection* Transport::Find(const NetworkAddress& address) {
    const auto found = std::ranges::find_if(
        connections_, [&](const auto& entry) { return FromHostAddress(entry.first->address) == address; });
    return found != connections_.end() ? &found->second : nullptr;
}

Transport::Connection* Transport::Find(const ENetPeer* peer) {
    const auto found = connections_.find(peer);
    return found != connections_.end() ? &found->second : nullptr;
}

void Transport::Connect(const NetworkAddress& server, ByteSpan greeting) {
    MakeRoom();
    const ENetAddress address = ToHostAddress(server);
    ENetPeer* peer = Find(server) ? nullptr : enet_host_connect(host_, &address, kChannelCount, settings_.protocol);
    if (!peer) {
        events_.push_back({Event::Kind::kConnectFailed, server});
        return;
    }
    DisableTimeout(peer);
    connections_[peer] = {
        .peer = peer, .id = peer->connectID, .outgoing = true, .greeting = {greeting.begin(), greeting.end()}};
}

void Transport::Disconnect(const NetworkAddress& address) {
    if (Connection* connection = Find(address)) {
        Flush();
        Close(*connection);
    }
    std::erase_if(events_, [&](const Event& event) { return event.address == address; });
}

void Transport::Send(const NetworkAddress& address, ByteSpan packet, bool reliable) {
    Connection* connection = Find(address);
    if (!connection || connection->queuedBytes > kMaxQueuedBytes) {
        return; // An overrun connection is dropped by the next poll.
    }
    ENetPacket* queued = enet_packet_create(packet.data(), packet.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (!queued) {
        return;
    }
    connection->queuedBytes += packet.size() + kQueueCostPerPacket;
    queued->userData = connection;
    queued->freeCallback = [](ENetPacket* done) {
        // An overrun count stays where it is: packets have been left out, and the connection must not recover.
        size_t& bytes = static_cast<Connection*>(done->userData)->queuedBytes;
        bytes -= bytes > kMaxQueuedBytes ? 0 : done->dataLength + kQueueCostPerPacket;
    };
    if (enet_peer_send(connection->peer, kChannel, queued) != 0) {
        enet_packet_destroy(queued);
    }
}

void Transport::SendDatagram(const NetworkAddress& address, ByteSpan datagram) {
    ByteWriter tagged;
    tagged(kDatagramTag);
    tagged.WriteBytes(datagram);
    SendOutsideConnection(host_, ToHostAddress(address), tagged);
}

void Transport::Flush() {
    enet_host_flush(host_);
}

void Transport::Poll() {
    pollingTransport = this;
    for (int reads = 0; reads < kMaxReadsPerPoll && events_.size() < kMaxPendingEvents; ++reads) {
        ENetEvent event;
        const int result = enet_host_service(host_, &event, 0);
        if (result == 0) {
            break;
        }
        if (result > 0) { // An error costs one datagram, an oversized one for example.
            HandleHostEvent(event);
        }
    }
    HandleFarewells();
    DropDeadConnections();
    WatchHandshakes();
}

std::optional<Transport::Event> Transport::TakeEvent() {
    if (events_.empty()) {
        return std::nullopt;
    }
    Event event = std::move(events_.front());
    events_.pop_front();
    return event;
}

bool Transport::InterceptDatagram() {
    const ByteSpan datagram(host_->receivedData, host_->receivedDataLength);
    const NetworkAddress address = FromHostAddress(host_->receivedAddress);
    ByteReader reader(datagram);
    const auto tag = reader.Get<uint32_t>();
    const Connection* connection = Find(address);
    if (tag == kDatagramTag) {
        const ByteSpan payload = datagram.subspan(sizeof tag);
        events_.push_back({Event::Kind::kDatagram, address, {payload.begin(), payload.end()}});
        return true;
    }
    if (tag == kFarewellTag) {
        const auto id = reader.Get<uint32_t>();
        const auto reason = reader.Get<ConnectFailure>();
        if (reader.Ok() && connection && connection->id == ENET_HOST_TO_NET_32(id) &&
            reason <= ConnectFailure::kServerFull) {
            farewells_.push_back({address, connection->id, reason});
        }
        return true;
    }
    // A hoarder is dropped only at the end of the poll, and each packet that it adds is slower to file.
    if (HasFragment(datagram) || (connection && HoardsInput(connection->peer))) {
        return true;
    }
    if (IsConnectRequest(datagram)) {
        MakeRoom();
    }
    return false;
}

void Transport::HandleHostEvent(const ENetEvent& event) {
    Connection* connection = Find(event.peer);
    if (event.type == ENET_EVENT_TYPE_CONNECT) {
        event.peer->packetThrottleDeceleration = 0; // Or ENet drops unreliable packets whenever the ping varies.
        if (connection) {
            Send(FromHostAddress(event.peer->address), std::exchange(connection->greeting, {}), true);
        } else {
            HandleHandshake(event.peer, event.data);
        }
    } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        if (connection) {
            HandlePacket(*connection, {event.packet->data, event.packet->dataLength});
        }
        enet_packet_destroy(event.packet);
    } else if (connection) {
        Lose(*connection, Event::Kind::kClosed, ConnectFailure::kNotServer);
    }
}

void Transport::HandleHandshake(ENetPeer* peer, uint32_t protocol) {
    if (!settings_.server) {
        Dismiss(peer, peer->connectID, ConnectFailure::kNotServer);
    } else if (protocol != settings_.protocol) {
        Dismiss(peer, peer->connectID, ConnectFailure::kWrongProtocol);
    } else if (Find(FromHostAddress(peer->address))) {
        Dismiss(peer, peer->connectID, ConnectFailure::kServerFull); // That address has its seat already.
    } else {
        DisableTimeout(peer);
        connections_[peer] = {.peer = peer, .id = peer->connectID};
    }
}

void Transport::HandlePacket(Connection& connection, ByteSpan packet) {
    if (!connection.open && !connection.outgoing && !HasFreeSeat()) {
        Close(connection, ConnectFailure::kServerFull);
        return;
    }
    const Event::Kind kind = std::exchange(connection.open, true) ? Event::Kind::kPacket : Event::Kind::kOpened;
    events_.push_back({kind, FromHostAddress(connection.peer->address), {packet.begin(), packet.end()}});
}

// ENet's own goodbye discards the packets that were read together with it. A farewell waits for them.
void Transport::HandleFarewells() {
    for (const Farewell& farewell : std::exchange(farewells_, {})) {
        Connection* connection = Find(farewell.address);
        if (connection && connection->id == farewell.connectionId) {
            Lose(*connection, Event::Kind::kClosed, farewell.reason);
        }
    }
}

void Transport::DropDeadConnections() {
    const auto elapsed = std::chrono::floor<std::chrono::milliseconds>(std::chrono::steady_clock::now() - lastPoll_);
    lastPoll_ += elapsed;
    const auto step = static_cast<Milliseconds>(std::min<int64_t>(elapsed.count(), kMaxSilencePerPoll));

    for (auto next = connections_.begin(); next != connections_.end();) {
        Connection& connection = (next++)->second;
        const uint32_t heard = connection.peer->lastReceiveTime;
        const bool answered = connection.open && std::exchange(connection.lastHeard, heard) != heard;
        connection.silence = answered ? 0 : connection.silence + step;

        const Milliseconds limit = connection.open ? settings_.timeout : settings_.timeout / kConnectTimeoutDivisor;
        if (connection.silence > limit || connection.queuedBytes > kMaxQueuedBytes || HoardsInput(connection.peer)) {
            Lose(connection, Event::Kind::kTimedOut, ConnectFailure::kTimeout);
        }
    }
}

bool Transport::IsIncomingHandshake(const ENetPeer& peer) const {
    const auto connection = connections_.find(&peer);
    return connection != connections_.end() ? !connection->second.outgoing && !connection->second.open : !IsFree(peer);
}

void Transport::WatchHandshakes() {
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::milliseconds limit(settings_.timeout / kConnectTimeoutDivisor);
    for (ENetPeer& peer : std::span(host_->peers, host_->peerCount)) {
        if (!IsIncomingHandshake(peer)) {
            handshakes_.erase(&peer);
        } else if (handshakes_.try_emplace(&peer, now).first->second < now - limit) {
            EndHandshake(&peer, ConnectFailure::kTimeout);
        }
    }
}

void Transport::MakeRoom() {
    if (std::ranges::any_of(std::span(host_->peers, host_->peerCount), IsFree)) {
        return;
    }
    // An entry of this poll's may be stale: its peer may have opened a connection since.
    const auto begun = [](const auto& entry) { return entry.second; };
    auto handshakes =
        handshakes_ | std::views::filter([&](const auto& entry) { return IsIncomingHandshake(*entry.first); });
    if (const auto oldest = std::ranges::min_element(handshakes, {}, begun); oldest != handshakes.end()) {
        EndHandshake(const_cast<ENetPeer*>(oldest->first), ConnectFailure::kServerFull);
    }
}

/// A connection is told why; ENet's peer has not proved its address yet, so it is not sent anything.
void Transport::EndHandshake(ENetPeer* peer, ConnectFailure reason) {
    handshakes_.erase(peer);
    if (Connection* connection = Find(peer)) {
        Close(*connection, reason);
    } else {
        enet_peer_reset(peer);
    }
}

bool Transport::HasFreeSeat() const {
    return std::ranges::count_if(connections_, [](const auto& entry) { return entry.second.open; }) <
           settings_.maxClientCount;
}

void Transport::Dismiss(ENetPeer* peer, uint32_t connectionId, ConnectFailure reason) {
    ByteWriter farewell;
    farewell(kFarewellTag, ENET_NET_TO_HOST_32(connectionId), reason);
    for (int copy = 0; copy < kFarewellCopies; ++copy) {
        SendOutsideConnection(host_, peer->address, farewell);
    }
    enet_peer_reset(peer);
}

void Transport::Close(Connection& connection, ConnectFailure reason) {
    ENetPeer* peer = connection.peer;
    Dismiss(peer, connection.id, reason);
    connections_.erase(peer);
}

void Transport::Lose(Connection& connection, Event::Kind kind, ConnectFailure failure) {
    const NetworkAddress address = FromHostAddress(connection.peer->address);
    if (connection.open) {
        events_.push_back({kind, address});
    } else if (connection.outgoing) {
        events_.push_back({Event::Kind::kConnectFailed, address, {}, failure});
    }
    Close(connection, failure);
}

} // namespace C4
