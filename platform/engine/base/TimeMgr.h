#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/base/Types.h"

#include <chrono>
#include <optional>

namespace C4 {

struct DateTimeStrings {
    String date; ///< "2026-01-31"
    String time; ///< "23:59:59"
};

/// The engine's clock, and the length of the current frame.
class TimeMgr : public Singleton<TimeMgr> {
public:
    /// The most game time that passes in one real frame, so that a stall does not throw the game forward,
    /// and what is smoothed by the frame time, such as a camera, does not overshoot.
    static constexpr Milliseconds kMaxDeltaTime = 100;

    TimeMgr();

    /// With a fixed frame time the clock stands still but for that step each frame.
    void SetFixedFrameTime(std::optional<Milliseconds> frameTime) { fixedFrameTime_ = frameTime; }
    bool HasFixedFrameTime() const { return fixedFrameTime_.has_value(); }

    /// Starts a frame.
    void TimeTask();

    /// The game time of this frame. The whole numbers carry their remainders, so both add up alike.
    Milliseconds GetDeltaTime() const { return deltaTime_; }
    float GetFloatDeltaTime() const { return floatDeltaTime_; }

    /// The game time of every frame so far, this one included.
    int64_t GetGameTime() const { return gameTime_; }

    /// The clock's time since the previous frame, however long.
    Milliseconds GetSystemDeltaTime() const { return systemDeltaTime_; }

    /// The clock at the start of this frame, in milliseconds.
    int64_t GetAbsoluteTime() const;

    /// The clock now, in microseconds. It starts at one second and never goes back.
    int64_t GetMicrosecondCount() const;

    /// When this frame really began, whatever the clock says.
    std::chrono::steady_clock::time_point GetRealFrameStart() const { return realFrameStart_; }

    /// The local date and time of day.
    static DateTimeStrings GetDateTimeStrings();

private:
    std::optional<Milliseconds> fixedFrameTime_;
    std::chrono::microseconds frameStart_ = std::chrono::seconds(1);
    std::chrono::steady_clock::time_point realFrameStart_ = std::chrono::steady_clock::now();
    Milliseconds deltaTime_ = 0;
    int64_t gameTime_ = 0;
    Milliseconds systemDeltaTime_ = 0;
    float floatDeltaTime_ = 0.0f;
};

extern TimeMgr* TheTimeMgr;

} // namespace C4
