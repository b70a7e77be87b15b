#include "platform/matchmaking/Search.h"
#include "tests/support/Matchmaking.h"

#include <benchmark/benchmark.h>

namespace C4::matchmaking {

namespace {

constexpr GameId kGame = 1;

/// A master with a list, and a client, on real sockets.
class Listing {
public:
    explicit Listing(uint32_t serverCount) : serverCount_(serverCount) {
        masterSocket_.Bind({NetworkAddress::kLoopback});
        clientSocket_.Bind({NetworkAddress::kLoopback});
        for (uint32_t index = 0; index < serverCount; ++index) {
            const Keys keys{{"hostname", "Server " + std::to_string(index % 10)},
                            {"hostport", "12345"},
                            {"mapname", "TestLevel"},
                            {"numplayers", "3"}};
            test::AskMaster(master_, {NetworkAddress::kLoopback + index, 1}, Heartbeat{{kGame}, {}, keys});
        }
    }

    /// Reads the whole list. The microseconds that it took; none if a server was missing.
    std::optional<double> Run() {
        const Time start = Clock::now();
        MasterSearch search(masterSocket_.GetAddress(), {{kGame}, {}, "numplayers > 0", {"mapname"}});
        size_t count = 0;
        while (search.Send(clientSocket_, Clock::now()) == SearchState::kRunning) {
            master_.Serve(masterSocket_, {});
            for (const auto& [from, bytes] : clientSocket_.Receive()) {
                if (std::optional<Packet> packet = Decode(bytes)) {
                    count += search.Receive(from, *packet).size();
                }
            }
        }
        const std::chrono::duration<double, std::micro> time = Clock::now() - start;
        return count == serverCount_ ? std::optional(time.count()) : std::nullopt;
    }

private:
    size_t serverCount_;
    Master master_;
    Socket masterSocket_;
    Socket clientSocket_;
};

/// The ratio should be 12 at most.
void ListThousandAgainstHundred(benchmark::State& state) {
    Listing hundred(100);
    Listing thousand(1000);
    double bestHundred = std::numeric_limits<double>::max();
    double bestThousand = bestHundred;
    for (auto _ : state) {
        const std::optional<double> small = hundred.Run();
        const std::optional<double> large = thousand.Run();
        if (!small || !large) {
            return state.SkipWithError("The list was incomplete.");
        }
        bestHundred = std::min(bestHundred, *small);
        bestThousand = std::min(bestThousand, *large);
    }
    state.counters["us_100"] = bestHundred;
    state.counters["us_1000"] = bestThousand;
    state.counters["ratio"] = bestThousand / bestHundred;
}
BENCHMARK(ListThousandAgainstHundred)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace C4::matchmaking
