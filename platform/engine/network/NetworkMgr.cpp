#include "platform/engine/network/NetworkMgr.h"

#include "platform/engine/Engine.h"
#include "platform/engine/network/Transport.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>

namespace C4 {

NetworkMgr* TheNetworkMgr = nullptr;

namespace {

constexpr const char* kTimeoutVariable = "netTimeout";
constexpr Milliseconds kMinTimeout = 300;

/// The address of the first running interface that leads off this machine.
uint32_t FindOwnAddress() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) {
        return NetworkAddress::kLoopback;
    }
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(first, freeifaddrs);
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET &&
            (entry->ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) == IFF_RUNNING) {
            return ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr);
        }
    }
    return NetworkAddress::kLoopback;
}

} // namespace

NetworkMgr::NetworkMgr() : Singleton(TheNetworkMgr) {
    TheEngine->InitVariable(kTimeoutVariable, std::to_string(Transport::Settings().timeout));
}

NetworkMgr::~NetworkMgr() = default;

bool NetworkMgr::Initialize(bool server) {
    Terminate();
    transport_ = Transport::Open({
        .server = server,
        .port = port_,
        .protocol = protocol_,
        .maxClientCount = server ? std::max(maxConnectionCount_, 1) - 1 : 0,
        .timeout = std::max(TheEngine->GetVariable(kTimeoutVariable)->GetIntegerValue(), kMinTimeout),
    });
    return transport_ != nullptr;
}

void NetworkMgr::Terminate() {
    transport_.reset();
}

uint16_t NetworkMgr::GetPort() const {
    return transport_ ? transport_->GetPort() : uint16_t{0};
}

NetworkAddress NetworkMgr::GetLocalAddress() const {
    return {FindOwnAddress(), GetPort()};
}

Milliseconds NetworkMgr::GetPing(const NetworkAddress& address) const {
    return transport_ ? transport_->GetPing(address) : 0;
}

} // namespace C4
