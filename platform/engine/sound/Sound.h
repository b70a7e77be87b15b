#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/container/Link.h"
#include "platform/engine/base/container/List.h"
#include "platform/engine/sound/WaveStreamer.h"

#include <memory>
#include <optional>
#include <string_view>

namespace C4 {

class SoundClip;
class Voice;

/// Sounds that share a volume. Destroying a group takes it out of the sound manager.
class SoundGroup : public ListElement<SoundGroup>, public LinkTarget {
public:
    SoundGroup(Type code, std::string_view name) : code_(code), name_(name) {}

    Type GetCode() const { return code_; }
    const String& GetName() const { return name_; }
    float GetVolume() const { return volume_; }
    void SetVolume(float volume) { volume_ = volume; }

private:
    Type code_;
    String name_;
    float volume_ = 1.0f;
};

/// A sound that its owner plays; it stops when destroyed. (For one without an owner, see SoundMgr::PlayAndRelease.)
/// Changes are heard from the next frame on. Without a sound device it plays silently, for the same time.
class Sound : public ListElement<Sound> {
public:
    static constexpr int kLoopForever = -1;

    Sound();
    ~Sound();

    /// Stops, and takes the named resource, decoded whole and shared with other sounds. False, and reported, when it
    /// is missing or corrupt; the sound is then empty.
    bool Load(std::string_view name);
    /// Stops, and takes a stream that is decoded while it plays.
    void Stream(std::unique_ptr<WaveStreamer> streamer);

    /// Plays from the start. An empty sound does nothing.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }

    float GetVolume() const { return volume_; }
    /// 1 is as recorded. Ends a fade.
    void SetVolume(float volume);
    /// Moves the volume evenly to `volume` while the sound plays.
    void Fade(float volume, Milliseconds time, bool stopAtEnd);
    /// A factor on the speed; 1 is as recorded, and so is a value of 0 or less.
    void SetPitch(float pitch);
    /// How often the next Play plays it: 1 at first, or kLoopForever.
    void SetLoopCount(int count) { loopCount_ = count; }
    /// Null is the sound manager's default group.
    void SetSoundGroup(SoundGroup* group) { group_ = group; }

    /// Places the sound in the world; until then it is heard alike everywhere.
    void SetPosition(const Point3D& position) { position_ = position; }
    /// A placed sound has its full volume up to the distance `inner`, and fades to nothing at `outer`.
    void SetRange(float inner, float outer);

private:
    friend class SoundMgr;

    void Unload();
    void Update(Milliseconds elapsed);
    void UpdateFade(Milliseconds elapsed);
    /// False once the voice has ended.
    bool UpdateVoice();

    struct Fading {
        float target;
        Milliseconds remaining;
        bool stopAtEnd;
    };

    std::shared_ptr<SoundClip> clip_;
    std::unique_ptr<WaveStreamer> streamer_;
    std::unique_ptr<Voice> voice_; ///< Null while it is stopped or plays silently.
    Link<SoundGroup> group_;
    std::optional<Fading> fading_;
    std::optional<Point3D> position_;
    float innerRange_ = 8.0f;
    float outerRange_ = 64.0f;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    int loopCount_ = 1;
    float silentSecondsLeft_ = 0.0f;
    bool playing_ = false;
};

} // namespace C4
