// A reporter, a browser and a master on loopback sockets, on a clock of the test's own.

#include "platform/matchmaking/Browser.h"
#include "platform/matchmaking/Reporter.h"
#include "tests/support/Matchmaking.h"

#include <gmock/gmock.h>

namespace C4::matchmaking {
namespace {

using namespace std::chrono_literals;

constexpr Duration kStep = 20ms;

class BrowserTest : public testing::Test, public ReportSource {
protected:
    static constexpr int kHostName = 1;
    static constexpr int kHostPort = 2;

    BrowserTest() {
        masterSocket.Bind({NetworkAddress::kLoopback});
        service = {MakeRandomToken(), "localhost:" + std::to_string(masterSocket.GetAddress().port), true};
        browser = Browser::Open(service);
    }

    Array<std::pair<int, String>> GetKeys(KeyKind kind) override {
        return kind == KeyKind::kServer
                   ? Array<std::pair<int, String>>{{kHostName, "hostname"}, {kHostPort, "hostport"}}
                   : Array<std::pair<int, String>>{{kHostName, "hostname"}};
    }
    int GetCount(KeyKind kind) override { return kind == KeyKind::kPlayer ? playerCount : -1; }
    std::optional<String> GetValue(KeyKind, int id, int) override { return id == kHostPort ? "12345" : value; }
    void OnListed() override { notes += "listed "; }
    void OnError(ReportError, std::string_view) override { notes += "error "; }

    void Host(bool isPublic) { ASSERT_FALSE(reporter.emplace(service).Open(test::ChooseQueryBasePort(), isPublic)); }

    /// What happens in `time`, in words.
    String Run(Duration time) {
        constexpr const char* kReasons[] = {"added ",    "updated ", "unanswered ", "deleted ",
                                            "complete ", "failed ",  "left out "};
        for (const Time end = now + time; now < end; now += kStep) {
            if (reporter) {
                reporter->Think(*this, now);
            }
            serve();
            browser->Think(now);
            while (const std::optional<BrowserEvent> event = browser->TakeEvent()) {
                notes += kReasons[static_cast<int>(event->reason)];
                server = event->server ? event->server : server;
            }
        }
        return std::exchange(notes, {});
    }

    /// Has the master's socket answer every request with whatever `answer` makes of its ticket.
    void Misbehave(std::function<ByteArray(Ticket)> answer) {
        serve = [this, answer] {
            for (const auto& [from, bytes] : masterSocket.Receive()) {
                masterSocket.Send(from, answer(Decode(bytes).value().ticket));
            }
        };
    }

