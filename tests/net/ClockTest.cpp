#include "rkCode/net/clock/rkTimeSync.h"
#include "rkCode/net/rkMessages.h"
#include "tests/support/NetTest.h"

namespace C4::test {

namespace {

struct Ping {
    int roundTrip; ///< Even, so that halving loses nothing.
    int offset;
};

int64_t BestOffsetAfter(const Array<Ping>& pings) {
    constexpr uint32_t kSent = 10000;
    ClockFilter filter;
    for (const auto& [roundTrip, offset] : pings) {
        filter.AddSample(kSent, kSent + roundTrip / 2 + offset, kSent + roundTrip);
    }
    return filter.GetBestOffset();
}

TEST(ClockFilter, TrustsTheQuickestOfTheLastFiveSoundPings) {
    const Ping slow = {500, 9};
    const struct {
        const char* what;
        Array<Ping> pings;
        int64_t offset;
    } cases[] = {
        {"none", {}, 0},
        {"ahead", {{40, 5000}}, 5000},
        {"behind", {{40, -5000}}, -5000},
        {"just quick enough", {{1198, 1}}, 1},
        {"too slow", {{1200, 1}}, 0},
        {"a tie", {{50, 10}, {50, 30}}, 10},
        {"the quickest", {{50, 10}, {20, 30}, {40, 50}}, 30},
        {"the sixth replaces the first", {{40, 1}, slow, slow, slow, slow, {118, 2}}, 2},
        {"unless it is three times as slow", {{40, 1}, slow, slow, slow, slow, {120, 2}}, 1},
        {"anything replaces a round trip below 1", {{-10, 1}, slow, slow, slow, slow, {5000, 2}}, 9},
    };
    for (const auto& [what, pings, offset] : cases) {
        EXPECT_EQ(BestOffsetAfter(pings), offset) << what;
    }
}

using Clock = NetTest;

TEST_F(Clock, AClientPingsEverySecondAndFollowsOnlyItsServer) {
    StartClient();
    RawServer server(engine);
    server.Admit();
    ASSERT_EQ(server.datagrams.size(), 1u);
    engine.RunFrames(2000 / TestEngine::kFrameTime - 10);
    server.Sync();
    EXPECT_EQ(server.datagrams.size(), 2u);

    const int64_t now = GetPreciseMilliseconds();
    const ByteArray pong = Encode(TimerMessage(kMessageTimerPong, now, now + 5000));
    RawClient(engine).SendDatagram(pong);
    server.Sync();
    EXPECT_FALSE(TheTimeSync->IsSynchronized());

    server.SendDatagram(pong);
    const Array<String> acknowledgements = server.Take(kMessageTimerPingPong);
    EXPECT_NEAR(TheTimeSync->GetOffset(), 5000, 200);
    EXPECT_EQ(TheTimeSync->GetTime(), GetPreciseMilliseconds() + TheTimeSync->GetOffset());
    const String start = Hex(Encode(TimerMessage(kMessageTimerPingPong, now + 5000))).substr(0, 14);
    EXPECT_THAT(acknowledgements, testing::ElementsAre(testing::StartsWith(start)));
}

TEST_F(Clock, AServerAnswersAStrangersPingAndQuery) {
    Host();
    RawClient stranger(engine);
    stranger.SendDatagram(Bytes("11 01020304 00000000"));
    ASSERT_TRUE(stranger.RunUntil([&] { return stranger.datagrams.size() == 1; }));
    EXPECT_EQ(stranger.datagrams[0], Encode(TimerMessage(kMessageTimerPong, 0x01020304, TheTimeSync->GetTime())));

    stranger.SendDatagram(Encode(Message(kMessageQuery)));
    ASSERT_TRUE(stranger.RunUntil([&] { return stranger.datagrams.size() == 2; }));
    EXPECT_EQ(Hex(stranger.datagrams[1]), "15 00 00 00 00");
    EXPECT_THAT(engine.Log(), testing::HasSubstr("Query received from 127.0.0.1:"));
}

} // namespace

} // namespace C4::test
