#pragma once

#include "platform/engine/network/NetworkAddress.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace C4::test {

/// Strangers that ask a server for connections and never answer: ENet's connect requests, each from one of `ports`
/// sockets of this machine in turn, with a fresh connect id each. It sends `rate` of them a second for at most
/// `duration`, or until it is destroyed.
class HandshakeFlood {
public:
    struct Settings {
        NetworkAddress target;
        int rate = 20000;
        int ports = 512;
        uint32_t protocol = 0;
        std::chrono::milliseconds duration = std::chrono::seconds(10);
    };

    explicit HandshakeFlood(const Settings& settings);
    ~HandshakeFlood();
    HandshakeFlood(const HandshakeFlood&) = delete;
    HandshakeFlood& operator=(const HandshakeFlood&) = delete;

    /// How many requests have gone out so far.
    int64_t GetSentCount() const { return sent_; }

private:
    void Run(const Settings& settings);

    std::atomic<bool> stop_ = false;
    std::atomic<int64_t> sent_ = 0;
    std::thread thread_;
};

} // namespace C4::test
