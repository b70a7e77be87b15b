// A real client of the sample that looks for a server by name in the list of a master that lies about a great many
// servers, each of which answers with all that a report can carry.

#include "platform/matchmaking/Browser.h"
#include "tests/support/Machine.h"
#include "tests/support/SlowBuild.h"

#include <gmock/gmock.h>

#include <set>
#include <thread>

namespace C4::test {
namespace {

using namespace std::chrono_literals;
using namespace matchmaking;

constexpr size_t kServerCount = 4096;
constexpr size_t kServersPerPage = 25;
constexpr size_t kKeysPerPart = 255;
constexpr double kMaxClientMegabytes = 300;

/// Lists `servers`, in rising order of address, to whoever asks.
ByteArray AnswerAsMaster(const Packet& packet, const Array<NetworkAddress>& servers) {
    const auto* request = std::get_if<ListRequest>(&packet.body);
    if (!request) {
        return Encode({packet.ticket, Challenge()});
    }
    ListPage page;
    for (auto next = std::ranges::upper_bound(servers, request->after); next != servers.end(); ++next) {
        if (page.servers.size() == kServersPerPage) {
            page.more = true;
            break;
        }
        page.servers.push_back({*next, {}, {{"hostname", "Fake"}, {"hostport", "9"}}});
    }
    return Encode({packet.ticket, page});
}

TEST(HostileMaster, LeavesABrowsingClientInBounds) {
    if (kSlowBuild) {
        GTEST_SKIP() << "A sanitizer's build keeps its own books of memory and asks a thousand servers too slowly.";
    }
    Socket master;
    ASSERT_TRUE(master.Bind({NetworkAddress::kLoopback}));
    Array<std::unique_ptr<Socket>> servers;
    Array<NetworkAddress> addresses;
    for (size_t server = 0; server < kServerCount; ++server) {
        ASSERT_TRUE(servers.emplace_back(std::make_unique<Socket>())->Bind({NetworkAddress::kLoopback}));
        addresses.push_back(servers.back()->GetAddress());
    }
    std::ranges::sort(addresses);

    const TempFolder data;
    Machine client(data, {"join=Nobody", "MasterServerAddress=127.0.0.1:" + std::to_string(master.GetAddress().port)});
    // Until the client has asked as many servers as it keeps, and a little longer, so that it holds all their keys.
    std::set<NetworkAddress> asked;
    std::optional<std::chrono::steady_clock::time_point> stop;
    for (const auto end = std::chrono::steady_clock::now() + 120s;
         std::chrono::steady_clock::now() < std::min(end, stop.value_or(end));) {
        for (const auto& [from, bytes] : master.Receive()) {
            if (const std::optional<Packet> packet = Decode(bytes)) {
                master.Send(from, AnswerAsMaster(*packet, addresses));
            }
        }
        for (const std::unique_ptr<Socket>& server : servers) {
            for (const auto& [from, bytes] : server->Receive()) {
                const std::optional<Packet> query = Decode(bytes);
                if (!query) {
                    continue; // A stray datagram on a port that the test took.
                }
                const Ticket ticket = query->ticket;
                for (uint8_t index = 0; index < kMaxReportParts; ++index) {
                    const Keys keys(kKeysPerPart, {"k", ""});
                    server->Send(from, Encode({ticket, ReportPart{0, index, kMaxReportParts, keys}}));
                }
                asked.insert(server->GetAddress());
            }
        }
        if (!stop && asked.size() >= Browser::kMaxServers) {
            stop = std::chrono::steady_clock::now() + 2s;
        }
        std::this_thread::sleep_for(1ms);
    }
    const double peak = client.GetProcess().GetPeakMegabytes();
    std::cout << asked.size() << " servers asked; the client took " << peak << " MB at most\n";
    EXPECT_GE(asked.size(), Browser::kMaxServers) << client.Log();
    EXPECT_LT(peak, kMaxClientMegabytes);
    EXPECT_THAT(client.Log(), testing::HasSubstr("The browser keeps 1024 servers, and 49152 bytes of the keys of each: "
                                                 "it has left out the rest."));
}

} // namespace
} // namespace C4::test
