#include "platform/engine/network/Transport.h"

#include "platform/engine/base/Assert.h"
#include "platform/engine/base/Bytes.h"

#include <enet/enet.h>
#include <enet/time.h>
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

// Slots beyond the seats, for handshakes in progress: at the least enough that a full server can still say that it is
// full. A server has room for a tenth of a second of 20,000 unanswered requests a second, so that a newcomer's answer
// to its reply comes back before its own request is the oldest.
constexpr int kSpareSlots = 16;
static_assert(Transport::kMaxClientCount + kSpareSlots == ENET_PROTOCOL_MAXIMUM_PEER_ID);
constexpr int kServerSpareSlots = 2048;
constexpr int kConnectTimeoutDivisor = 3;
// A LAN party behind one router shares one address, and may fill this much of a server. The rest is for everybody
// else, so that one machine cannot keep a server to itself.
constexpr double kSeatShareOfOneHost = 0.75;
constexpr enet_uint32 kNoTimeout = 24 * 60 * 60 * kMillisecondsPerSecond;
/// A gap between polls longer than the slowest frame of a working server is a stall of our own, such as a map load,
/// and counts as no more than that: it is not the peer's silence.
constexpr Milliseconds kMaxSilencePerPoll = 1000;

constexpr enet_uint32 kMaxReadsPerPoll = 4096; // Datagrams: at 60 frames a second, far more than a full server gets.
constexpr size_t kMaxPendingEvents = size_t{2} * kMaxReadsPerPoll;
/// A second of what one seat sends, as the kernel counts it: a small datagram costs it about a kilobyte.
constexpr int kReceiveBufferPerSeat = 256 << 10;
/// What may wait for a peer's acknowledgement: many seconds of a game's reliable traffic, and few enough packets that
/// ENet's walk of them on every poll costs little.
constexpr size_t kMaxQueuedBytes = 1 << 20;
constexpr size_t kQueueCostPerPacket = sizeof(ENetPacket) + sizeof(ENetOutgoingCommand);
constexpr size_t kMaxWaitingBytes = 1 << 20;
constexpr size_t kMaxWaitingPackets = 16384;

// ENet doubles a reliable packet's wait for its acknowledgement at every loss, without end: after a cut of seconds it
// would wait as long again before it tried once more. These bound the wait, so that a link that returns resumes soon.
constexpr enet_uint32 kRetransmitRoundTrips = 4;
constexpr enet_uint32 kMinRetransmitWait = 200; // ms; never shorter than ENet's own first wait on a slow frame
constexpr enet_uint32 kMaxRetransmitWait = 1000;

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

/// Shortens ENet's waits for the acknowledgements of the packets in flight.
void CapRetransmission(ENetPeer* peer) {
    const enet_uint32 cap =
        std::clamp(kRetransmitRoundTrips * peer->roundTripTime, kMinRetransmitWait, kMaxRetransmitWait);
    ENetList& sent = peer->sentReliableCommands;
    for (ENetListNode* node = enet_list_begin(&sent); node != enet_list_end(&sent); node = enet_list_next(node)) {
        auto* command = reinterpret_cast<ENetOutgoingCommand*>(node);
        command->roundTripTimeout = std::min(command->roundTripTimeout, cap);
    }
    if (!enet_list_empty(&sent)) {
        const auto* first = reinterpret_cast<const ENetOutgoingCommand*>(enet_list_front(&sent));
        const enet_uint32 due = first->sentTime + first->roundTripTimeout;
        if (peer->nextTimeout == 0 || ENET_TIME_LESS(due, peer->nextTimeout)) {
            peer->nextTimeout = due;
        }
    }
}

/// Whether the socket holds datagrams that ENet has not read yet.
bool HasUnread(ENetSocket socket) {
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
    return enet_socket_wait(socket, &condition, 0) == 0 && (condition & ENET_SOCKET_WAIT_RECEIVE) != 0;
}

