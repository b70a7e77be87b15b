#pragma once

#include "platform/engine/base/container/Link.h"
#include "platform/engine/network/MessageMgr.h"

namespace C4 {

/// A server that can be joined; scripts know it as `ServerInfo`. `NetworkManager::AddServer` makes and keeps one.
class ServerEntry : public LinkTarget {
public:
    static constexpr size_t kMaxNameLength = 255;

    ServerEntry(const NetworkAddress& address, bool local, int queryPort, std::string_view name)
        : address_(address), local_(local), queryPort_(queryPort), name_(name.substr(0, kMaxNameLength)) {}

    const NetworkAddress& GetNetworkAddress() const { return address_; }
    /// Without the port.
    String GetAddress() const { return MessageMgr::AddressToString(address_, false); }
    /// The last two numbers of the address, the last one as the high byte.
    uint16_t GetNumericAddress() const {
        const auto low = static_cast<uint16_t>(address_.address);
        return static_cast<uint16_t>(low << 8 | low >> 8);
    }
    int GetPort() const { return address_.port; }
    int GetQueryPort() const { return queryPort_; }
    /// Whether it was found on the local network.
    bool LocalServer() const { return local_; }
    const String& GetServerName() const { return name_; }

private:
    NetworkAddress address_;
    bool local_;
    int queryPort_;
    String name_;
};

} // namespace C4
