#include "platform/engine/sound/Sound.h"

#include "platform/engine/sound/SoundMgr.h"
#include "platform/engine/sound/Voice.h"

#include <algorithm>
#include <limits>

namespace C4 {
namespace {

constexpr float kMaxPitch = 16.0f;
constexpr float kMinRange = 0.01f;

/// Also turns a NaN into silence.
float NotNegative(float volume) {
    return volume > 0.0f ? volume : 0.0f;
}

} // namespace

Sound::Sound() = default;
Sound::~Sound() = default;

bool Sound::Load(std::string_view name) {
    Unload();
    clip_ = TheSoundMgr->GetClip(name);
    TheSoundMgr->sounds_.Append(this);
    return clip_ != nullptr;
}

void Sound::Stream(std::unique_ptr<WaveStreamer> streamer) {
    Unload();
    streamer_ = std::move(streamer);
    TheSoundMgr->sounds_.Append(this);
}

void Sound::Unload() {
    Stop();
    clip_.reset();
    streamer_.reset();
}

void Sound::Play() {
    if (!clip_ && !streamer_) {
        return;
    }
    voice_.reset();
    playing_ = true;
    const float duration = clip_ ? clip_->GetDuration() : streamer_->GetDuration();
    silentSecondsLeft_ = loopCount_ < 0 ? std::numeric_limits<float>::infinity()
                                        : duration * static_cast<float>(std::max(loopCount_, 1));
    if (TheSoundMgr->device_) {
        voice_ = clip_ ? Voice::Create(*clip_, loopCount_) : Voice::Create(*streamer_, loopCount_);
    }
    Update(0);
}

void Sound::Stop() {
    playing_ = false;
    voice_.reset();
    fading_.reset();
}

void Sound::SetVolume(float volume) {
    volume_ = volume;
    fading_.reset();
}

void Sound::Fade(float volume, Milliseconds time, bool stopAtEnd) {
    fading_ = Fading{volume, std::max(time, 0), stopAtEnd};
}

void Sound::SetPitch(float pitch) {
    pitch_ = pitch > 0.0f ? std::clamp(pitch, 1.0f / kMaxPitch, kMaxPitch) : 1.0f;
}

void Sound::SetRange(float inner, float outer) {
    innerRange_ = std::max(kMinRange, inner);
    outerRange_ = std::max(innerRange_ + kMinRange, outer);
}

void Sound::Update(Milliseconds elapsed) {
    if (playing_ && fading_) {
        UpdateFade(elapsed);
    }
    if (!playing_) {
        return;
    }
    silentSecondsLeft_ -= static_cast<float>(elapsed) * K::seconds * pitch_;
    if (voice_ ? !UpdateVoice() : silentSecondsLeft_ <= 0.0f) {
        Stop();
    }
}

void Sound::UpdateFade(Milliseconds elapsed) {
    if (elapsed < fading_->remaining) {
        volume_ =
            glm::mix(volume_, fading_->target, static_cast<float>(elapsed) / static_cast<float>(fading_->remaining));
        fading_->remaining -= elapsed;
        return;
    }
    const bool stop = fading_->stopAtEnd;
    SetVolume(fading_->target);
    if (stop) {
        Stop();
    }
}

bool Sound::UpdateVoice() {
    const SoundGroup* group = group_ ? group_.Get() : TheSoundMgr->GetDefaultSoundGroup();
    const float groupVolume = group ? group->GetVolume() : 1.0f;
    voice_->SetGainAndPitch(
        NotNegative(volume_) * NotNegative(groupVolume) * NotNegative(TheSoundMgr->GetMasterVolume()), pitch_);
    if (position_) {
        voice_->Place(*position_, innerRange_, outerRange_);
    }
    return voice_->Advance();
}

} // namespace C4