bool IsFree(const ENetPeer& peer) {
    return peer.state == ENET_PEER_STATE_DISCONNECTED;
}

/// The addresses are those of hosts, not of their ports.
bool IsSameHost(const NetworkAddress& a, const NetworkAddress& b) {
    return a.address == b.address;
}

int GetSeatsOfOneHost(int seats) {
    return std::max(static_cast<int>(seats * kSeatShareOfOneHost), 1);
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
    const int spare = settings.server ? kServerSpareSlots : kSpareSlots;
    const int slots = std::min<int>(settings.maxClientCount + spare, ENET_PROTOCOL_MAXIMUM_PEER_ID);
    ENetHost* host = enet_host_create(&address, static_cast<size_t>(slots), kChannelCount, 0, 0);
    return std::unique_ptr<Transport>(host ? new Transport(settings, host) : nullptr);
}

Transport::Transport(const Settings& settings, ENetHost* host) : settings_(settings), host_(host), wake_(host->socket) {
    fcntl(host->socket, F_SETFD, FD_CLOEXEC); // A program that the game starts must not keep the port taken.
    host->maximumPacketSize = kMaxPacketSize;
    host->maximumWaitingData = kMaxWaitingBytes;
    // Reading stops when a poll has read enough; what arrives meanwhile waits in the kernel, which may hold only so
    // much.
    const int seats = std::max(settings.maxClientCount, 1);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF,
                           std::max(int{ENET_HOST_RECEIVE_BUFFER_SIZE}, seats * kReceiveBufferPerSeat));
    host->intercept = [](ENetHost*, ENetEvent*) { return pollingTransport->InterceptDatagram() ? 1 : 0; };
    requests_.resize(host->peerCount);
    freeSlots_ = host->peerCount;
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
    if (!connection) {
        return 0;
    }
    // A peer that has not been heard from for longer than a round trip, and than ENet's pings leave between datagrams
    // of a quiet peer, is at least that far away.
    const ENetPeer& peer = *connection->peer;
    const Milliseconds silence = clock_ - connection->heard;
    const auto roundTrip = static_cast<Milliseconds>(peer.roundTripTime);
    return silence > roundTrip + static_cast<Milliseconds>(peer.pingInterval) ? silence : roundTrip;
}

Transport::Traffic Transport::GetReceived() const {
    return {host_->totalReceivedPackets, host_->totalReceivedData};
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
    freeSlots_ -= freeSlots_ > 0 ? 1 : 0;
    DisableTimeout(peer);
    connections_[peer] = {.peer = peer,
                          .id = peer->connectID,
                          .outgoing = true,
                          .greeting = {greeting.begin(), greeting.end()},
                          .heard = clock_};
}

void Transport::Disconnect(const NetworkAddress& address) {
    if (Connection* connection = Find(address)) {
        Flush();
        Close(*connection);
    }
    std::erase_if(events_, [&](const Event& event) { return event.address == address; });
}

void Transport::Confirm(const NetworkAddress& address) {
    if (Connection* connection = Find(address)) {
        connection->confirmed = true;
    }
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
    connection->pending.push_back({connection, clock_});
    queued->userData = &connection->pending.back();
    queued->freeCallback = [](ENetPacket* done) {
        auto* pending = static_cast<Pending*>(done->userData);
        Connection& owner = *pending->connection;
        // An overrun count stays where it is: packets have been left out, and the connection must not recover.
        owner.queuedBytes -= owner.queuedBytes > kMaxQueuedBytes ? 0 : done->dataLength + kQueueCostPerPacket;
        pending->done = true;
        while (!owner.pending.empty() && owner.pending.front().done) {
            owner.pending.pop_front();
        }
    };
    if (enet_peer_send(connection->peer, kChannel, queued) != 0) {
        enet_packet_destroy(queued);
    }
}

