#include "platform/os/WakeSource.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

namespace C4::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct SocketPair {
    SocketPair() { socketpair(AF_UNIX, SOCK_DGRAM, 0, ends); }
    ~SocketPair() {
        close(ends[0]);
        close(ends[1]);
    }
    void Send() const { ASSERT_EQ(write(ends[1], "x", 1), 1); }

    int ends[2] = {-1, -1};
};

Clock::duration WaitAtMost(Clock::duration patience) {
    const auto start = Clock::now();
    WakeSource::WaitUntil(start + patience);
    return Clock::now() - start;
}

TEST(WakeSource, InputEndsTheWaitOnlyWhileItsSourceLives) {
    const SocketPair pair;
    std::optional<WakeSource> source(pair.ends[0]);
    EXPECT_GE(WaitAtMost(50ms), 50ms);
    pair.Send();
    EXPECT_LT(WaitAtMost(60s), 30s);
    source.reset();
    EXPECT_GE(WaitAtMost(50ms), 50ms);
}

} // namespace
} // namespace C4::test
