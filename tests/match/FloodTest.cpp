// Players and strangers that flood a real server of the sample: what they cost its log, a watching player's log and
// the server's processor.

#include "platform/engine/network/EngineMessages.h"
#include "platform/engine/network/Transport.h"
#include "tests/support/Machine.h"
#include "tests/support/SlowBuild.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <csignal>
#include <regex>
#include <thread>

namespace C4::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using Clock = std::chrono::steady_clock;
using Kind = Transport::Event::Kind;

constexpr uint32_t kSampleProtocol = 1;
constexpr auto kFloodTime = 10s;
constexpr size_t kMaxLogGrowth = 20 << 10;

/// A dedicated server of the sample and a real player who watches the game.
struct Flood : testing::Test {
    void SetUp() override {
        ASSERT_TRUE(server.Reports("Level TestLevel loaded, Mod ffa initialized."));
        std::smatch found;
        const String log = server.Log();
        ASSERT_TRUE(std::regex_search(log, found, std::regex(R"(Starting Server at [0-9.]+:([0-9]+) )")));
        address.port = static_cast<uint16_t>(std::stoi(found[1]));
        watcher.emplace(data, Array<String>{"join=" + name, "playerName=Watcher"});
        ASSERT_TRUE(watcher->Reports("Entered the game as Watcher"));
    }

    /// A client of the sample that has the state of the game; null if it was refused or dropped.
    std::unique_ptr<Transport> Join(std::string_view playerName) const {
        std::unique_ptr<Transport> client = Transport::Open({.protocol = kSampleProtocol});
        ByteWriter buffer;
        client->Connect(address, EncodeMessage(PlayerMessage(kMessageHello, kPlayerNone, playerName), buffer));
        if (!PollUntil(*client, [](const Transport::Event& event) { return event.kind == Kind::kOpened; })) {
            return nullptr;
        }
        client->Send(address, EncodeMessage(PlayerMessage(kMessageReady), buffer), true);
        const bool synchronized = PollUntil(*client, [](const Transport::Event& event) {
            return event.kind == Kind::kPacket && event.data.at(0) == kMessageSynchronized;
        });
        return synchronized ? std::move(client) : nullptr;
    }

    /// Polls as often as a game would until an event is `wanted`; false when the connection ends or the time runs out
    /// first.
    template <class Wanted>
    static bool PollUntil(Transport& transport, Wanted wanted) {
        for (const auto deadline = Clock::now() + ChildProcess::kPatience; Clock::now() < deadline;) {
            transport.Poll();
            transport.Flush();
            while (const std::optional<Transport::Event> event = transport.TakeEvent()) {
                if (wanted(*event)) {
                    return true;
                }
                if (event->kind != Kind::kPacket) {
                    return false;
                }
            }
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    /// Sends what is queued and takes what has come; false when the connection has ended.
    static bool KeepUp(Transport& transport) {
        transport.Poll();
        transport.Flush();
        while (const std::optional<Transport::Event> event = transport.TakeEvent()) {
            if (event->kind != Kind::kPacket) {
                return false;
            }
        }
        return true;
    }

    /// An orderly quit writes the counts that were still due, which belong to the cost.
    static void Quit(Machine& machine) {
        machine.GetProcess().Signal(SIGTERM);
        EXPECT_EQ(machine.GetProcess().Wait(), 0) << machine.GetProcess().Output();
    }

    const TempFolder data;
    const String name =
        "Flood" + std::to_string(getpid()) + testing::UnitTest::GetInstance()->current_test_info()->name();
    Machine server{data, {"dedicated=1", "ServerName=" + name, "ServerPort=0", "bots=0"}};
    std::optional<Machine> watcher;
    NetworkAddress address{NetworkAddress::kLoopback};
};

TEST_F(Flood, ConnectingAnewAndAgainCostsTheLogsLittle) {
    const size_t serverBefore = server.GetLogSize();
    const size_t watcherBefore = watcher->GetLogSize();
    int churns = 0;
    for (const auto end = Clock::now() + kFloodTime; Clock::now() < end; ++churns) {
        ASSERT_TRUE(Join("Churner")) << server.Log();
    }
    Quit(*watcher);
    Quit(server);
    const size_t serverGrowth = server.GetLogSize() - serverBefore;
    const size_t watcherGrowth = watcher->GetLogSize() - watcherBefore;
    std::cout << churns << " churns: the server's log grew by " << serverGrowth << " bytes, the player's by "
              << watcherGrowth << "\n";
    EXPECT_LE(serverGrowth, kMaxLogGrowth);
    EXPECT_LE(watcherGrowth, kMaxLogGrowth);
    EXPECT_THAT(server.Log(), HasSubstr("Churner joined"));
    EXPECT_THAT(server.Log(), HasSubstr(" more reports from 127.0.0.1 were left out in the last "));
    EXPECT_THAT(watcher->Log(), HasSubstr("Churner left"));
}

/// Chat lines, or new names, each unlike the last.
struct TextFlood : Flood, testing::WithParamInterface<MessageType> {
    static String MakeText(int number) {
        const String digits = std::to_string(number);
        const size_t length =
            GetParam() == kMessageChat ? MessageMgr::kMaxChatLength : MessageMgr::kMaxPlayerNameLength;
        return digits + String(length - digits.size(), 'x'); // What differs comes first, so that no cut hides it.
    }
};

TEST_P(TextFlood, CostsAWatchingPlayersLogAndTheServerLittle) {
    constexpr int kPerMillisecond = 10;
    std::unique_ptr<Transport> flooder = Join("Flooder");
    ASSERT_TRUE(flooder);
    ASSERT_TRUE(watcher->Reports("Flooder joined"));
    const size_t watcherBefore = watcher->GetLogSize();
    const double processorBefore = server.GetProcess().GetProcessorSeconds();
    const auto start = Clock::now();

    ByteWriter buffer;
    int sent = 0;
    int rejoins = 0;
    for (const auto end = start + kFloodTime; Clock::now() < end;) {
        for (const int64_t due = (Clock::now() - start) / 1ms * kPerMillisecond; sent < due; ++sent) {
            flooder->Send(address, EncodeMessage(PlayerMessage(GetParam(), kPlayerNone, MakeText(sent)), buffer), true);
        }
        // A flood that the link cannot carry ends the connection, and a flooder comes back.
        if (!KeepUp(*flooder)) {
            flooder = Join("Flooder");
            ASSERT_TRUE(flooder);
            ++rejoins;
        }
        std::this_thread::sleep_for(1ms);
    }
    const double share = (server.GetProcess().GetProcessorSeconds() - processorBefore) /
                         std::chrono::duration<double>(Clock::now() - start).count();

    Quit(*watcher);
    const size_t watcherGrowth = watcher->GetLogSize() - watcherBefore;
    std::cout << sent << " sent, " << rejoins << " times joined anew: the server took " << share * 100
              << " % of a core, and the player's log grew by " << watcherGrowth << " bytes\n";
    if (!kSlowBuild) { // A sanitizer's build costs several times a release build's processor time.
        EXPECT_LT(share, 0.15);
    }
    EXPECT_LE(watcherGrowth, kMaxLogGrowth);
    EXPECT_THAT(server.Log(), HasSubstr(" who sends them faster than anybody types."));
}

INSTANTIATE_TEST_SUITE_P(ChatAndNames, TextFlood, testing::Values(kMessageChat, kMessageRename));

} // namespace
} // namespace C4::test
