// A match is a function of its seed: the same start gives the same game, kill for kill.

#include "tests/support/ChildProcess.h"
#include "tests/support/TestEngine.h"

#include <gmock/gmock.h>

#include <regex>

namespace C4::test {
namespace {

using testing::HasSubstr;

constexpr int kFrames = 600; // 10 s of game time, in which the bots kill each other several times
constexpr Milliseconds kFrameTime = 16;

/// What a seeded server of the sample prints, without the times of day and the port that the system chose.
String PlayMatch() {
    const TempFolder home;
    ChildProcess server({ProgramPath("rk3d"), "--home", home.Path(), "--data", SampleFolder(), "--set", "dedicated=1",
                         "--set", "ServerPort=0", "--set", "QueryLoopbackOnly=1", "--set", "bots=6", "--seed", "7",
                         "--frame-time", std::to_string(kFrameTime), "--frames", std::to_string(kFrames)});
    EXPECT_EQ(server.Wait(), 0) << server.Output();
    static const std::regex kVaries(R"(\[[^\]]*\] |Starting Server at \S+)");
    return std::regex_replace(server.Output(), kVaries, "");
}

TEST(DeterminismTest, ASeededMatchPlaysTheSameTwice) {
    const String first = PlayMatch();
    EXPECT_THAT(first, HasSubstr(" killed "));
    EXPECT_EQ(PlayMatch(), first);
}

} // namespace
} // namespace C4::test
