#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/network/NetworkAddress.h"
#include "rkCode/net/clock/rkClockFilter.h"

namespace C4 {

/// This machine's clock, now.
int64_t GetPreciseMilliseconds();

/// The clock that all machines of a game share: the server's own, which clients follow by pinging it.
class TimeSync : public Singleton<TimeSync> {
public:
    TimeSync();

    /// Forgets all samples. A client pings `server` from its next update on.
    void Reset(const NetworkAddress& server);
    /// Ends the pings, and keeps the offset.
    void Stop() { active_ = false; }
    /// Once a frame.
    void Update();

    /// The answer to the ping that left at `sent` has just arrived.
    void AddSample(uint32_t sent, uint32_t serverTime);

    /// The shared clock at the last update, in milliseconds. Messages carry its low 32 bits.
    int64_t GetTime() const { return time_; }
    /// What a client adds to its own clock.
    int64_t GetOffset() const { return filter_.GetBestOffset(); }
    /// An offset of 0 counts as none, so this is false on the server too.
    bool IsSynchronized() const { return GetOffset() != 0; }

private:
    static constexpr Milliseconds kPingInterval = 1000;

    ClockFilter filter_;
    bool active_ = false;
    Milliseconds sincePing_ = kPingInterval;
    NetworkAddress server_;
    int64_t time_ = 0;
};

extern TimeSync* TheTimeSync;

} // namespace C4
