#include "tests/support/Relay.h"

#include "platform/engine/network/NetworkAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <queue>
#include <random>
#include <stdexcept>
#include <utility>

namespace C4::test {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kMaxDatagramSize = 65536;
constexpr size_t kMaxClients = 64; // Each has a socket of its own.
constexpr auto kIdleWait = std::chrono::milliseconds(5);

sockaddr_in LoopbackAddress(uint16_t port) {
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(NetworkAddress::kLoopback);
    address.sin_port = htons(port);
    return address;
}

/// A non-blocking UDP socket on a free loopback port.
int OpenSocket() {
    const int handle = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const sockaddr_in address = LoopbackAddress(0);
    if (handle < 0 || bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("The relay cannot open a socket.");
    }
    return handle;
}

uint16_t PortOf(int handle) {
    sockaddr_in address = {};
    socklen_t size = sizeof address;
    getsockname(handle, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

struct Delivery {
    Clock::time_point due;
    uint64_t order; ///< Datagrams due at the same time leave in their order of arrival.
    int from;       ///< The socket that sends it.
    sockaddr_in to;
    ByteArray data;

    bool operator>(const Delivery& other) const { return std::tie(due, order) > std::tie(other.due, other.order); }
};

/// What the relay's thread owns.
class Carrier {
public:
    Carrier(int clientSide, uint16_t serverPort, uint32_t seed)
        : clientSide_(clientSide), server_(LoopbackAddress(serverPort)), random_(seed) {}

    ~Carrier() { Forget(); }

    /// Closes the sockets towards the server; the next datagram of each client opens a new one.
    void Forget() {
        for (const auto& entry : serverSides_) {
            close(entry.first);
        }
        serverSides_.clear();
    }
    Carrier(const Carrier&) = delete;
    Carrier& operator=(const Carrier&) = delete;

    /// Waits for datagrams or for the next that is due, at most a short while.
    void Wait() {
        Array<pollfd> handles = {{clientSide_, POLLIN, 0}};
        for (const auto& entry : serverSides_) {
            handles.push_back({entry.first, POLLIN, 0});
        }
        auto wait = kIdleWait;
        if (!queue_.empty()) {
            wait = std::clamp(std::chrono::ceil<std::chrono::milliseconds>(queue_.top().due - Clock::now()),
                              std::chrono::milliseconds(0), kIdleWait);
        }
        poll(handles.data(), handles.size(), static_cast<int>(wait.count()));
    }

    /// Takes in all that has arrived.
    void Receive(const Relay::Impairment& impairment, bool cut, std::atomic<int64_t>& arrived) {
        ByteArray buffer(kMaxDatagramSize);
        sockaddr_in from = {};
        socklen_t size = sizeof from;
        ssize_t length = 0;
        while ((length = recvfrom(clientSide_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from),
                                  &size)) >= 0) {
            ++arrived;
            if (const int serverSide = ServerSideOf(from); serverSide >= 0 && !cut) {
                Schedule(impairment, serverSide, server_, {buffer.data(), static_cast<size_t>(length)});
            }
            size = sizeof from;
        }
        for (const auto& [serverSide, client] : serverSides_) {
            while ((length = recv(serverSide, buffer.data(), buffer.size(), 0)) >= 0) {
                ++arrived;
                if (!cut) {
                    Schedule(impairment, clientSide_, client, {buffer.data(), static_cast<size_t>(length)});
                }
            }
        }
    }

    /// Sends what is due.
    void Deliver() {
        const auto now = Clock::now();
        while (!queue_.empty() && queue_.top().due <= now) {
            const Delivery& delivery = queue_.top();
            sendto(delivery.from, delivery.data.data(), delivery.data.size(), 0,
                   reinterpret_cast<const sockaddr*>(&delivery.to), sizeof delivery.to);
            queue_.pop();
        }
    }

private:
    /// The socket that speaks to the server for this client; -1 when there are too many clients.
    int ServerSideOf(const sockaddr_in& client) {
        for (const auto& [serverSide, known] : serverSides_) {
            if (known.sin_addr.s_addr == client.sin_addr.s_addr && known.sin_port == client.sin_port) {
                return serverSide;
            }
        }
        if (serverSides_.size() >= kMaxClients) {
            return -1;
        }
        const int serverSide = OpenSocket();
        serverSides_[serverSide] = client;
        return serverSide;
    }

    void Schedule(const Relay::Impairment& impairment, int from, const sockaddr_in& to, ByteSpan data) {
        std::uniform_real_distribution<double> chance(0, 1);
        if (chance(random_) < impairment.loss) {
            return;
        }
        const int copies = chance(random_) < impairment.duplication ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            const Milliseconds jitter =
                std::uniform_int_distribution<Milliseconds>(0, std::max<Milliseconds>(impairment.jitter, 0))(random_);
            const auto due = Clock::now() + std::chrono::milliseconds(impairment.delay + jitter);
            queue_.push({due, order_++, from, to, {data.begin(), data.end()}});
        }
    }

    int clientSide_;
    sockaddr_in server_;
    std::map<int, sockaddr_in> serverSides_; ///< Each client's socket towards the server, and the client's address.
    std::mt19937 random_;
    std::priority_queue<Delivery, Array<Delivery>, std::greater<>> queue_;
    uint64_t order_ = 0;
};

} // namespace

Relay::Relay(uint16_t serverPort, uint32_t seed)
    : socket_(OpenSocket()), port_(PortOf(socket_)), serverPort_(serverPort), seed_(seed),
      thread_([this](const std::stop_token& stop) { Run(stop); }) {}

Relay::~Relay() {
    thread_.request_stop();
    thread_.join();
    close(socket_);
}

void Relay::Impair(const Impairment& impairment) {
    const std::scoped_lock lock(mutex_);
    impairment_ = impairment;
}

void Relay::Cut() {
    const std::scoped_lock lock(mutex_);
    cut_ = true;
}

void Relay::Restore() {
    const std::scoped_lock lock(mutex_);
    cut_ = false;
}

void Relay::Rebind() {
    const std::scoped_lock lock(mutex_);
    rebind_ = true;
}

void Relay::Run(const std::stop_token& stop) {
    Carrier carrier(socket_, serverPort_, seed_);
    while (!stop.stop_requested()) {
        carrier.Wait();
        Impairment impairment;
        bool cut = false;
        {
            const std::scoped_lock lock(mutex_);
            impairment = impairment_;
            cut = cut_;
            if (std::exchange(rebind_, false)) {
                carrier.Forget();
            }
        }
        carrier.Receive(impairment, cut, arrived_);
        carrier.Deliver();
    }
}

} // namespace C4::test
