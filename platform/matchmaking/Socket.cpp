#include "platform/matchmaking/Socket.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <poll.h>
#include <unistd.h>

#include <bit>
#include <future>
#include <thread>

namespace C4::matchmaking {

namespace {

constexpr int kMaxReadsPerCall = 256;

sockaddr ToSystem(const NetworkAddress& address) {
    return std::bit_cast<sockaddr>(sockaddr_in{AF_INET, htons(address.port), {htonl(address.address)}});
}

NetworkAddress FromSystem(const sockaddr& address) {
    const auto internet = std::bit_cast<sockaddr_in>(address);
    return {ntohl(internet.sin_addr.s_addr), ntohs(internet.sin_port)};
}

int OpenDescriptor() {
    return socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

NetworkAddress GetBoundAddress(int descriptor) {
    sockaddr address{};
    socklen_t size = sizeof address;
    getsockname(descriptor, &address, &size);
    return FromSystem(address);
}

std::optional<uint32_t> AskNameService(const String& host) {
    const addrinfo hints{.ai_family = AF_INET, .ai_socktype = SOCK_DGRAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) {
        return std::nullopt;
    }
    const uint32_t address = FromSystem(*found->ai_addr).address;
    freeaddrinfo(found);
    return address;
}

} // namespace

Socket::Socket() : descriptor_(OpenDescriptor()), wake_(descriptor_) {}

Socket::~Socket() {
    if (IsOpen()) {
        close(descriptor_);
    }
}

bool Socket::Bind(const NetworkAddress& address) {
    const sockaddr wanted = ToSystem(address);
    if (bind(descriptor_, &wanted, sizeof wanted) != 0) {
        return false;
    }
    address_ = GetBoundAddress(descriptor_);
    return true;
}

Array<uint32_t> Socket::EnableBroadcast() const {
    const int on = 1;
    ifaddrs* interfaces = nullptr;
    if (setsockopt(descriptor_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0 || getifaddrs(&interfaces) != 0) {
        return {};
    }
    Array<uint32_t> addresses;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        const bool broadcasts = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_BROADCAST);
        if (broadcasts && entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET && entry->ifa_netmask) {
            addresses.push_back(FromSystem(*entry->ifa_addr).address | ~FromSystem(*entry->ifa_netmask).address);
        }
    }
    freeifaddrs(interfaces);
    return addresses;
}

void Socket::Send(const NetworkAddress& to, ByteSpan bytes) const {
    if (IsLoopback(to.address) || !IsLoopback(address_.address)) {
        const sockaddr target = ToSystem(to);
        sendto(descriptor_, bytes.data(), bytes.size(), 0, &target, sizeof target);
    }
}

Array<Datagram> Socket::Receive() const {
    Array<Datagram> datagrams;
    uint8_t buffer[kMaxPacketSize];
    for (int reads = 0; reads < kMaxReadsPerCall; ++reads) {
        sockaddr from{};
        socklen_t fromSize = sizeof from;
        const ssize_t size = recvfrom(descriptor_, buffer, sizeof buffer, MSG_TRUNC, &from, &fromSize);
        if (size < 0) {
            break;
        }
        if (size <= std::ssize(buffer)) {
            datagrams.push_back({FromSystem(from), {buffer, buffer + size}});
        }
    }
    return datagrams;
}

void Socket::Wait(Duration patience) const {
    pollfd request{descriptor_, POLLIN};
    poll(&request, 1, static_cast<int>(patience.count()));
}

bool IsLoopback(uint32_t address) {
    return address >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
}

uint32_t GetLocalAddressFor(const NetworkAddress& peer) {
    // Connecting a datagram socket sends nothing; it only chooses the route.
    const int descriptor = OpenDescriptor();
    if (descriptor < 0) {
        return 0;
    }
    const sockaddr target = ToSystem(peer);
    const uint32_t address = connect(descriptor, &target, sizeof target) == 0 ? GetBoundAddress(descriptor).address : 0;
    close(descriptor);
    return address;
}

std::optional<uint32_t> ParseHost(std::string_view host) {
    if (host == "localhost") {
        return NetworkAddress::kLoopback;
    }
    in_addr address{};
    return inet_pton(AF_INET, String(host).c_str(), &address) == 1 ? std::optional(ntohl(address.s_addr))
                                                                   : std::nullopt;
}

std::optional<uint32_t> LookUpHost(std::string_view host, Duration patience) {
    // A look-up cannot be cancelled, so one that takes too long is left to end on its own thread.
    std::packaged_task lookUp(AskNameService);
    std::future result = lookUp.get_future();
    std::thread(std::move(lookUp), String(host)).detach();
    return result.wait_for(patience) == std::future_status::ready ? result.get() : std::nullopt;
}

} // namespace C4::matchmaking
