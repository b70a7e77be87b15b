#pragma once

#include "platform/engine/base/variable/Variable.h"
#include "platform/engine/sound/Sound.h"

#include <list>

namespace C4 {

constexpr Type kSoundGroupMusic = FourCC("musk");
constexpr Type kSoundGroupEnvironment = FourCC("envi");
constexpr Type kSoundGroupEffects = FourCC("effc");
constexpr Type kSoundGroupNotifications = FourCC("noty");
constexpr Type kSoundGroupSpeech = FourCC("spex");

/// The game's sound groups, the variables that set their volumes in percent, and the intro music.
class GameSounds {
public:
    GameSounds();

    /// These two do nothing on a dedicated server, for a developer, or when there is no sound "Intro".
    void PlayIntroMusic();
    /// It goes on playing, silently.
    void FadeOutIntroMusic();

private:
    void AddGroup(SoundGroup& group, std::string_view volumeVariable);
    void AddVolumeVariable(std::string_view name, const std::function<void(float)>& apply);
    void OpenIntroMusic();

    SoundGroup music_{kSoundGroupMusic, "Music"};
    SoundGroup environment_{kSoundGroupEnvironment, "Environment"};
    SoundGroup effects_{kSoundGroupEffects, "Effects"};
    SoundGroup notifications_{kSoundGroupNotifications, "Notifications"};
    SoundGroup speech_{kSoundGroupSpeech, "Speech"};
    std::list<VariableObserver> volumeObservers_;
    Sound introMusic_;
};

} // namespace C4
