#include "platform/engine/sound/SoundMgr.h"

#include "platform/engine/Engine.h"
#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/scene/WorldMgr.h"
#include "platform/engine/scene/node/Camera.h"
#include "platform/engine/sound/SoundDevice.h"
#include "platform/engine/sound/Voice.h"

#include <algorithm>

namespace C4 {

SoundMgr* TheSoundMgr = nullptr;

namespace {

std::unique_ptr<SoundDevice> OpenDevice(const String& name) {
    if (TheEngine->IsDedicated() || name == "none") {
        return nullptr;
    }
    auto device =
        name == "loopback" ? SoundDevice::OpenLoopback(SoundMgr::kLoopbackSampleRate) : SoundDevice::Open(name);
    if (!device) {
        ReportProblem("No sound device can be opened; the game is silent.");
    }
    return device;
}

const Node* FindWorldCamera() {
    const World* world = TheWorldMgr->GetWorld();
    return world ? world->GetCamera() : nullptr;
}

} // namespace

SoundMgr::SoundMgr()
    : Singleton(TheSoundMgr), reverb_(TheEngine->InitVariable("soundReverb", "0")),
      device_(OpenDevice(TheEngine->InitVariable("soundDevice", "")->GetValue())) {}

SoundMgr::~SoundMgr() {
    for (Sound& sound : sounds_) {
        sound.Unload();
    }
}

bool SoundMgr::IsReverbEnabled() const {
    return reverb_->GetIntegerValue() != 0;
}

bool SoundMgr::AddSoundGroup(SoundGroup& group) {
    if (FindSoundGroup(group.GetCode())) {
        return false;
    }
    groups_.Append(&group);
    return true;
}

SoundGroup* SoundMgr::FindSoundGroup(Type code) {
    for (SoundGroup& group : groups_) {
        if (group.GetCode() == code) {
            return &group;
        }
    }
    return nullptr;
}

Node* SoundMgr::GetListener() const {
    return listener_;
}

void SoundMgr::SetListener(Node* node) {
    listener_ = node;
    listenerVelocity_ = {};
}

std::shared_ptr<SoundClip> SoundMgr::GetClip(std::string_view name) {
    return clips_.Get(name, [this](std::string_view name) -> std::shared_ptr<SoundClip> {
        WaveStreamer source;
        if (!source.AddComponent(name)) {
            clips_.ReportFailure(name, "is missing");
            return nullptr;
        }
        return std::make_shared<SoundClip>(source, device_ != nullptr);
    });
}

void SoundMgr::PlayAndRelease(std::unique_ptr<Sound> sound) {
    sound->Play();
    released_.push_back(std::move(sound));
}

void SoundMgr::StopAllSounds() {
    for (Sound& sound : sounds_) {
        sound.Stop();
    }
}

int SoundMgr::GetPlayingSoundCount() const {
    int count = 0;
    for (const Sound& sound : sounds_) {
        count += sound.IsPlaying() ? 1 : 0;
    }
    return count;
}

void SoundMgr::SoundTask() {
    if (device_) {
        const Node* ear = listener_ ? listener_.Get() : FindWorldCamera();
        SoundDevice::SetListener(ear ? ear->GetWorldTransform() : Transform4D(),
                                 listener_ ? listenerVelocity_ / K::seconds : Vector3D());
    }
    for (Sound& sound : sounds_) {
        sound.Update(TheTimeMgr->GetSystemDeltaTime());
    }
    std::erase_if(released_, [](const auto& sound) { return !sound->IsPlaying(); });
    clips_.Age(TheTimeMgr->GetDeltaTime());
}

void SoundMgr::RenderLoopback(std::span<float> samples) {
    std::ranges::fill(samples, 0.0f);
    if (device_) {
        device_->Render(samples);
    }
}

} // namespace C4
