#pragma once

#include "platform/engine/base/Types.h"

#include <memory>
#include <span>
#include <string_view>

namespace C4 {

/// Decodes a sound resource piece by piece. The sound "Intro" is Intro.wav, Intro.ogg or Intro.flac, mono or stereo.
class WaveStreamer {
public:
    WaveStreamer();
    ~WaveStreamer();

    /// Makes the named sound the one that is streamed. False when it is missing (not reported: music is optional) or
    /// corrupt (reported).
    [[nodiscard]] bool AddComponent(std::string_view name);

    int GetChannelCount() const { return channelCount_; }
    int GetSampleRate() const { return sampleRate_; }
    /// In seconds.
    float GetDuration() const { return duration_; }

    /// Decodes interleaved samples and returns how many; 0 at the end.
    size_t Read(std::span<float> samples);
    void Rewind();

private:
    class Decoder;

    std::unique_ptr<Decoder> decoder_;
    int channelCount_ = 0;
    int sampleRate_ = 0;
    float duration_ = 0.0f;
};

} // namespace C4
