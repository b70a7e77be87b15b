#include "platform/engine/network/NetworkAddress.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Relay.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace C4::test {

namespace {

using namespace std::chrono_literals;

/// A plain UDP socket on loopback that counts what comes back to it.
class Socket {
public:
    Socket() : handle_(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
        const sockaddr_in address = To(0);
        if (handle_ < 0 || bind(handle_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            throw std::runtime_error("The test cannot open a socket.");
        }
    }
    ~Socket() { close(handle_); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    uint16_t GetPort() const {
        sockaddr_in address = {};
        socklen_t size = sizeof address;
        getsockname(handle_, reinterpret_cast<sockaddr*>(&address), &size);
        return ntohs(address.sin_port);
    }

    void SendTo(uint16_t port, uint8_t byte) const {
        const sockaddr_in address = To(port);
        sendto(handle_, &byte, 1, 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }

    /// What arrives within `span`, and the port of its last sender.
    std::pair<Array<uint8_t>, uint16_t> Receive(std::chrono::milliseconds span) const {
        Array<uint8_t> received;
        uint16_t sender = 0;
        const auto end = std::chrono::steady_clock::now() + span;
        for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
            pollfd handle = {handle_, POLLIN, 0};
            poll(&handle, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(end - now).count()));
            uint8_t byte = 0;
            sockaddr_in from = {};
            socklen_t size = sizeof from;
            while (recvfrom(handle_, &byte, 1, 0, reinterpret_cast<sockaddr*>(&from), &size) == 1) {
                received.push_back(byte);
                sender = ntohs(from.sin_port);
            }
        }
        return {received, sender};
    }

private:
    static sockaddr_in To(uint16_t port) {
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(NetworkAddress::kLoopback);
        address.sin_port = htons(port);
        return address;
    }

    int handle_;
};

constexpr int kDatagramCount = 100; // Twice as many fit in a socket's buffer.
constexpr auto kSettle = 300ms;     // Far more than the relay takes to carry a datagram.

/// How many of `kDatagramCount` datagrams reach the server through a relay that works so.
size_t CarryThrough(const std::function<void(Relay&)>& impair) {
    const Socket server;
    const Socket client;
    Relay relay(server.GetPort());
    impair(relay);
    for (int sent = 0; sent < kDatagramCount; ++sent) {
        client.SendTo(relay.GetPort(), static_cast<uint8_t>(sent));
    }
    return server.Receive(kSettle).first.size();
}

TEST(Relay, DropsDuplicatesAndCutsAsTold) {
    EXPECT_EQ(CarryThrough([](Relay&) {}), kDatagramCount);
    EXPECT_EQ(CarryThrough([](Relay& relay) { relay.Impair({.duplication = 1}); }), 2 * kDatagramCount);
    EXPECT_EQ(CarryThrough([](Relay& relay) { relay.Cut(); }), 0);
    EXPECT_EQ(CarryThrough([](Relay& relay) {
                  relay.Cut();
                  relay.Restore();
              }),
              kDatagramCount);
    const size_t halfLost = CarryThrough([](Relay& relay) { relay.Impair({.loss = 0.5}); });
    EXPECT_GT(halfLost, kDatagramCount / 4);
    EXPECT_LT(halfLost, kDatagramCount * 3 / 4);
}

TEST(Relay, CarriesBothWaysInOrderAfterTheDelay) {
    const Socket server;
    const Socket client;
    Relay relay(server.GetPort());
    relay.Impair({.delay = 200});
    client.SendTo(relay.GetPort(), 1);
    EXPECT_TRUE(server.Receive(100ms).first.empty()); // The delay is the least that it takes.
    const auto [there, clientsSide] = server.Receive(ChildProcess::kPatience / 60);
    ASSERT_EQ(there, Array<uint8_t>{1});

    relay.Impair({});
    for (uint8_t answer = 0; answer < 10; ++answer) {
        server.SendTo(clientsSide, answer);
    }
    const auto [back, relaysSide] = client.Receive(kSettle);
    EXPECT_EQ(back, (Array<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(relaysSide, relay.GetPort());
}

} // namespace

} // namespace C4::test