// A reliable packet is kept for each connection until that one acknowledges it, and its queued bytes count it. An
// unreliable one leaves every queue at the next flush, whatever the peer does, so the connections can share it.
void Transport::Send(std::span<const NetworkAddress> addresses, ByteSpan packet, bool reliable) {
    if (reliable) {
        for (const NetworkAddress& address : addresses) {
            Send(address, packet, true);
        }
        return;
    }
    ENetPacket* shared = enet_packet_create(packet.data(), packet.size(), 0);
    if (!shared) {
        return;
    }
    for (const NetworkAddress& address : addresses) {
        if (const Connection* connection = Find(address); connection && connection->queuedBytes <= kMaxQueuedBytes) {
            enet_peer_send(connection->peer, kChannel, shared);
        }
    }
    if (shared->referenceCount == 0) {
        enet_packet_destroy(shared);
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
    // ENet reads a few hundred datagrams a call, and says nothing of those that it keeps to itself or that we take.
    const enet_uint32 firstRead = host_->totalReceivedPackets;
    const auto canRead = [&] { return host_->totalReceivedPackets - firstRead < kMaxReadsPerPoll; };
    for (enet_uint32 call = 0; call < kMaxReadsPerPoll && canRead() && events_.size() < kMaxPendingEvents; ++call) {
        ENetEvent event;
        const int result = enet_host_service(host_, &event, 0);
        if (result > 0) {
            HandleHostEvent(event);
        } else if (result == 0 && !HasUnread(host_->socket)) {
            break;
        } // An error costs one datagram, an oversized one for example.
    }
    for (auto& [peer, connection] : connections_) {
        CapRetransmission(connection.peer);
    }
    HandleFarewells();
    DropDeadConnections();
    WatchRequests();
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
        freeSlots_ -= freeSlots_ > 0 ? 1 : 0; // ENet may still refuse it.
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
    } else if (!HasSeatFor(FromHostAddress(peer->address))) {
        Dismiss(peer, peer->connectID, ConnectFailure::kServerFull);
    } else {
        DisableTimeout(peer);
        Request& request = requests_[static_cast<size_t>(peer - host_->peers)];
        const bool noted = request.serial != 0 && request.connectId == peer->connectID;
        connections_[peer] = {
            .peer = peer, .id = peer->connectID, .begun = noted ? request.begun : Clock::now(), .heard = clock_};
        request = {};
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
    const auto now = Clock::now();
    const auto elapsed = std::chrono::floor<std::chrono::milliseconds>(now - lastPoll_);
    lastPoll_ += elapsed;
    const auto step = static_cast<Milliseconds>(std::min<int64_t>(elapsed.count(), kMaxSilencePerPoll));
    clock_ += step;

    for (auto next = connections_.begin(); next != connections_.end();) {
        Connection& connection = (next++)->second;
        // ENet sets its count back to nought every second: that is no datagram.
        const uint32_t received = connection.peer->incomingDataTotal;
        if (std::exchange(connection.received, received) != received && received != 0) {
            connection.heard = clock_;
        }
        const uint32_t heard = connection.peer->lastReceiveTime;
        const bool answered = connection.open && std::exchange(connection.lastHeard, heard) != heard;
        connection.silence = answered ? 0 : connection.silence + step;

        const Milliseconds limit = connection.open ? settings_.timeout : settings_.timeout / kConnectTimeoutDivisor;
        const bool unconfirmed =
            !connection.outgoing && !connection.confirmed &&
            connection.begun < now - std::chrono::milliseconds(settings_.timeout / kConnectTimeoutDivisor);
        // A peer that speaks but never acknowledges is as lost as a silent one.
        const Milliseconds unacknowledged = connection.pending.empty() ? 0 : clock_ - connection.pending.front().queued;
        if (std::max(connection.silence, unacknowledged) > limit || unconfirmed ||
            connection.queuedBytes > kMaxQueuedBytes || HoardsInput(connection.peer)) {
            Lose(connection, Event::Kind::kTimedOut, ConnectFailure::kTimeout);
        }
    }
}

bool Transport::IsUnanswered(const ENetPeer& peer) {
    return peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT;
}

void Transport::WatchRequests() {
    freeSlots_ = 0;
    for (size_t slot = 0; slot < host_->peerCount; ++slot) {
        const ENetPeer& peer = host_->peers[slot];
        if (IsFree(peer)) {
            ++freeSlots_;
            requests_[slot] = {};
        } else if (IsUnanswered(peer)) {
            NoteRequest(slot);
        }
    }

    const auto expired = Clock::now() - std::chrono::milliseconds(settings_.timeout / kConnectTimeoutDivisor);
    while (!requestOrder_.empty()) {
        const auto [slot, serial] = requestOrder_.front();
        const Request& request = requests_[slot];
        if (request.serial == serial && request.begun >= expired) {
            break;
        }
        requestOrder_.pop_front();
        if (ENetPeer* peer = FindUnanswered(slot, serial)) {
            FreeSlot(peer);
        }
    }
    // Entries of requests that were answered wait for their turn; a steady stream of them must not pile up.
    if (requestOrder_.size() > 2 * requests_.size()) {
        std::erase_if(requestOrder_, [&](const auto& entry) { return requests_[entry.first].serial != entry.second; });
    }
}

void Transport::NoteRequest(size_t slot) {
    const ENetPeer& peer = host_->peers[slot];
    Request& request = requests_[slot];
    if (request.serial == 0 || request.connectId != peer.connectID) {
        request = {.serial = ++lastSerial_, .connectId = peer.connectID, .begun = Clock::now()};
        requestOrder_.emplace_back(slot, request.serial);
    }
}

ENetPeer* Transport::FindUnanswered(size_t slot, uint64_t serial) const {
    ENetPeer& peer = host_->peers[slot];
    return requests_[slot].serial == serial && IsUnanswered(peer) ? &peer : nullptr;
}

void Transport::MakeRoom() {
    while (freeSlots_ == 0 && !requestOrder_.empty()) {
        const auto [slot, serial] = requestOrder_.front();
        requestOrder_.pop_front();
        if (requests_[slot].serial != serial) {
            continue;
        }
        ENetPeer& peer = host_->peers[slot];
        if (IsFree(peer)) { // ENet has let it go by itself.
            requests_[slot] = {};
            ++freeSlots_;
        } else if (IsUnanswered(peer)) {
            FreeSlot(&peer); // It has not proved its address, so it is not sent anything.
        }
    }
}

void Transport::FreeSlot(ENetPeer* peer) {
    if (!IsFree(*peer)) {
        enet_peer_reset(peer);
        ++freeSlots_;
    }
    requests_[static_cast<size_t>(peer - host_->peers)] = {};
}

bool Transport::HasFreeSeat() const {
    return std::ranges::count_if(connections_, [](const auto& entry) { return entry.second.open; }) <
           settings_.maxClientCount;
}

bool Transport::HasSeatFor(const NetworkAddress& address) const {
    int fromHost = 0;
    for (const auto& [peer, connection] : connections_) {
        const NetworkAddress other = FromHostAddress(peer->address);
        if (other == address) {
            return false; // That address has its seat already.
        }
        fromHost += !connection.outgoing && IsSameHost(other, address) ? 1 : 0;
    }
    return fromHost < GetSeatsOfOneHost(settings_.maxClientCount);
}

void Transport::Dismiss(ENetPeer* peer, uint32_t connectionId, ConnectFailure reason) {
    ByteWriter farewell;
    farewell(kFarewellTag, ENET_NET_TO_HOST_32(connectionId), reason);
    for (int copy = 0; copy < kFarewellCopies; ++copy) {
        SendOutsideConnection(host_, peer->address, farewell);
    }
    FreeSlot(peer);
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
