#include "platform/engine/sound/Voice.h"

#include "platform/os/DeviceLibraries.h"

#include <algorithm>

namespace C4 {
namespace {

/// Four such pieces carry stereo music over a stall of more than half a second.
using Piece = std::array<float, 16384>;

constexpr size_t kMaxClipSamples = 1 << 26; // Twelve minutes of stereo; a few bytes of a file can claim far more.
constexpr int kMaxQueuedLoops = 4096;

void Store(ALuint buffer, const WaveStreamer& source, std::span<const float> samples) {
    OpenAl().alBufferData(buffer, source.GetChannelCount() == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32,
                          samples.data(), static_cast<ALsizei>(samples.size_bytes()), source.GetSampleRate());
}

} // namespace

SoundClip::SoundClip(WaveStreamer& source, bool hasDevice) : duration_(source.GetDuration()) {
    if (!hasDevice) {
        return;
    }
    Array<float> samples;
    Piece piece;
    for (size_t count = source.Read(piece); count > 0 && samples.size() < kMaxClipSamples; count = source.Read(piece)) {
        samples.insert(samples.end(), piece.data(), piece.data() + count);
    }
    OpenAl().alGenBuffers(1, &buffer_);
    Store(buffer_, source, samples);
}

SoundClip::~SoundClip() {
    if (buffer_ != 0) {
        OpenAl().alDeleteBuffers(1, &buffer_);
    }
}

std::unique_ptr<Voice> Voice::Create() {
    ALuint source = 0;
    OpenAl().alGetError();
    OpenAl().alGenSources(1, &source);
    if (OpenAl().alGetError() != AL_NO_ERROR) {
        return nullptr;
    }
    return std::make_unique<Voice>(source);
}

std::unique_ptr<Voice> Voice::Create(const SoundClip& clip, int loopCount) {
    std::unique_ptr<Voice> voice = Create();
    if (voice) {
        const ALuint buffer = clip.GetBuffer();
        OpenAl().alSourcei(voice->source_, AL_LOOPING, loopCount < 0);
        for (int pass = 0; pass < std::clamp(loopCount, 1, kMaxQueuedLoops); ++pass) {
            OpenAl().alSourceQueueBuffers(voice->source_, 1, &buffer);
        }
    }
    return voice;
}

std::unique_ptr<Voice> Voice::Create(WaveStreamer& streamer, int loopCount) {
    std::unique_ptr<Voice> voice = Create();
    if (voice) {
        streamer.Rewind();
        voice->streamer_ = &streamer;
        voice->passesLeft_ = loopCount;
        OpenAl().alGenBuffers(static_cast<ALsizei>(voice->streamBuffers_.size()), voice->streamBuffers_.data());
        for (const ALuint buffer : voice->streamBuffers_) {
            voice->QueueNextPiece(buffer);
        }
    }
    return voice;
}

Voice::Voice(unsigned source) : source_(source) {
    OpenAl().alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
}

Voice::~Voice() {
    OpenAl().alDeleteSources(1, &source_);
    if (streamer_) {
        OpenAl().alDeleteBuffers(static_cast<ALsizei>(streamBuffers_.size()), streamBuffers_.data());
    }
}

void Voice::SetGainAndPitch(float gain, float pitch) const {
    OpenAl().alSourcef(source_, AL_GAIN, gain);
    OpenAl().alSourcef(source_, AL_PITCH, pitch);
}

void Voice::Place(const Point3D& position, float innerRange, float outerRange) const {
    OpenAl().alSourcei(source_, AL_SOURCE_RELATIVE, AL_FALSE);
    OpenAl().alSourcei(source_, AL_SOURCE_SPATIALIZE_SOFT, AL_TRUE); // Stereo sounds too.
    OpenAl().alSource3f(source_, AL_POSITION, position.x, position.y, position.z);
    OpenAl().alSourcef(source_, AL_REFERENCE_DISTANCE, innerRange);
    OpenAl().alSourcef(source_, AL_MAX_DISTANCE, outerRange);
    // In a side view every sound is exactly to the left or the right. A size keeps the near ones in both ears.
    OpenAl().alSourcef(source_, AL_SOURCE_RADIUS, innerRange);
}

bool Voice::Advance() {
    const int state = GetInteger(AL_SOURCE_STATE);
    if (streamer_) {
        FeedStream();
    }
    // A stream that has stopped with pieces to come only ran dry.
    if (state == AL_INITIAL || (state == AL_STOPPED && streamer_ && GetInteger(AL_BUFFERS_QUEUED) > 0)) {
        OpenAl().alSourcePlay(source_);
        return true;
    }
    return state == AL_PLAYING;
}

int Voice::GetInteger(int property) const {
    ALint value = 0;
    OpenAl().alGetSourcei(source_, property, &value);
    return value;
}

void Voice::FeedStream() {
    for (int played = GetInteger(AL_BUFFERS_PROCESSED); played > 0; --played) {
        ALuint buffer = 0;
        OpenAl().alSourceUnqueueBuffers(source_, 1, &buffer);
        QueueNextPiece(buffer);
    }
}

void Voice::QueueNextPiece(unsigned buffer) {
    Piece piece;
    size_t count = streamer_->Read(piece);
    if (count == 0 && (passesLeft_ < 0 || passesLeft_ > 1)) {
        passesLeft_ -= passesLeft_ > 1 ? 1 : 0;
        streamer_->Rewind();
        count = streamer_->Read(piece);
    }
    if (count > 0) {
        Store(buffer, *streamer_, std::span(piece).first(count));
        OpenAl().alSourceQueueBuffers(source_, 1, &buffer);
    }
}

} // namespace C4
