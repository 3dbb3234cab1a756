#include "Mastering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Beatclash::Content {
namespace {

std::vector<float> Tone(std::size_t frames, double amplitude, double frequency) {
    std::vector<float> samples(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        float value = static_cast<float>(amplitude * std::sin(2 * M_PI * frequency * i / 48000.0));
        samples[2 * i] = samples[2 * i + 1] = value;
    }
    return samples;
}

double MixPeak(const std::vector<float>& a, double ga, const std::vector<float>& b, double gb) {
    double peak = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        double s = (i < a.size() ? a[i] * ga : 0) + (i < b.size() ? b[i] * gb : 0);
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

TEST(Mastering, QuietAndLoudSongsEndUpEquallyLoudWithoutClipping) {
    for (double amplitude : {0.02, 0.3, 2.5}) {  // 2.5: a render far over full scale
        auto band = Tone(48000, amplitude, 220);
        auto voice = Tone(48000, amplitude * 0.8, 660);
        MasteringGains gains = ChooseGains(band, voice);
        EXPECT_LE(MixPeak(band, gains.instrumental, voice, gains.voices), PEAK_LIMIT + 1e-6) << amplitude;
        // Sines have a crest of 3 dB, so the loudness target, not the peak, decides.
        double sum = 0;
        for (std::size_t i = 0; i < band.size(); ++i) {
            double s = band[i] * gains.instrumental + voice[i] * gains.voices;
            sum += s * s;
        }
        EXPECT_NEAR(std::sqrt(sum / band.size()), TARGET_RMS, 0.01) << amplitude;
    }
}

TEST(Mastering, VoicesAreBalancedAgainstTheInstrumental) {
    auto band = Tone(48000, 0.2, 220);
    struct Case { double voiceAmplitude; double wantRatio; };
    const Case cases[] = {{0.8, VOICES_MAX_RATIO}, {0.02, VOICES_MIN_RATIO}, {0.15, 0.75}};
    for (auto [voiceAmplitude, wantRatio] : cases) {
        auto voice = Tone(48000, voiceAmplitude, 440);
        MasteringGains gains = ChooseGains(band, voice);
        double ratio = (voiceAmplitude * gains.voices) / (0.2 * gains.instrumental);
        EXPECT_NEAR(ratio, wantRatio, 0.01) << voiceAmplitude;
    }
}

TEST(Mastering, WavHoldsPaddedSixteenBitStereo) {
    std::vector<float> samples{0.5f, -0.5f, 1.5f, -1.5f};  // two frames, the second over full scale
    std::string wav = WavBytes(samples, 1.0, 3, 48000);
    ASSERT_EQ(wav.size(), 44u + 3 * 4);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    auto sample = [&](int index) {
        std::int16_t value;
        std::memcpy(&value, wav.data() + 44 + 2 * index, 2);
        return value;
    };
    EXPECT_EQ(sample(0), 16384);
    EXPECT_EQ(sample(1), -16384);
    EXPECT_EQ(sample(2), 32767);   // clipped, not wrapped
    EXPECT_EQ(sample(3), -32767);
    EXPECT_EQ(sample(4), 0);       // padding
    EXPECT_EQ(sample(5), 0);
}

}  // namespace
}  // namespace Beatclash::Content
