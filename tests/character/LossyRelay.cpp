#include "tests/character/LossyRelay.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

namespace C4::test {

namespace {

constexpr size_t kMaxDatagramSize = 4096;

struct Loopback : sockaddr_in {
    explicit Loopback(uint16_t port = 0) : sockaddr_in{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}} {}

    sockaddr* Get() { return reinterpret_cast<sockaddr*>(this); }
    uint16_t GetPort() const { return ntohs(sin_port); }

    socklen_t size = sizeof(sockaddr_in);
};

} // namespace

LossyRelay::LossyRelay(uint16_t serverPort, const Line& line)
    : line_(line), socket_(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)), serverPort_(serverPort) {
    Loopback anyPort;
    EXPECT_EQ(bind(socket_, anyPort.Get(), anyPort.size), 0);
}

LossyRelay::~LossyRelay() {
    close(socket_);
}

uint16_t LossyRelay::GetPort() const {
    Loopback own;
    getsockname(socket_, own.Get(), &own.size);
    return own.GetPort();
}

void LossyRelay::Pump() {
    const Clock::time_point now = Clock::now();
    uint8_t buffer[kMaxDatagramSize];
    Loopback from;
    for (ssize_t size = 0; (size = recvfrom(socket_, buffer, sizeof buffer, 0, from.Get(), &from.size)) >= 0;) {
        const bool fromServer = from.GetPort() == serverPort_;
        if (!fromServer) {
            clientPort_ = from.GetPort();
        }
        if (!std::bernoulli_distribution(line_.loss)(random_)) {
            const std::chrono::milliseconds delay(line_.delay +
                                                  std::uniform_int_distribution(0, line_.jitter)(random_));
            underWay_.emplace(now + delay, Datagram{fromServer ? clientPort_ : serverPort_, {buffer, buffer + size}});
        }
    }
    for (auto due = underWay_.begin(); due != underWay_.end() && due->first <= now; due = underWay_.erase(due)) {
        Loopback to(due->second.port);
        sendto(socket_, due->second.bytes.data(), due->second.bytes.size(), 0, to.Get(), to.size);
    }
}

} // namespace C4::test
