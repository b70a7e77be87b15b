#include "tests/support/HandshakeFlood.h"

#include "platform/engine/base/Types.h"

#include <enet/enet.h>

#include <random>

namespace C4::test {

namespace {

/// A connect request as ENet's `enet_host_connect` words it.
struct ConnectRequest {
    ENetProtocolHeader header;
    ENetProtocolConnect connect;
} ENET_PACKED;

ConnectRequest MakeRequest(uint32_t protocol, uint32_t connectId) {
    constexpr enet_uint32 kMtu = 1392;
    constexpr enet_uint32 kThrottleInterval = 5000;
    ConnectRequest request = {};
    request.header.peerID = ENET_HOST_TO_NET_16(enet_uint16{ENET_PROTOCOL_MAXIMUM_PEER_ID} |
                                                enet_uint16{ENET_PROTOCOL_HEADER_FLAG_SENT_TIME});
    request.connect.header.command =
        enet_uint8{ENET_PROTOCOL_COMMAND_CONNECT} | enet_uint8{ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE};
    request.connect.header.channelID = 0xFF;
    request.connect.header.reliableSequenceNumber = ENET_HOST_TO_NET_16(1);
    request.connect.incomingSessionID = 0xFF;
    request.connect.outgoingSessionID = 0xFF;
    request.connect.mtu = ENET_HOST_TO_NET_32(kMtu);
    request.connect.windowSize = ENET_HOST_TO_NET_32(ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE);
    request.connect.channelCount = ENET_HOST_TO_NET_32(1);
    request.connect.packetThrottleInterval = ENET_HOST_TO_NET_32(kThrottleInterval);
    request.connect.packetThrottleAcceleration = ENET_HOST_TO_NET_32(ENET_PEER_PACKET_THROTTLE_ACCELERATION);
    request.connect.packetThrottleDeceleration = ENET_HOST_TO_NET_32(ENET_PEER_PACKET_THROTTLE_DECELERATION);
    request.connect.connectID = connectId;
    request.connect.data = ENET_HOST_TO_NET_32(protocol);
    return request;
}

} // namespace

HandshakeFlood::HandshakeFlood(const Settings& settings) : thread_([this, settings] { Run(settings); }) {}

HandshakeFlood::~HandshakeFlood() {
    stop_ = true;
    thread_.join();
}

void HandshakeFlood::Run(const Settings& settings) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kBurstPeriod = std::chrono::milliseconds(1);

    Array<ENetSocket> sockets;
    const ENetAddress any = {ENET_HOST_ANY, 0};
    for (int port = 0; port < settings.ports; ++port) {
        const ENetSocket socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
        if (socket != ENET_SOCKET_NULL && enet_socket_bind(socket, &any) == 0) {
            sockets.push_back(socket);
        }
    }
    const ENetAddress target = {ENET_HOST_TO_NET_32(settings.target.address), settings.target.port};
    std::mt19937 random(std::random_device{}());
    const auto start = Clock::now();
    for (auto burst = start; !stop_ && !sockets.empty() && burst < start + settings.duration; burst += kBurstPeriod) {
        // Each burst brings the count up to what the rate has allowed so far.
        const auto elapsed = std::chrono::duration<double>(burst + kBurstPeriod - start).count();
        const auto due = static_cast<int64_t>(elapsed * settings.rate);
        for (; sent_ < due; ++sent_) {
            ConnectRequest request = MakeRequest(settings.protocol, static_cast<uint32_t>(random()));
            const ENetBuffer buffer = {&request, sizeof request};
            enet_socket_send(sockets[static_cast<size_t>(sent_ % std::ssize(sockets))], &target, &buffer, 1);
        }
        std::this_thread::sleep_until(burst + kBurstPeriod);
    }
    for (const ENetSocket socket : sockets) {
        enet_socket_destroy(socket);
    }
}

} // namespace C4::test
