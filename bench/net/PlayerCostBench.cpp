// What a dedicated server of the sample costs for each player: the datagrams and bytes that it sends each client, and
// its processor time. The clients are raw ones that send what a real client sends while its player stands still.

#include "tests/support/DedicatedServer.h"
#include "tests/support/PlayingClient.h"
#include "tests/support/TestEngine.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace C4::test {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kSampleProtocol = 1; // Of the sample's scripts.
constexpr int kBots = 5;
constexpr int kSeatsPerClient = 2; // The clients share one address, which may hold only three quarters of the seats.
constexpr auto kPollInterval = 2ms;
constexpr auto kJoinPatience = 20s;
constexpr auto kSettleTime = 2s; // For the bots and the clients' characters to enter.
constexpr auto kMeasuredTime = 5s;

// Measured on the development machine (15 cores, shared with other builds) while each character's state went out on its
// own: the medians of four runs, which ranged over 9.95k to 10.6k and 0.16 to 0.30.
constexpr double kFormerBytesPerClientAt8 = 10'030.0;
constexpr double kFormerCorePercentPerClientAt24 = 0.21;
constexpr double kHeaderBytes = 28.0; // Of IPv4 and UDP, around each datagram.

struct Traffic {
    double datagrams = 0.0;
    double bytes = 0.0;
};

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Keeps the clients going for a while; stops early when `done`.
void Play(
    DedicatedServer& server, Array<std::unique_ptr<PlayingClient>>& clients, Clock::duration time,
    const std::function<bool()>& done = [] { return false; }) {
    for (const auto end = Clock::now() + time; Clock::now() < end && !done();) {
        for (const auto& client : clients) {
            client->Run();
        }
        server.Drain();
        std::this_thread::sleep_for(kPollInterval);
    }
}

Traffic CountReceived(const Array<std::unique_ptr<PlayingClient>>& clients) {
    Traffic total;
    for (const auto& client : clients) {
        total.datagrams += static_cast<double>(client->GetReceived().datagrams);
        total.bytes += static_cast<double>(client->GetReceived().bytes);
    }
    return total;
}

/// The server's share of a core over a span in which the clients play on.
double MeasureCorePercent(DedicatedServer& server, Array<std::unique_ptr<PlayingClient>>& clients) {
    const double before = server.GetProcessorSeconds();
    const auto start = Clock::now();
    Play(server, clients, kMeasuredTime);
    return 100.0 * (server.GetProcessorSeconds() - before) / SecondsSince(start);
}

/// The sample with its bots, first alone and then with `state.range(0)` clients. A client's share of the server's time
/// is what the server takes beyond what it took for the bots alone.
void PlayersOnTheSample(benchmark::State& state) {
    const auto clientCount = static_cast<int>(state.range(0));
    for ([[maybe_unused]] auto round : state) {
        DedicatedServer server(SampleFolder(),
                               {"--set", "bots=" + std::to_string(kBots), "--set", "fragLimit=0", "--set",
                                "ServerMaxPlayers=" + std::to_string(kSeatsPerClient * clientCount)});
        const uint16_t port = server.GetPort();
        Array<std::unique_ptr<PlayingClient>> clients;
        Play(server, clients, kSettleTime);
        const double botsAlone = MeasureCorePercent(server, clients);

        for (int index = 0; index < clientCount; ++index) {
            clients.push_back(std::make_unique<PlayingClient>(port, kSampleProtocol, "raw" + std::to_string(index)));
        }
        Play(server, clients, kJoinPatience,
             [&] { return std::ranges::all_of(clients, [](const auto& client) { return client->IsPlaying(); }); });
        Play(server, clients, kSettleTime);
        const bool allPlaying = std::ranges::all_of(clients, [](const auto& client) { return client->IsPlaying(); });

        const Traffic before = CountReceived(clients);
        const auto start = Clock::now();
        const double withClients = MeasureCorePercent(server, clients);
        const Traffic after = CountReceived(clients);
        const double perClientSecond = clientCount * SecondsSince(start);

        const bool lost = std::ranges::any_of(clients, [](const auto& client) { return client->HasEnded(); });
        if (!allPlaying || lost) {
            state.SkipWithError("a client could not join or was lost");
            return;
        }
        const double datagrams = (after.datagrams - before.datagrams) / perClientSecond;
        const double bytes = (after.bytes - before.bytes) / perClientSecond;
        const double perClient = (withClients - botsAlone) / clientCount;
        state.counters[clientCount >= 8 ? "datagrams/s (max 20)" : "datagrams/s"] = datagrams;
        state.counters["bytes/s"] = bytes;
        state.counters["with IP headers"] = bytes + kHeaderBytes * datagrams;
        state.counters["% of a core"] = withClients;
        state.counters["% per client"] = perClient;
        if (clientCount == 8) {
            state.counters["bytes/s vs former (max 0.8)"] = bytes / kFormerBytesPerClientAt8;
        }
        if (clientCount == 24) {
            state.counters["% per client vs former (max 0.6)"] = perClient / kFormerCorePercentPerClientAt24;
        }
    }
}
BENCHMARK(PlayersOnTheSample)->Arg(1)->Arg(8)->Arg(24)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace C4::test
