#include "platform/engine/scene/node/Node.h"
#include "platform/engine/sound/SoundMgr.h"
#include "tests/support/TestClient.h"
#include "tests/support/TestEngine.h"

#include <gmock/gmock.h>
#include <sndfile.h>

#include <cmath>

namespace C4::test {
namespace {

/// Half a second of stereo, with a tone on the left only.
void WriteLeftTone(const String& path, int format) {
    constexpr int kFrames = 11025;
    SF_INFO info{.samplerate = 2 * kFrames, .channels = 2, .format = format};
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    for (int frame = 0; frame < kFrames; ++frame) {
        const float samples[] = {0.5f * std::sin(0.2f * static_cast<float>(frame)), 0.0f};
        sf_writef_float(file, samples, 1);
    }
    sf_close(file);
}

class SoundTest : public testing::Test {
protected:
    void Start(std::string_view device = "loopback") {
        engine.data.Write("Short.wav", MakeWav(200));
        engine.data.Write("Long.wav", MakeWav(2000));
        engine.MakeClient(64, 64);
        engine.Set("soundDevice", device);
        engine.Start();
    }

    /// Runs frames, with the mixer keeping pace, and returns how loud the last one was.
    Loudness Run(Milliseconds duration) {
        Loudness heard;
        for (Milliseconds time = 0; time < duration; time += TestEngine::kFrameTime) {
            engine.RunFrames();
            heard = Listen(TestEngine::kFrameTime);
        }
        return heard;
    }

    /// How loud it is once the latest changes have taken effect.
    Loudness Hear() { return Run(3 * TestEngine::kFrameTime); }

    Milliseconds PlayToEnd(Sound& sound) {
        Milliseconds time = 0;
        for (sound.Play(); sound.IsPlaying() && time < 10'000; time += TestEngine::kFrameTime) {
            Run(TestEngine::kFrameTime);
        }
        return time;
    }

    static void Stream(Sound& sound, std::string_view name) {
        auto streamer = std::make_unique<WaveStreamer>();
        ASSERT_TRUE(streamer->AddComponent(name));
        sound.Stream(std::move(streamer));
    }

