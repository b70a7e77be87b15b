#include "rkCode/net/clock/rkClockFilter.h"

#include <algorithm>

namespace C4 {

namespace {

constexpr Milliseconds kRejectedRoundTrip = 1200;
constexpr int kRejectedSlowdown = 3;

} // namespace

void ClockFilter::AddSample(uint32_t sent, uint32_t serverTime, uint32_t now) {
    const Milliseconds roundTrip = std::max(static_cast<Milliseconds>(now - sent), 0);
    Sample& slot = samples_[next_];
    if (slot.roundTrip > 0 && roundTrip >= std::min(kRejectedSlowdown * slot.roundTrip, kRejectedRoundTrip)) {
        return;
    }
    slot = {static_cast<uint16_t>(roundTrip), int64_t{serverTime} - now / 2 - sent / 2};
    next_ = (next_ + 1) % samples_.size();
}

int64_t ClockFilter::GetBestOffset() const {
    const auto firstEmpty = std::ranges::find(samples_, kEmpty, &Sample::roundTrip);
    const auto best = std::ranges::min_element(samples_.begin(), firstEmpty, {}, &Sample::roundTrip);
    return best != firstEmpty ? best->offset : 0;
}

} // namespace C4
