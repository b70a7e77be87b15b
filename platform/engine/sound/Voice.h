#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/sound/WaveStreamer.h"

#include <array>

namespace C4 {

/// A whole sound, decoded into an OpenAL buffer.
class SoundClip {
public:
    /// Without a device only the duration is kept.
    SoundClip(WaveStreamer& source, bool hasDevice);
    ~SoundClip();
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    /// In seconds.
    float GetDuration() const { return duration_; }
    unsigned GetBuffer() const { return buffer_; }

private:
    float duration_;
    unsigned buffer_ = 0;
};

/// One playing of a clip or a stream, which must outlive it: an OpenAL source.
class Voice {
public:
    /// Null when the mixer has no source left. A negative loop count plays for ever.
    static std::unique_ptr<Voice> Create(const SoundClip& clip, int loopCount);
    static std::unique_ptr<Voice> Create(WaveStreamer& streamer, int loopCount);

    explicit Voice(unsigned source);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    void SetGainAndPitch(float gain, float pitch) const;
    void Place(const Point3D& position, float innerRange, float outerRange) const;

    /// Starts the voice, or keeps it going. False once it has ended.
    bool Advance();

private:
    static std::unique_ptr<Voice> Create();
    int GetInteger(int property) const;
    void FeedStream();
    void QueueNextPiece(unsigned buffer);

    unsigned source_;
    WaveStreamer* streamer_ = nullptr;
    int passesLeft_ = 0;
    std::array<unsigned, 4> streamBuffers_{};
};

} // namespace C4
