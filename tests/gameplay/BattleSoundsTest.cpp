// The sounds the battle asks for: the build makes every one, each of a fitting length,
// clearly audible and below -1 dBFS, and the three miss sounds are not one sound thrice.
#include "BattleHarness.h"

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using namespace BattleTest;

namespace {

using Beatclash::Platform::AudioClip;

// Each test builds a battle from a chart with a single note only to read the clip names its song
// holds, then loads those clips by name and measures their samples directly. The tests run no
// frames and play nothing themselves. LevelOf reduces a clip to two loudness figures for the first
// test, while the second compares raw samples pair by pair. Both assert three miss clips before
// anything indexes 0 to 2.
const std::string CHART = MakeChart(120, 1.0f, {{true, {{3000, 0, 0}}}});

struct Level {
    float peak = 0;
    double rms = 0;
};

// Measures all channels together: the values 0.5, -0.5, 0, 0 give a peak of 0.5 and an RMS of
// sqrt(0.5 / 4), about 0.35. An empty clip yields zero for both, without dividing by zero.
Level LevelOf(const AudioClip& clip) {
    Level level;
    const std::int64_t count = clip.Frames() * AudioClip::CHANNELS;
    double energy = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        level.peak = std::max(level.peak, std::abs(clip.Samples()[i]));
        energy += clip.Samples()[i] * clip.Samples()[i];
    }
    level.rms = count > 0 ? std::sqrt(energy / static_cast<double>(count)) : 0.0;
    return level;
}

TEST(BattleSounds, EverySoundTheBattleAsksForIsMadeFittingAndUnclipped) {
    Battle b(CHART);
    ASSERT_EQ(b.song->noteMissClip.size(), 3u);
    const struct {
        std::string name;
        double shortest, longest;  // seconds
    } sounds[] = {
        {b.song->startSound, 1.0, 2.0},       {b.song->noteMissClip[0], 0.15, 0.4},
        {b.song->noteMissClip[1], 0.15, 0.4}, {b.song->noteMissClip[2], 0.15, 0.4},
        {b.song->deadNoise, 0.7, 1.3},        {b.song->deadConfirm, 1.0, 2.0},
    };
    // Twenty decibels are a factor of ten in amplitude, so this limit is about 0.891 of full
    // scale.
    const float belowOneDecibel = std::pow(10.0f, -1.0f / 20.0f);
    for (const auto& sound : sounds) {
        const auto clip = Beatclash::Platform::Resources::LoadAudioClip(sound.name);
        // A missing clip ends the whole test here, because the lines below dereference it; the
        // other checks let the remaining sounds be measured.
        ASSERT_NE(clip, nullptr) << sound.name << " is not made by the build";
        EXPECT_GE(clip->Length(), sound.shortest) << sound.name;
        EXPECT_LE(clip->Length(), sound.longest) << sound.name;
        const Level level = LevelOf(*clip);
        EXPECT_GT(level.peak, 0.3f) << sound.name << " is too quiet";
        EXPECT_LT(level.peak, belowOneDecibel) << sound.name << " peaks above -1 dBFS";
        // The peak alone would accept one loud click in near silence; the RMS needs energy across
        // the clip.
        EXPECT_GT(level.rms, 0.03) << sound.name << " has no body";
    }
}

TEST(BattleSounds, TheMissSoundsDifferFromEachOther) {
    Battle b(CHART);
    ASSERT_EQ(b.song->noteMissClip.size(), 3u);
    std::shared_ptr<const AudioClip> clips[3];
    for (int i = 0; i < 3; ++i) {
        clips[i] = Beatclash::Platform::Resources::LoadAudioClip(b.song->noteMissClip[static_cast<std::size_t>(i)]);
        ASSERT_NE(clips[i], nullptr) << b.song->noteMissClip[static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            // The sample-by-sample difference over the shorter clip, against the pair's loudness.
            const std::int64_t count = std::min(clips[i]->Frames(), clips[j]->Frames()) * AudioClip::CHANNELS;
            double difference = 0, energy = 0;
            for (std::int64_t k = 0; k < count; ++k) {
                const double a = clips[i]->Samples()[k], c = clips[j]->Samples()[k];
                difference += (a - c) * (a - c);
                energy += a * a + c * c;
            }
            // Identical clips give a difference of 0, and unrelated ones a difference near the
            // full energy. A copy at half volume fails too: samples 1 and 0.5 give 0.25 against a
            // limit of 0.625.
            EXPECT_GT(difference, 0.5 * energy) << b.song->noteMissClip[static_cast<std::size_t>(i)] << " and "
                                                << b.song->noteMissClip[static_cast<std::size_t>(j)] << " sound alike";
        }
    }
}

}  // namespace
