#include "rkCode/core/rkGameSounds.h"

#include "platform/engine/Engine.h"
#include "platform/engine/resource/EngineModMgr.h"
#include "platform/engine/sound/SoundMgr.h"

namespace C4 {

namespace {

constexpr float kPercent = 0.01f;
constexpr Milliseconds kIntroFadeInTime = 1;
constexpr Milliseconds kIntroFadeOutTime = 50;

} // namespace

GameSounds::GameSounds() {
    AddVolumeVariable("VolumeMaster", [](float volume) { TheSoundMgr->SetMasterVolume(volume); });
    AddGroup(effects_, "VolumeEffects");
    AddGroup(music_, "VolumeMusic");
    AddGroup(notifications_, "VolumeNotify");
    AddGroup(environment_, "VolumeEnvironment");
    AddGroup(speech_, "VolumeSpeech");
    TheSoundMgr->SetDefaultSoundGroup(&effects_);

    if (!TheEngine->IsDedicated() && !TheEngineModMgr->IsDeveloper()) {
        OpenIntroMusic();
    }
}

void GameSounds::PlayIntroMusic() {
    introMusic_.SetVolume(0.0f);
    introMusic_.Play();
    introMusic_.Fade(1.0f, kIntroFadeInTime, /*stopAtEnd=*/false);
}

void GameSounds::FadeOutIntroMusic() {
    introMusic_.Fade(0.0f, kIntroFadeOutTime, /*stopAtEnd=*/false);
}

void GameSounds::AddGroup(SoundGroup& group, std::string_view volumeVariable) {
    TheSoundMgr->AddSoundGroup(group);
    AddVolumeVariable(volumeVariable, [&group](float volume) { group.SetVolume(volume); });
}

void GameSounds::AddVolumeVariable(std::string_view name, const std::function<void(float)>& apply) {
    VariableObserver& observer = volumeObservers_.emplace_back(
        [apply](const Variable& variable) { apply(static_cast<float>(variable.GetIntegerValue()) * kPercent); });
    TheEngine->InitVariable(name, "100", &observer);
}

void GameSounds::OpenIntroMusic() {
    auto streamer = std::make_unique<WaveStreamer>();
    if (streamer->AddComponent("Intro")) {
        introMusic_.SetSoundGroup(&music_);
        introMusic_.Stream(std::move(streamer));
        introMusic_.SetLoopCount(Sound::kLoopForever);
    }
}

} // namespace C4
