#include "rkCode/net/clock/rkTimeSync.h"

#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/network/MessageMgr.h"
#include "rkCode/net/rkMessages.h"

namespace C4 {

TimeSync* TheTimeSync = nullptr;

int64_t GetPreciseMilliseconds() {
    return std::chrono::microseconds(TheTimeMgr->GetMicrosecondCount()) / std::chrono::milliseconds(1);
}

TimeSync::TimeSync() : Singleton(TheTimeSync) {}

void TimeSync::Reset(const NetworkAddress& server) {
    filter_ = {};
    sincePing_ = kPingInterval;
    active_ = true;
    server_ = server;
}

void TimeSync::AddSample(uint32_t sent, uint32_t serverTime) {
    filter_.AddSample(sent, serverTime, static_cast<uint32_t>(GetPreciseMilliseconds()));
}

void TimeSync::Update() {
    const auto now = static_cast<uint32_t>(GetPreciseMilliseconds());
    const bool server = TheMessageMgr->IsServer();
    time_ = server ? now : now + GetOffset();
    if (server || !active_) {
        return;
    }
    sincePing_ += TheTimeMgr->GetSystemDeltaTime();
    if (sincePing_ >= kPingInterval) {
        sincePing_ = 0;
        TheMessageMgr->SendConnectionlessMessage(server_, TimerMessage(kMessageTimerPing, now));
    }
}

} // namespace C4
