#pragma once

#include "platform/engine/base/Assert.h"
#include "platform/engine/base/Singleton.h"
#include "platform/engine/base/Types.h"
#include "platform/engine/network/NetworkAddress.h"
#include "platform/engine/network/NetworkEvents.h"
#include "platform/engine/network/Transport.h"

#include <memory>

namespace C4 {

/// The process's game socket: its settings, and the transport while it is open. The message manager opens it and is
/// the only one to send and receive through it.
class NetworkMgr : public Singleton<NetworkMgr> {
public:
    NetworkMgr();
    ~NetworkMgr();

    // The settings take effect at the next `Initialize`.

    /// A server refuses clients with another number.
    void SetProtocol(uint32_t protocol) { protocol_ = protocol; }
    /// The transport's clients and the server.
    static constexpr int kMaxConnectionCount = Transport::kMaxClientCount + 1;

    /// The number of machines in a hosted game, the server's own included: up to `kMaxConnectionCount`. With 0, as with
    /// 1, the server is alone.
    void SetMaxConnectionCount(int count) {
        C4_ASSERT(count >= 0 && count <= kMaxConnectionCount, "a count that the transport can hold");
        maxConnectionCount_ = count;
    }
    /// 0 lets the system choose.
    void SetPortNumber(uint16_t port) { port_ = port; }

    /// Opens the socket, closing an open one first. False when the port is taken.
    bool Initialize(bool server);
    /// Closes every connection and the socket. Harmless when there is none.
    void Terminate();

    /// Null unless the socket is open.
    Transport* GetTransport() const { return transport_.get(); }
    /// 0 unless the socket is open.
    uint16_t GetPort() const;
    /// Where other machines reach this one. Asks the system for its interfaces each time.
    NetworkAddress GetLocalAddress() const;
    /// The mean round trip to a connected address; 0 for any other.
    Milliseconds GetPing(const NetworkAddress& address) const;

private:
    uint32_t protocol_ = 0;
    int maxConnectionCount_ = 1;
    uint16_t port_ = 0;
    std::unique_ptr<Transport> transport_;
};

extern NetworkMgr* TheNetworkMgr;

} // namespace C4
