#include "platform/engine/base/TimeMgr.h"

#include <algorithm>
#include <ctime>

namespace C4 {

using namespace std::chrono;

TimeMgr* TheTimeMgr = nullptr;

namespace {

String FormatTime(const std::tm& time, const char* format) {
    char text[32];
    return {text, std::strftime(text, sizeof text, format, &time)};
}

} // namespace

TimeMgr::TimeMgr() : Singleton(TheTimeMgr) {}

void TimeMgr::TimeTask() {
    const auto now = steady_clock::now();
    const microseconds elapsed =
        fixedFrameTime_ ? milliseconds(*fixedFrameTime_) : duration_cast<microseconds>(now - realFrameStart_);
    const int64_t previousTime = GetAbsoluteTime();
    realFrameStart_ = now;
    frameStart_ += elapsed;

    const Milliseconds limit = fixedFrameTime_.value_or(kMaxDeltaTime);
    systemDeltaTime_ = static_cast<Milliseconds>(GetAbsoluteTime() - previousTime);
    deltaTime_ = std::min(systemDeltaTime_, limit);
    gameTime_ += deltaTime_;
    floatDeltaTime_ = std::min(duration<float, std::milli>(elapsed).count(), static_cast<float>(limit));
}

int64_t TimeMgr::GetAbsoluteTime() const {
    return duration_cast<milliseconds>(frameStart_).count();
}

int64_t TimeMgr::GetMicrosecondCount() const {
    if (fixedFrameTime_) {
        return frameStart_.count();
    }
    return (frameStart_ + duration_cast<microseconds>(steady_clock::now() - realFrameStart_)).count();
}

DateTimeStrings TimeMgr::GetDateTimeStrings() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {FormatTime(local, "%F"), FormatTime(local, "%T")};
}

} // namespace C4
