#pragma once

#include "platform/engine/base/Types.h"

#include <array>

namespace C4 {

/// Estimates how far the server's clock is ahead of a client's, from the last few pings. The quickest one is trusted,
/// since it had the least time to be delayed unevenly. Times are the low 32 bits of a clock, in milliseconds.
class ClockFilter {
public:
    /// A ping left at `sent` and its answer came at `now`, with the server's time in it. One that took much longer
    /// than the sample that it would replace is rejected.
    void AddSample(uint32_t sent, uint32_t serverTime, uint32_t now);

    /// 0 without a sample.
    int64_t GetBestOffset() const;

private:
    static constexpr uint16_t kEmpty = 0xFFFF;

    struct Sample {
        uint16_t roundTrip = kEmpty;
        int64_t offset = 0;
    };

    std::array<Sample, 5> samples_;
    size_t next_ = 0;
};

} // namespace C4
