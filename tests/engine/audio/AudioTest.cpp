/*
 * Plays clips through sources on a simulated device and checks both the positions the sources
 * report and the samples that were mixed. A test changes a source, then advances the clock; that
 * step commits the change and mixes one tick of sound, which a listener appends to a buffer.
 * Changes to a source therefore reach the mixed sound only after the next frame is run. The last
 * test drives the same path through a headless engine and a scene instead of the fixture.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "platform/AssetRoots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

using namespace Beatclash::Platform;

namespace {

// The rate must divide 48000 evenly, since the tick length is an integer quotient: 48000 / 60 is
// exactly 800, while 7 would cut 6857.14 down to 6857 and the expected positions would drift.
constexpr int FPS = 60;
constexpr std::int64_t FRAMES_PER_TICK = AudioMixer::SAMPLE_RATE / FPS;  // 800

std::filesystem::path ToneDir() {
    return std::filesystem::path(BEATCLASH_BINARY_DIR) / "tests/engine/audio/fixtures/audio";
}

// A clip whose every frame is (value, value): easy to recognise in the mixed output.
std::shared_ptr<const AudioClip> Constant(float value, std::int64_t frames) {
    return AudioClip::FromSamples("constant", std::vector<float>(static_cast<std::size_t>(frames) * 2, value));
}

// A clip that never repeats a value, so any offset between two copies shows.
std::shared_ptr<const AudioClip> Ramp(std::int64_t frames, float sign = 1.0f) {
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    // Values climb in steps of 1/2000 up to 996 / 2000 = 0.498 and start over every 997 samples. A
    // slip of one tick, 1600 samples, lands 603 steps further on in that pattern, so it shows. A
    // sign of -1 gives the exact negative of each value.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = sign * static_cast<float>(i % 997) / 2000.0f;
    return AudioClip::FromSamples("ramp", std::move(samples));
}

// The main loop as far as sound goes: the clock advances 1/60 s of real time per frame and the
// simulated device follows it. Every mixed sample is kept for inspection.
class AudioTest : public ::testing::Test {
 protected:
    AudioTest() {
        system_.Simulated()->SetListener(
            [this](std::span<const float> block) { output_.insert(output_.end(), block.begin(), block.end()); });
        // Sets the clock's starting point and mixes nothing, so the first frame run afterwards
        // yields exactly one tick at the front of the buffer.
        system_.AfterClock(0.0);
    }
    // The frame number carries over between calls and each time is computed from it afresh, so
    // rounding does not add up: runs of 10, 7 and 5 frames end at 22 / 60 s.
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) system_.AfterClock(static_cast<double>(++frame_) / FPS);
    }

    AudioSystem system_{AudioSystem::Output::Simulated};
    // Left and right samples alternate, so frame n sits at 2n and 2n + 1. The buffer also grows
    // while nothing plays, so an index counts device time, not a position in a clip.
    std::vector<float> output_;
    int frame_ = 0;
};

}  // namespace

TEST_F(AudioTest, AnOggFileDecodesOnceAndPlaysToItsExactEnd) {
    auto saved = AssetRootList();
    SetAssetRoots({ToneDir()});
    // Emptied after the roots change, so that the first load has to read the file from the new
    // folder.
    Resources::ClearCache();
    auto clip = Resources::LoadAudioClip("tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(Resources::LoadAudioClip("tone.ogg"), clip) << "decoded once while it is held";
    // A weak pointer watches the clip without holding it; once the test drops its own pointer,
    // expiry shows that no other owner is left.
    std::weak_ptr<const AudioClip> watched = clip;
    clip.reset();
    EXPECT_TRUE(watched.expired()) << "the cache does not keep a song nobody plays";
    clip = Resources::LoadAudioClip("tone");
    SetAssetRoots(saved);
    EXPECT_EQ(clip->SourceRate(), 48000);
    EXPECT_EQ(clip->SourceChannels(), 2);
    EXPECT_EQ(clip->Frames(), 36000) << "the encoder keeps the exact number of frames";
    EXPECT_DOUBLE_EQ(clip->Length(), 0.75);

    AudioSource source;
    source.SetClip(clip);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0);
    for (int frame = 1; frame < 45; ++frame) {
        RunFrames(1);
        ASSERT_EQ(source.TimeSamples(), frame * FRAMES_PER_TICK) << "frame " << frame;
        ASSERT_TRUE(source.IsPlaying()) << "frame " << frame;
    }
    RunFrames(1);  // frame 45: 45 * 800 = 36000, the last frame of the clip
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.TimeSamples(), clip->Frames());
    EXPECT_DOUBLE_EQ(source.Time(), clip->Length());

    // What was mixed is the decoded tone itself, sample for sample, then silence.
    ASSERT_EQ(output_.size(), static_cast<std::size_t>(45 * FRAMES_PER_TICK * 2));
    // Dividing by the number of frames, not samples, adds the power of both sides: 0.125 on the
    // left and 0.03125 on the right, whose root is about 0.395.
    double energy = 0;
    for (std::size_t i = 0; i < output_.size(); ++i) {
        ASSERT_EQ(output_[i], clip->Samples()[i]) << "sample " << i;
        energy += output_[i] * output_[i];
    }
    EXPECT_NEAR(std::sqrt(energy / (output_.size() / 2)), 0.5 / std::sqrt(2.0) * std::sqrt(1.25), 0.02)
        << "a half-level sine on the left and a quarter-level one on the right";
    RunFrames(2);
    for (std::size_t i = 45 * FRAMES_PER_TICK * 2; i < output_.size(); ++i) ASSERT_EQ(output_[i], 0.0f);
    // The clip is still held here, so null also shows that a held clip is not handed out once the
    // roots no longer lead to its file.
    EXPECT_EQ(Resources::LoadAudioClip("tone"), nullptr) << "the roots are restored";
}

TEST_F(AudioTest, WavFilesDecodeToStereoAt48kHz) {
    auto read = [](const char* name) {
        std::ifstream file(ToneDir() / name, std::ios::binary);
        // The empty braces make a default iterator, which marks the end of the stream.
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
    };
    auto stereo = AudioClip::Decode(read("stereo48k.wav"), "stereo48k");
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->Frames(), 4800);
    // Frame 12 of a 1 kHz tone at 48 kHz: sin(2π·12/48) = 1, at half level; right at a quarter.
    EXPECT_NEAR(stereo->Samples()[24], 0.5f, 1e-4);
    EXPECT_NEAR(stereo->Samples()[25], 0.25f, 1e-4);

    auto mono = AudioClip::Decode(read("mono44k.wav"), "mono44k");
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->SourceRate(), 44100);
    EXPECT_EQ(mono->SourceChannels(), 1);
    EXPECT_EQ(mono->Frames(), 24000) << "half a second at 44.1 kHz is half a second at 48 kHz";
    EXPECT_DOUBLE_EQ(mono->Length(), 0.5);
    for (std::int64_t frame = 0; frame < mono->Frames(); frame += 997) {
        ASSERT_EQ(mono->Samples()[frame * 2], mono->Samples()[frame * 2 + 1]) << "mono plays on both sides";
    }

    // The bytes begin with the Ogg page signature, so a decoder that went by the signature alone
    // would not be enough to give null.
    std::vector<std::uint8_t> junk{'O', 'g', 'g', 'S', 1, 2, 3};
    EXPECT_EQ(AudioClip::Decode(junk, "junk"), nullptr);
    std::vector<std::uint8_t> text{'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(AudioClip::Decode(text, "text"), nullptr);
    auto truncated = read("stereo48k.wav");
    // A plain WAV header takes 44 bytes, so 30 end before the first sample.
    truncated.resize(30);
    EXPECT_EQ(AudioClip::Decode(truncated, "truncated"), nullptr);
}

TEST_F(AudioTest, PauseAndResumeKeepThePosition) {
    AudioSource source;
    source.SetClip(Constant(0.5f, 48000));
    source.Play();
    RunFrames(10);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    RunFrames(7);
    EXPECT_EQ(source.TimeSamples(), 10 * FRAMES_PER_TICK);
    source.UnPause();
    RunFrames(5);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.TimeSamples(), 15 * FRAMES_PER_TICK);
    // Nothing was mixed while paused.
    EXPECT_EQ(output_[(10 * FRAMES_PER_TICK - 1) * 2], 0.5f);
    // Output frame 8000 is the first one after the pause and is silent. The clip goes on at output
    // frame 17 * 800 = 13600, with its own frame 8000.
    EXPECT_EQ(output_[(10 * FRAMES_PER_TICK) * 2], 0.0f);
    EXPECT_EQ(output_[(17 * FRAMES_PER_TICK) * 2], 0.5f);

    source.Stop();
    RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0);
    source.Play();
    RunFrames(2);
    EXPECT_EQ(source.TimeSamples(), 2 * FRAMES_PER_TICK) << "Play after Stop starts from the beginning";
}

TEST_F(AudioTest, SourcesStartedInOneFrameStayInStepToTheSample) {
    // The second clip is the first one negated: in step, they cancel to exact silence.
    AudioSource instrumental;
    AudioSource voices;
    instrumental.SetClip(Ramp(30000));
    voices.SetClip(Ramp(30000, -1.0f));
    RunFrames(3);
    instrumental.Play();
    // The device's thread may mix in the middle of a frame; the frame's changes still wait
    // for the next commit, so the voices cannot start a block later.
    std::vector<float> block(2 * 128);
    // Mixing directly fills only this local block; it bypasses the listener, so the buffer checked
    // at the end does not contain it.
    system_.Mixer().Mix(block.data(), 128);
    voices.Play();
    // The clips last 30000 / 800 = 37.5 ticks, so 40 frames run past an end that falls in the
    // middle of a block.
    for (int frame = 0; frame < 40; ++frame) {
        RunFrames(1);
        ASSERT_EQ(instrumental.TimeSamples(), voices.TimeSamples()) << "frame " << frame;
    }
    EXPECT_FALSE(instrumental.IsPlaying());
    EXPECT_FALSE(voices.IsPlaying());
    for (std::size_t i = 0; i < output_.size(); ++i) ASSERT_EQ(output_[i], 0.0f) << "sample " << i;
}

TEST_F(AudioTest, LoopVolumeAndOneShots) {
    AudioSource music;
    music.SetClip(Constant(0.5f, 1000));
    music.SetLoop(true);
    music.SetVolume(0.5f);
    music.Play();
    RunFrames(3);
    EXPECT_TRUE(music.IsPlaying());
    // Three ticks are 2400 frames, which is two full rounds of the clip and 400 frames of the
    // third.
    EXPECT_EQ(music.TimeSamples(), (3 * FRAMES_PER_TICK) % 1000) << "a loop wraps to the beginning";
    EXPECT_EQ(output_.back(), 0.25f);

    music.PlayOneShot(Constant(0.2f, 100), 0.5f);  // at 0.5 * 0.5 = 0.25 of 0.2
    RunFrames(1);
    std::size_t blockStart = 3 * FRAMES_PER_TICK * 2;
    EXPECT_FLOAT_EQ(output_[blockStart], 0.25f + 0.05f);
    EXPECT_FLOAT_EQ(output_[blockStart + 100 * 2], 0.25f) << "the one-shot ends after its 100 frames";
    EXPECT_EQ(music.TimeSamples(), (4 * FRAMES_PER_TICK) % 1000) << "a one-shot leaves the source's time alone";

    // This one-shot would sound for a whole second, so silence in the next block can only come
    // from Stop.
    music.PlayOneShot(Constant(0.2f, 48000));
    music.Stop();
    RunFrames(1);
    EXPECT_EQ(output_.back(), 0.0f) << "Stop also ends the one-shots";
    EXPECT_EQ(system_.Mixer().ActiveVoiceCount(), 0);
}

TEST_F(AudioTest, TimeCanBeSetBeforeAndDuringPlay) {
    AudioSource source;
    source.SetClip(Constant(0.1f, 48000));
    source.SetTime(0.5);
    EXPECT_DOUBLE_EQ(source.Time(), 0.5);
    source.Play();
    RunFrames(6);
    EXPECT_EQ(source.TimeSamples(), 24000 + 6 * FRAMES_PER_TICK);
    // A seek replaces the position rather than adding to it: 0.25 s is frame 12000, and one tick
    // later the source stands at 12800.
    source.SetTime(0.25);
    RunFrames(1);
    EXPECT_EQ(source.TimeSamples(), 12000 + FRAMES_PER_TICK);
    source.SetTime(99.0);
    RunFrames(1);
    EXPECT_FALSE(source.IsPlaying()) << "a time past the end ends the clip";
}

TEST_F(AudioTest, VoicesAreReusedAfterTheirSourcesGo) {
    // Each source is destroyed at the end of its round, and its 10 frames fit well inside one
    // tick. Three times as many rounds as there are voices would run out of them if finished ones
    // were not given back.
    for (int round = 0; round < 3 * AudioMixer::MAX_VOICES; ++round) {
        AudioSource source;
        source.SetClip(Constant(0.1f, 10));
        source.Play();
        ASSERT_TRUE(source.IsPlaying()) << "round " << round;
        RunFrames(1);
    }
    AudioSource copied;
    copied.SetClip(Constant(0.3f, 5000));
    copied.SetVolume(0.5f);
    AudioSource copy(copied);
    copy.Play();
    RunFrames(1);
    EXPECT_TRUE(copy.IsPlaying());
    EXPECT_FALSE(copied.IsPlaying()) << "a copy has the settings, not the playback";
    EXPECT_FLOAT_EQ(output_.back(), 0.15f);
}

TEST(AudioEngineTest, SourcesOnSceneObjectsFollowTheEnginesClock) {
    EngineConfig config;
    config.headless = true;
    config.fps = 50;  // 960 frames of sound per frame
    Engine engine(config);
    AudioSystem audio(engine);
    ASSERT_NE(audio.Simulated(), nullptr) << "a headless engine never opens a sound device";
    auto clip = Constant(0.1f, 48000);
    AudioSource* music = nullptr;
    // The pointer stays null until the scene is built, and the object in the scene owns the source
    // it points to. Nothing here calls Play; the sound starts from playOnAwake.
    engine.Scenes().RegisterScene(0, "SceneTest", [&](Scene& scene) {
        auto& object = scene.CreateObject("Music");
        music = &object.AddComponent<AudioSource>();
        music->SetClip(clip);
        music->playOnAwake = true;
    });
    engine.Scenes().LoadScene(0);
    engine.RunFrame();  // the scene is built and wakes at the end of this frame
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());
    for (int frame = 1; frame <= 10; ++frame) {
        engine.RunFrame();
        ASSERT_EQ(music->TimeSamples(), frame * 960) << "frame " << frame;
    }
    engine.GetClock().SetTimeScale(0.0f);
    engine.RunFrame();
    EXPECT_EQ(music->TimeSamples(), 11 * 960) << "sound runs on real time, not game time";
    // Only 11 of the clip's 50 ticks have played, so the source stops because its object is
    // disabled, not because the clip ran out.
    engine.Scenes().Find("SceneTest/Music")->SetActive(false);
    EXPECT_FALSE(music->IsPlaying()) << "disabling the object stops its sound";
}