    Master master;
    Socket masterSocket;
    std::function<void()> serve = [this] { master.Serve(masterSocket, now); };
    Service service;
    std::optional<Reporter> reporter;
    std::unique_ptr<Browser> browser;
    Link<Server> server;
    Time now{1h};
    int playerCount = 0;
    String value = "A";
    String notes;
};

TEST_F(BrowserTest, ReadsLargeReportsAndDropsAServerThatStaysSilent) {
    playerCount = std::numeric_limits<int>::max();
    value = String(300, 'x');
    Host(false);
    browser->BrowseLan(test::ChooseQueryBasePort());
    ASSERT_EQ(Run(2s), "added updated complete ");
    EXPECT_EQ(server->keys.size(), 4 * kMaxReportParts + 1) << "and the host's port";
    EXPECT_EQ(server->keys.back(), (Key{"hostname_126", String(kMaxKeyValueLength, 'x')}));
    EXPECT_EQ(server->ping, kStep);

    reporter.reset();
    EXPECT_TRUE(browser->Update(*server));
    EXPECT_EQ(browser->GetPendingCount(), 1);
    EXPECT_EQ(Run(3s), "unanswered ");
    EXPECT_FALSE(server->ping);
    browser->Update(*server);
    EXPECT_EQ(Run(3s), "unanswered deleted ");
    EXPECT_FALSE(server);
    EXPECT_EQ(browser->GetServerCount(), 0);
}

TEST_F(BrowserTest, AServerTellsStrangersNothing) {
    Host(false);
    Socket stranger;
    stranger.Bind({NetworkAddress::kLoopback});
    const ByteArray query = Encode({1, Query{{service.game, 1}}});
    for (const ByteArray& bytes :
         {query, Encode({1, Query{{service.game + 1}}}), Encode({1, Challenge()}), ByteArray(2000)}) {
        stranger.Send({NetworkAddress::kLoopback, reporter->GetPort()}, bytes);
    }
    Run(kStep);
    const Array<Datagram> answers = stranger.Receive();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(Decode(answers[0].bytes)->Is<Challenge>());
    EXPECT_LE(answers[0].bytes.size(), query.size());
}

TEST_F(BrowserTest, APublicServerStaysListedAcrossOutagesAndLeavesAtOnce) {
    const auto browse = [&](std::string_view filter) {
        EXPECT_FALSE(browser->BrowseInternet({}, filter));
        return Run(1s);
    };
    Host(true);
    EXPECT_EQ(Run(2 * Master::kListingLifetime), "listed ");
    value = "B";
    EXPECT_EQ(browse("hostname = B"), "complete ");
    reporter->NoteStateChanged();
    Run(2s);
    EXPECT_EQ(browse("hostname = B"), "added updated updated complete ");

    const auto working = std::exchange(serve, [&] { masterSocket.Receive(); });
    EXPECT_EQ(Run(3 * Reporter::kHeartbeatInterval), "error ");
    master = Master();
    serve = working;
    EXPECT_EQ(Run(Reporter::kHeartbeatInterval + 3s), "listed ");

    reporter.reset();
    browser = Browser::Open(service);
    EXPECT_EQ(browse(""), "complete ");
}

TEST_F(BrowserTest, ReadsEveryPageAndCanBeHalted) {
    for (uint32_t host = 1; host <= 300; ++host) {
        const Heartbeat heartbeat{{service.game}, {}, {{"hostname", "A"}, {"hostport", "9"}}};
        test::AskMaster(master, {NetworkAddress::kLoopback + host, 9}, heartbeat, now);
    }
    browser->BrowseInternet({}, "");
    Run(1s);
    EXPECT_EQ(browser->GetServerCount(), 300);
    EXPECT_EQ(browser->GetPendingCount(), 300);
    browser->Halt();
    EXPECT_EQ(Run(5s), "");
    EXPECT_EQ(browser->GetPendingCount(), 0);
}

TEST_F(BrowserTest, KeepsSoManyServersAndKeysOfEachAndSaysOnceThatItLeftOutTheRest) {
    // The master lists more servers than a browser keeps, the first of them one that answers with all that a report
    // can carry. The others never answer.
    Socket greedy;
    greedy.Bind({NetworkAddress::kLoopback});
    constexpr size_t kServersPerPage = 30;
    const auto listed = [](size_t number) {
        return NetworkAddress{NetworkAddress::kLoopback + 1 + uint32_t(number), 9};
    };
    serve = [&] {
        for (const auto& [from, bytes] : masterSocket.Receive()) {
            const Packet packet = Decode(bytes).value();
            const auto* request = std::get_if<ListRequest>(&packet.body);
            ListPage page{true};
            for (size_t number = 0; request && page.servers.size() < kServersPerPage; ++number) {
                if (number == Browser::kMaxServers + kServersPerPage) {
                    page.more = false;
                    break;
                }
                const NetworkAddress address = number == 0 ? greedy.GetAddress() : listed(number);
                if (request->after < address) {
                    page.servers.push_back({address, {}, {{"hostname", "A"}, {"hostport", "9"}}});
                }
            }
            masterSocket.Send(from, request ? Encode({packet.ticket, page}) : Encode({packet.ticket, Challenge()}));
        }
        for (const auto& [from, bytes] : greedy.Receive()) {
            for (uint8_t index = 0; index < kMaxReportParts; ++index) {
                const ReportPart part{0, index, kMaxReportParts, Keys(255, {"k", ""})};
                greedy.Send(from, Encode({Decode(bytes).value().ticket, part}));
            }
        }
    };

    browser->BrowseInternet({}, "");
    int added = 0;
    int leftOut = 0;
    Link<Server> answered;
    for (const Time end = now + 2s; now < end; now += kStep) {
        serve();
        browser->Think(now);
        while (const std::optional<BrowserEvent> event = browser->TakeEvent()) {
            added += event->reason == BrowserReason::kServerAdded ? 1 : 0;
            leftOut += event->reason == BrowserReason::kLeftOut ? 1 : 0;
            answered = event->server && event->server->hasFullKeys ? event->server : answered;
        }
    }
    EXPECT_EQ(added, Browser::kMaxServers);
    EXPECT_EQ(browser->GetServerCount(), Browser::kMaxServers);
    EXPECT_EQ(leftOut, 1);
    ASSERT_TRUE(answered);
    EXPECT_LE(Browser::GetKeysSize(answered->keys), Browser::kMaxKeysSize);
    EXPECT_GT(Browser::GetKeysSize(answered->keys), Browser::kMaxKeysSize / 2);
}

TEST_F(BrowserTest, BadAnswersEndInFailure) {
    const ListedServer listed{{NetworkAddress::kLoopback, 9}};
    const std::function<ByteArray(Ticket)> answers[] = {
        [](Ticket) { return ByteArray(2000); },
        [](Ticket ticket) { return Encode({ticket + 1, ListPage()}); },
        [](Ticket ticket) { return Encode({ticket, Challenge{MakeRandomToken()}}); },
        [](Ticket ticket) { return Encode({ticket, ListPage{true}}); },
        [&](Ticket ticket) { return Encode({ticket, ListPage{false, {listed, listed}}}); },
        [](Ticket ticket) { return Encode({ticket, ReportPart{0, 1, 1}}); },
        [](Ticket ticket) { return Encode({ticket, ReportPart{0, 0, 2}}); },
    };
    for (const auto& answer : answers) {
        Misbehave(answer);
        browser = Browser::Open(service);
        browser->BrowseInternet({}, "");
        EXPECT_EQ(Run(3s), "failed ");
        browser->Update("127.0.0.1", masterSocket.GetAddress().port);
        EXPECT_EQ(Run(3s), "added unanswered ");
    }
}

TEST_F(BrowserTest, RefusesWhatItCannotAsk) {
    EXPECT_EQ(browser->BrowseInternet({}, "a ="), BrowseError::kBadFilter);
    EXPECT_EQ(browser->BrowseInternet(Array<String>(30, String(60, 'x')), ""), BrowseError::kTooManyFields);
    EXPECT_FALSE(browser->Update("127.0.0.1", 65536));
    EXPECT_FALSE(browser->Update("192.0.2.1", 1)) << "beyond loopback";
    for (const char* address :
         {"", ":1", "localhost:", "localhost:0", "localhost:70000", "localhost:1:2", "a.invalid"}) {
        service.master = address;
        EXPECT_FALSE(service.ResolveMaster()) << address;
    }
    service.master = "127.0.0.2";
    EXPECT_EQ(service.ResolveMaster(), (NetworkAddress{NetworkAddress::kLoopback + 1, kDefaultMasterPort}));
}

} // namespace
} // namespace C4::matchmaking
