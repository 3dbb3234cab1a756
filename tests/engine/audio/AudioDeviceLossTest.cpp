// A sound device that goes away mid-song: play goes on without a jump on the silent device,
// on the system clock, and moves back to the speakers when a device appears. Runs on SDL's
// dummy audio driver (the tests' environment), whose device the test "removes".
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

using namespace Beatclash::Platform;

TEST(AudioDeviceLoss, PlayGoesOnSilentlyAndComesBackOnANewDevice) {
    AudioSystem audio(AudioSystem::Output::Speakers);
    if (audio.Device().IsSimulated()) GTEST_SKIP() << "no sound device opens here (SDL_AUDIODRIVER=dummy is expected)";
    auto* speakers = dynamic_cast<SdlAudioDevice*>(&audio.Device());
    ASSERT_NE(speakers, nullptr);
    const std::uint32_t id = speakers->Id();

    AudioSource music(&audio);
    music.SetClip(AudioClip::FromSamples("tone", std::vector<float>(2 * 48000 * 20, 0.25f)));
    music.Play();
    audio.AfterClock(0.0);

    audio.OnDeviceRemoved(id + 1000);
    EXPECT_FALSE(audio.Device().IsSimulated()) << "another device's removal changes nothing";

    audio.AfterClock(0.0);
    const double before = music.Time();
    audio.OnDeviceRemoved(id);
    ASSERT_TRUE(audio.Device().IsSimulated()) << "the silent device took over";
    // From the removal on, the song advances with the clock's real time, from where it stood.
    audio.AfterClock(10.0);
    audio.AfterClock(11.5);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_NEAR(music.Time() - before, 1.5, 0.02) << "no jump and no stall";

    audio.OnDeviceAdded();
    EXPECT_FALSE(audio.Device().IsSimulated()) << "sound is back on a device";
    audio.AfterClock(11.6);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_GE(music.Time(), before + 1.5 - 0.02) << "it goes on from where it stood";
    EXPECT_LT(music.Time(), before + 3.0);
}
