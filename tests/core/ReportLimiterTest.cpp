#include "rkCode/base/rkReportLimiter.h"

#include <gmock/gmock.h>

namespace C4::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using Source = ReportLimiter::Source;

constexpr Source kStranger{{0x0A000001, 5000}};
constexpr Source kPlayer{{0x0A000002, 6000}, true};

struct ReportLimiterTest : testing::Test {
    /// How many of `count` reports, of the class that `write` writes, are written.
    int Admitted(const Source& source, std::string_view text, int count = 1,
                 ReportLimiter::Writer write = &WriteAs<LogNetworkError>) {
        int admitted = 0;
        for (int report = 0; report < count; ++report) {
            admitted += limiter.Admit(source, text, now, write) ? 1 : 0;
        }
        return admitted;
    }

    Array<String> TakeSummaries(ReportLimiter::Clock::time_point time, bool all = false) {
        Array<String> lines;
        for (const ReportLimiter::Summary& summary : limiter.TakeSummaries(time, all)) {
            lines.push_back(summary.line);
        }
        return lines;
    }

    ReportLimiter limiter;
    ReportLimiter::Clock::time_point now;
};

TEST_F(ReportLimiterTest, WritesATextOnceInItsSpanAndThenHowOftenItCame) {
    EXPECT_EQ(Admitted(kStranger, "a", 1000), 1);
    EXPECT_EQ(Admitted({{kStranger.address.address, 5001}}, "a"), 1) << "another source";
    EXPECT_EQ(Admitted(kPlayer, "a"), 1);

    now += ReportLimiter::kSpan - 1ms;
    EXPECT_THAT(TakeSummaries(now), IsEmpty());
    now += 1ms;
    EXPECT_THAT(TakeSummaries(now), ElementsAre("a (999 more from 10.0.0.1:5000 in the last 10 s)"));
    EXPECT_THAT(TakeSummaries(now), IsEmpty());
    EXPECT_EQ(Admitted(kStranger, "a", 3), 1);

    const String longText(kMaxReportLength, 'x');
    Admitted(kPlayer, longText, 2);
    const Array<String> pending = TakeSummaries(now, true);
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0], "a (2 more from 10.0.0.1:5000 in the last 0 s)");
    EXPECT_THAT(pending[1], testing::EndsWith("x (1 more from 10.0.0.2:6000 in the last 0 s)"));
    EXPECT_EQ(pending[1].size(), kMaxReportLength);
}

TEST_F(ReportLimiterTest, StrangersShareABudgetAndEachPlayerHasItsOwn) {
    int text = 0;
    const auto strangersWrite = [&](int count) {
        int admitted = 0;
        for (int report = 0; report < count; ++report, ++text) {
            const Source stranger{{kStranger.address.address, static_cast<uint16_t>(text)}};
            admitted += Admitted(stranger, std::to_string(text));
        }
        return admitted;
    };
    EXPECT_EQ(strangersWrite(1000), ReportLimiter::kBurst);
    EXPECT_EQ(Admitted(kPlayer, "p", 1), 1);
    now += 1s;
    EXPECT_EQ(strangersWrite(1000), ReportLimiter::kReportsPerSecond);

    const Array<String> summaries = TakeSummaries(now + ReportLimiter::kSpan);
    EXPECT_THAT(summaries, testing::Contains("1963 more reports from senders without a connection were left out in "
                                             "the last 11 s."));
    EXPECT_EQ(summaries.size(), 1u);
    EXPECT_EQ(strangersWrite(1000), ReportLimiter::kBurst) << "the budget has been refilled";
}

TEST_F(ReportLimiterTest, TheConnectionsOfOneAddressShareABudgetThatANewAddressKeepsApartFrom) {
    // As a stranger that connects anew, from one port after another.
    int written = 0;
    for (uint16_t port = 1; port <= 1000; ++port) {
        written += Admitted({{kPlayer.address.address, port}, true}, std::to_string(port) + " connection opened");
    }
    EXPECT_EQ(written, ReportLimiter::kBurst);
    EXPECT_EQ(Admitted({{kPlayer.address.address + 1, 6000}, true}, "x connection opened"), 1) << "a new address";
    EXPECT_EQ(Admitted(kStranger, "s"), 1);
    EXPECT_THAT(TakeSummaries(now + ReportLimiter::kSpan),
                ElementsAre("968 more reports from 10.0.0.2 were left out in the last 10 s."));
}

TEST_F(ReportLimiterTest, ACountIsWrittenAsTheReportsThatItCounts) {
    const ReportLimiter::Writer info = &WriteAs<LogNetworkInfo>;
    Admitted(kStranger, "a", 2, info);
    for (int text = 0; text < 1000; ++text) {
        Admitted(kStranger, std::to_string(text), 1, info);
    }

    now += ReportLimiter::kSpan; // the budget has room again for the counting line
    const Array<ReportLimiter::Summary> summaries = limiter.TakeSummaries(now);
    ASSERT_EQ(summaries.size(), 2u);
    EXPECT_EQ(summaries[0].line, "a (1 more from 10.0.0.1:5000 in the last 10 s)");
    EXPECT_EQ(summaries[0].write, info);
    EXPECT_THAT(summaries[1].line, testing::StartsWith("969 more reports"));
    EXPECT_EQ(summaries[1].write, &WriteAs<LogNetworkError>) << "reports of any class";
}

TEST_F(ReportLimiterTest, ALineThatCountsRepeatsSpendsTheBudgetToo) {
    EXPECT_EQ(Admitted(kStranger, "a", 2), 1);
    now += ReportLimiter::kSpan;
    for (int text = 0; text < 100; ++text) {
        Admitted(kStranger, std::to_string(text));
    }
    EXPECT_THAT(TakeSummaries(now), IsEmpty()) << "the flood has spent what the count of a would have";
    EXPECT_THAT(TakeSummaries(now + ReportLimiter::kSpan),
                ElementsAre("69 more reports from senders without a connection were left out in the last 10 s."));
}

} // namespace
} // namespace C4::test
