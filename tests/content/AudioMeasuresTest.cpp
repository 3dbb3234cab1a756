#include "AudioMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

namespace Beatclash::Content {
namespace {

// Six seconds of a tone with its first harmonics over a little noise in every band, as music
// has, at `amplitude`; `pulse` beats a second switch it on and off (0 keeps it steady).
Stereo Tone(double frequency, double amplitude, double pulse = 0) {
    Stereo samples(2 * 6 * MEASURE_RATE);
    std::uint32_t noise = 12345;
    for (std::size_t i = 0; i < samples.size() / 2; ++i) {
        const double t = static_cast<double>(i) / MEASURE_RATE;
        noise = noise * 1664525u + 1013904223u;
        double value = 0.01 * (static_cast<double>(noise >> 8) / (1 << 24) - 0.5);
        for (int harmonic = 1; harmonic <= 4; ++harmonic)
            value += std::sin(2 * std::numbers::pi * frequency * harmonic * t) / harmonic;
        if (pulse > 0 && std::fmod(t * pulse, 1.0) > 0.5) value *= 0.05;
        samples[2 * i] = samples[2 * i + 1] = static_cast<float>(amplitude * value);
    }
    return samples;
}

TEST(SoundProfile, TellsRegisterAndTextureApartButNotLoudness) {
    const SoundProfile tone = MeasureSoundProfile(Tone(220, 0.1));
    ASSERT_EQ(tone.meanDb.size(), 25u);
    EXPECT_LT(ProfileDistanceDb(tone, MeasureSoundProfile(Tone(220, 0.3))), 0.1) << "a louder copy";
    EXPECT_GT(ProfileDistanceDb(tone, MeasureSoundProfile(Tone(1760, 0.1))), 5.0) << "three octaves up";
    EXPECT_GT(ProfileDistanceDb(tone, MeasureSoundProfile(Tone(220, 0.1, 4))), 3.0) << "the same tone, pulsing";
    // Silence is left out: a tone with two silent seconds after it sounds nearly as the tone
    // alone (only the frame across the edge counts, which a steady tone feels in its spread).
    Stereo padded = Tone(220, 0.1);
    padded.resize(padded.size() + 2 * MEASURE_RATE, 0.0f);
    EXPECT_LT(ProfileDistanceDb(tone, MeasureSoundProfile(padded)), 1.5) << "a silent tail";
}

}  // namespace
}  // namespace Beatclash::Content
