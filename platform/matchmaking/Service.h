#pragma once

#include "platform/matchmaking/Protocol.h"

namespace C4::matchmaking {

constexpr uint16_t kDefaultMasterPort = 14500;

/// Which game this is, and where it may look for others.
struct Service {
    /// With the engine variables "MasterServerAddress" and "QueryLoopbackOnly". The key is not kept.
    static Service FromVariables(std::string_view gameName, std::string_view secretKey);

    /// The address of a dotted text or a name, found within half a second. With `loopbackOnly` no name service is
    /// asked, and only loopback addresses are found.
    std::optional<uint32_t> ResolveHost(std::string_view host) const;
    std::optional<NetworkAddress> ResolveMaster() const;

    /// Whether the master answers. Blocks for less than a second.
    bool IsMasterAvailable() const;

    /// What this game's sockets are bound to.
    uint32_t GetBindAddress() const { return loopbackOnly ? NetworkAddress::kLoopback : 0; }

    GameId game = 0;
    String master; ///< "host" or "host:port"; empty for none.
    bool loopbackOnly = false;
};

} // namespace C4::matchmaking