    TestEngine engine;
    Sound sound;
};

TEST_F(SoundTest, VolumesOfSoundGroupAndMasterMultiply) {
    Start();
    SoundGroup effects(FourCC("effc"), "Effects");
    SoundGroup twin(FourCC("effc"), "Twin");
    EXPECT_TRUE(TheSoundMgr->AddSoundGroup(effects));
    EXPECT_FALSE(TheSoundMgr->AddSoundGroup(twin));
    TheSoundMgr->SetDefaultSoundGroup(TheSoundMgr->FindSoundGroup(FourCC("effc")));

    ASSERT_TRUE(sound.Load("Short"));
    sound.SetLoopCount(Sound::kLoopForever);
    sound.Play();
    const float full = Run(1000).left;
    EXPECT_GT(full, 0.1f);

    sound.SetVolume(0.5f);
    effects.SetVolume(0.5f);
    TheSoundMgr->SetMasterVolume(0.5f);
    EXPECT_NEAR(Hear().left / full, 0.125f, 0.01f);
    {
        SoundGroup music(FourCC("musk"), "Music");
        sound.SetSoundGroup(&music);
        EXPECT_NEAR(Hear().left / full, 0.25f, 0.01f);
    }
    effects.SetVolume(-1.0f);
    EXPECT_NEAR(Hear().left, 0.0f, 0.001f);
}

TEST_F(SoundTest, LoopCountAndPitchSetTheLengthWithOrWithoutADevice) {
    for (const char* device : {"loopback", "none"}) {
        SCOPED_TRACE(device);
        Start(device);
        sound.Load("Short");
        sound.SetLoopCount(3);
        sound.SetPitch(0.0f);
        EXPECT_NEAR(PlayToEnd(sound), 600, 45);

        Stream(sound, "Long");
        EXPECT_NEAR(PlayToEnd(sound), 6000, 45);
        sound.SetLoopCount(1);
        sound.SetPitch(2.0f);
        EXPECT_NEAR(PlayToEnd(sound), 1000, 45);
    }
}

TEST_F(SoundTest, CompressedSoundsLoadStreamAndLoop) {
    WriteLeftTone(engine.data.Path("Lossy.ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    WriteLeftTone(engine.data.Path("Lossless.flac"), SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    Start();
    sound.SetLoopCount(2);
    for (const char* name : {"Lossy", "Lossless"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(sound.Load(name));
        EXPECT_NEAR(PlayToEnd(sound), 1000, 45);
        Stream(sound, name);
        EXPECT_NEAR(PlayToEnd(sound), 1000, 45);
        sound.Play();
        const Loudness secondPass = Run(700);
        EXPECT_GT(secondPass.left, 0.2f);
        EXPECT_LT(secondPass.right, 0.02f);
    }
}

TEST_F(SoundTest, AStreamSurvivesAStallAndFades) {
    Start();
    Stream(sound, "Long");
    sound.SetLoopCount(Sound::kLoopForever);
    sound.Play();
    const float full = Hear().left;
    Listen(5000);
    EXPECT_NEAR(Hear().left, full, 0.01f);

    sound.Fade(0.0f, 400, false);
    EXPECT_NEAR(Run(200).left / full, 0.5f, 0.06f);
    EXPECT_NEAR(Run(400).left, 0.0f, 0.001f);
    EXPECT_TRUE(sound.IsPlaying());
    sound.Fade(1.0f, 100, true);
    Run(100);
    EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(SoundTest, PlacedSoundsAreHeardFromTheListener) {
    Start();
    sound.Load("Long");
    sound.SetPosition({110, 0, 0});
    sound.SetRange(2.0f, 20.0f);
    sound.Play();
    EXPECT_NEAR(Hear().right, 0.0f, 0.001f);

    auto listener = std::make_unique<Node>();
    listener->SetNodePosition({100, 0, 0});
    TheSoundMgr->SetListener(listener.get());
    const Loudness far = Hear();
    EXPECT_GT(far.right, 2.0f * far.left);

    listener->SetNodePosition({114, 0, 0});
    const Loudness near = Hear();
    EXPECT_GT(near.left, near.right);
    EXPECT_GT(near.left, far.right);

    listener.reset();
    EXPECT_NEAR(Hear().left, 0.0f, 0.001f);
}

TEST_F(SoundTest, ReleasedSoundsEndByThemselvesEvenBeyondTheMixersVoices) {
    Start();
    for (int i = 0; i < 300; ++i) {
        auto beep = std::make_unique<Sound>();
        ASSERT_TRUE(beep->Load("C4/missing"));
        TheSoundMgr->PlayAndRelease(std::move(beep));
    }
    sound.Load("Long");
    sound.Play();
    EXPECT_GT(Hear().left, 0.1f);
    Run(300);
    EXPECT_EQ(TheSoundMgr->GetPlayingSoundCount(), 1);
    TheSoundMgr->StopAllSounds();
    EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(SoundTest, MissingAndCorruptSoundsAreReportedAndSilent) {
    engine.data.Write("Junk.ogg", "OggS and then nothing of the kind");
    engine.data.Write("Cut.wav", MakeWav(100).substr(0, 30));
    engine.data.Write("Empty.wav", "");
    Start();
    EXPECT_FALSE(WaveStreamer().AddComponent("Intro"));
    EXPECT_EQ(engine.Log(), "");

    for (const char* name : {"Absent", "Junk", "Cut", "Empty"}) {
        sound.Load("Short");
        EXPECT_FALSE(sound.Load(name));
        sound.Play();
        EXPECT_FALSE(sound.IsPlaying());
        EXPECT_EQ(CountOf(engine.Log(), name), 1) << name;
    }
}

} // namespace
} // namespace C4::test
