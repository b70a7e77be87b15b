#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/resource/ResourceCache.h"
#include "platform/engine/sound/Sound.h"

namespace C4 {

class Node;
class SoundDevice;
class Variable;

class SoundMgr;
extern SoundMgr* TheSoundMgr;

/// Mixes the playing sounds, each at its own volume x its group's x the master volume.
///
/// The variable "soundDevice" names the output at start: empty for the system's default, "none" for silence, or
/// "loopback" for RenderLoopback. A device that cannot be opened means silence, and a dedicated server opens none.
class SoundMgr : public Singleton<SoundMgr> {
public:
    static constexpr int kLoopbackSampleRate = 44100;

    SoundMgr();
    ~SoundMgr();

    float GetMasterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume) { masterVolume_ = volume; }
    /// The variable "soundReverb". It is kept for the settings menu; the mixer has no reverberation.
    bool IsReverbEnabled() const;

    /// The group stays its caller's. False, and nothing happens, when there is a group with its code already.
    bool AddSoundGroup(SoundGroup& group);
    SoundGroup* FindSoundGroup(Type code);
    /// The group of the sounds that were given none.
    SoundGroup* GetDefaultSoundGroup() const { return defaultGroup_; }
    void SetDefaultSoundGroup(SoundGroup* group) { defaultGroup_ = group; }

    /// Placed sounds are heard from this node's position, with its x axis to the right. While there is none, the
    /// current world's camera listens.
    Node* GetListener() const;
    void SetListener(Node* node);
    /// In world units per millisecond.
    void SetListenerVelocity(const Vector3D& velocity) { listenerVelocity_ = velocity; }

    /// Plays the sound, and destroys it when it has ended.
    void PlayAndRelease(std::unique_ptr<Sound> sound);
    void StopAllSounds();
    int GetPlayingSoundCount() const;

    /// Once in a frame: fades, feeds the streams and notices which sounds have ended.
    void SoundTask();
    /// Mixes the next stereo samples, left first. Only the loopback device gives more than silence.
    void RenderLoopback(std::span<float> samples);

private:
    friend class Sound;
    friend class WaveStreamer;

    std::shared_ptr<SoundClip> GetClip(std::string_view name);

    Variable* reverb_;
    std::unique_ptr<SoundDevice> device_;
    ResourceCache<SoundClip> clips_{"Sound"};
    List<SoundGroup> groups_;
    Link<SoundGroup> defaultGroup_;
    List<Sound> sounds_; ///< All that were given content, and so may hold something of the device.
    Array<std::unique_ptr<Sound>> released_;
    Link<Node> listener_;
    Vector3D listenerVelocity_{0.0f};
    float masterVolume_ = 1.0f;
};

} // namespace C4
