/*
 * Feeds synthetic tones of known level through the mastering code, so that expected levels and
 * ratios follow from arithmetic instead of reference recordings. Tone and Clicks build interleaved
 * stereo, while Rms, Peak, Sum and MonoLossDb measure what comes back. Tests of MasterPair pass a
 * span in braces: its first frame, its number of frames and whether it loops. The high-pass, the
 * limiter's gain curve and the WAV writer are also called directly, because their details would be
 * hard to see in a finished mix.
 */
#include "Mastering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Beatclash::Content {
namespace {

// Frames a second, so RATE frames of audio last one second and 48 frames last a millisecond.
constexpr int RATE = 48000;

// Writes the same value to both channels, two samples a frame. Over whole cycles the RMS is the
// amplitude over the square root of two: 0.3 gives about 0.212.
Samples Tone(std::size_t frames, double amplitude, double frequency, double offset = 0) {
    Samples samples(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        float value = static_cast<float>(offset + amplitude * std::sin(2 * M_PI * frequency * i / RATE));
        samples[2 * i] = samples[2 * i + 1] = value;
    }
    return samples;
}

// A tone with a loud click four times a second: a crest far over what the target leaves room
// for, as drum hits have.
Samples Clicks(std::size_t frames, double amplitude) {
    // The clicks replace this bed instead of adding to it, so the highest sample is the amplitude
    // itself: at 0.9 the bed peaks at 0.18.
    Samples samples = Tone(frames, amplitude * 0.2, 330);
    for (std::size_t f = 0; f < frames; f += RATE / 4) {
        for (std::size_t k = 0; k < 48 && f + k < frames; ++k)
            samples[2 * (f + k)] = samples[2 * (f + k) + 1] = static_cast<float>(amplitude);
    }
    return samples;
}

// Averages over the samples of both channels together. The buffer must hold something, as an empty
// one gives 0 / 0.
double Rms(const Samples& samples) {
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// Goes by the instrumental's length, so the voices must be at least as long.
Samples Sum(const MasteredPair& pair) {
    Samples mix(pair.instrumental.size());
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] = pair.instrumental[i] + pair.voices[i];
    return mix;
}

double Peak(const Samples& samples) {
    double peak = 0;
    for (float s : samples) peak = std::max(peak, static_cast<double>(std::abs(s)));
    return peak;
}

TEST(Mastering, QuietLoudAndSpikySongsReachTheTargetUnderTheCeiling) {
    struct Case {
        const char* what;
        Samples band, voice;
    };
    const std::size_t frames = 2 * RATE;
    // The first two cases lie a factor of 125 apart, about 42 dB, so no fixed gain could bring
    // both to the target.
    const Case cases[] = {
        {"quiet", Tone(frames, 0.02, 220), Tone(frames, 0.016, 660)},
        {"over full scale", Tone(frames, 2.5, 220), Tone(frames, 2.0, 660)},
        {"clicks", Clicks(frames, 0.9), Tone(frames, 0.1, 660)},
    };
    for (const Case& c : cases) {
        MasteredPair pair = MasterPair(c.band, c.voice, {0, frames, true}, RATE);
        const Samples mix = Sum(pair);
        // 0.2 dB allows the RMS to miss by about 2.3 percent.
        EXPECT_NEAR(20 * std::log10(Rms(mix) / TARGET_RMS), 0.0, 0.2) << c.what;
        EXPECT_LE(Peak(mix), LIMIT_CEILING + 1e-4) << c.what;
        // The stems are checked apart from the mix, since two that partly cancel could sum below
        // the ceiling while one of them is over it.
        EXPECT_LE(Peak(pair.instrumental), LIMIT_CEILING + 1e-4) << c.what;
        EXPECT_LE(Peak(pair.voices), LIMIT_CEILING + 1e-4) << c.what;
    }
}

TEST(Mastering, VoicesAreBalancedAgainstTheInstrumental) {
    const std::size_t frames = RATE;
    auto band = Tone(frames, 0.2, 220);
    struct Case {
        double voiceAmplitude;
        double wantRatio;
    };
    // Against a band of 0.2 the voices stand at ratios of 4, 0.1 and 0.75: the first is brought
    // down to the maximum, the second up to the minimum, and the third is left alone.
    const Case cases[] = {{0.8, VOICES_MAX_RATIO}, {0.02, VOICES_MIN_RATIO}, {0.15, 0.75}};
    for (auto [voiceAmplitude, wantRatio] : cases) {
        MasteredPair pair = MasterPair(band, Tone(frames, voiceAmplitude, 440), {0, frames, true}, RATE);
        EXPECT_NEAR(Rms(pair.voices) / Rms(pair.instrumental), wantRatio, 0.01) << voiceAmplitude;
    }
}

// Compares the mean power of the two channels with the power of their average. Equal channels lose
// 0 dB, a sound in one channel only loses 3 dB, and opposite channels sum to nothing and give
// infinity.
double MonoLossDb(const Samples& samples) {
    double stereo = 0, mono = 0;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        stereo += (samples[i] * samples[i] + samples[i + 1] * samples[i + 1]) / 2.0;
        mono += (samples[i] + samples[i + 1]) * (samples[i] + samples[i + 1]) / 4.0;
    }
    return -10 * std::log10(mono / stereo);
}

// Both from and frames count frames, hence the doubling, and the stretch must lie within the
// samples.
double RmsDb(const Samples& samples, std::size_t from, std::size_t frames) {
    return 20 * std::log10(Rms(Samples(samples.begin() + 2 * from, samples.begin() + 2 * (from + frames))));
}

// A voice whose two channels are out of phase vanishes summed to mono: it comes out mono and
// whole. A band much wider than it is deep is narrowed until its mono sum loses under a dB.
TEST(Mastering, BothTracksSumToMonoWithoutLoss) {
    const std::size_t frames = RATE;
    Samples voice = Tone(frames, 0.2, 440);
    for (std::size_t i = 1; i < voice.size(); i += 2) voice[i] = -voice[i];
    Samples band = Tone(frames, 0.2, 220);
    const Samples other = Tone(frames, 0.2, 330);
    for (std::size_t i = 0; i < band.size(); i += 2) {
        band[i] += other[i];
        band[i + 1] -= other[i + 1];  // the 330 Hz line only in the channels' difference
    }
    // The common tone and the difference tone are equally strong, so the mono sum keeps half the
    // power, a loss of about 3 dB. This makes sure there is something to narrow.
    ASSERT_GT(MonoLossDb(band), 2.0);
    MasteredPair pair = MasterPair(band, voice, {0, frames, false}, RATE);
    EXPECT_NEAR(MonoLossDb(pair.voices), 0.0, 0.01);
    // Averaging the opposite channels as they stand would leave silence, which this rules out.
    EXPECT_GT(Rms(pair.voices), 0.02) << "the voice is still there";
    EXPECT_LE(MonoLossDb(pair.instrumental), MONO_LOSS_LIMIT_DB + 0.01);
    EXPECT_GT(MonoLossDb(pair.instrumental), 0.5) << "narrowed only as far as needed";
}

// Two singers, one far louder than the other, each over its own half: both come out at one
// level, a dB under the band, and the gain moves in the gap between their turns.
TEST(Mastering, EachSingerIsLevelledAgainstTheBandOverItsOwnTurns) {
    const std::size_t half = RATE;
    Samples band = Tone(2 * half, 0.1, 220);
    Samples voices = Tone(2 * half, 0.3, 440);
    // Sample 2 * half is the first of frame half, one second in.
    for (std::size_t i = 2 * half; i < voices.size(); ++i) voices[i] *= 0.05f;  // the second singer is 26 dB down
    for (std::size_t f = RATE * 9 / 10; f < half; ++f) voices[2 * f] = voices[2 * f + 1] = 0;  // a breath
    const std::vector<SungNote> sung{{0.0, 0.9, 0}, {1.0, 1.9, 1}};
    MasteredPair pair = MasterPair(band, voices, {0, 2 * half, true}, RATE, sung);
    // Nine tenths of a second, as long as each sung note, so the gap in which the gain moves stays
    // out of both measurements.
    const std::size_t turn = RATE * 9 / 10;
    const double first = RmsDb(pair.voices, 0, turn), second = RmsDb(pair.voices, half, turn);
    EXPECT_NEAR(first - second, 0.0, 0.1);
    EXPECT_NEAR(first - RmsDb(pair.instrumental, 0, turn), SUNG_OVER_BAND_DB, 0.1);
    EXPECT_NEAR(second - RmsDb(pair.instrumental, half, turn), SUNG_OVER_BAND_DB, 0.1);
}

TEST(Mastering, TheHighPassRemovesAnOffsetAndKeepsTheMusic) {
    Samples offset = Tone(4 * RATE, 0.3, 440, 0.05);
    HighPass(offset, RATE);
    double mean = 0;
    // Skips the first second. The remaining three hold whole cycles of 440 Hz, which average to
    // zero, so the mean is what is left of the offset.
    for (std::size_t i = 2 * RATE; i < offset.size(); ++i) mean += offset[i];  // once settled
    mean /= static_cast<double>(offset.size() - 2 * RATE);
    EXPECT_LT(std::abs(mean), 1e-4);
    Samples tail(offset.begin() + 2 * RATE, offset.end());
    EXPECT_NEAR(Rms(tail), 0.3 / std::sqrt(2.0), 0.01) << "a 440 Hz tone passes untouched";
}

TEST(Mastering, TheLimiterHoldsEveryPeakAndLeansInBeforeIt) {
    std::vector<float> peaks(RATE, 0.5f);
    peaks[RATE / 2] = 2.0f;
    const auto gains = LimiterGains(peaks, 0.8, RATE, false);
    for (std::size_t f = 0; f < peaks.size(); ++f) EXPECT_LE(peaks[f] * gains[f], 0.8f + 1e-6f) << f;
    // The ceiling over the peak: 0.8 / 2.0 = 0.4.
    EXPECT_NEAR(gains[RATE / 2], 0.4f, 1e-4);
    EXPECT_LT(gains[RATE / 2 - 48], 0.9f) << "the gain is already down a millisecond before the peak";
    EXPECT_GT(gains[RATE / 2 - 48], gains[RATE / 2]) << "... and still on its way down";
    EXPECT_FLOAT_EQ(gains[0], 1.0f);
    EXPECT_GT(gains[RATE - 1], 0.99f) << "let go again within half a second";
}

TEST(Mastering, ACircularLimiterCarriesAPeakAtTheStartRoundToTheEnd) {
    std::vector<float> peaks(RATE, 0.5f);
    peaks[0] = 2.0f;
    const auto open = LimiterGains(peaks, 0.8, RATE, false);
    const auto circle = LimiterGains(peaks, 0.8, RATE, true);
    // Without the wrap the last frame lies almost a second after the peak, so the gain has long
    // recovered.
    EXPECT_GT(open[RATE - 1], 0.999f);
    EXPECT_LT(circle[RATE - 1], 0.9f) << "the last frames lean in to the peak that follows them round the loop";
}

TEST(Mastering, ASongIsCutWhereItEndsAndFadesToSilence) {
    const std::size_t frames = RATE;
    // The render runs on past the end: the span cuts it.
    MasteredPair pair =
        MasterPair(Tone(frames + RATE / 2, 0.3, 220), Tone(frames + RATE / 2, 0.2, 440), {0, frames, false}, RATE);
    ASSERT_EQ(pair.instrumental.size(), 2 * frames);
    ASSERT_EQ(pair.voices.size(), 2 * frames);
    EXPECT_EQ(pair.instrumental.back(), 0.0f);
    EXPECT_EQ(pair.voices.back(), 0.0f);
    const Samples mix = Sum(pair);
    // Takes its start and length in frames of the mix.
    auto rmsOf = [&](std::size_t from, std::size_t count) {
        return Rms(Samples(mix.begin() + 2 * from, mix.begin() + 2 * (from + count)));
    };
    const std::size_t fade = static_cast<std::size_t>(END_FADE_SECONDS * RATE);
    EXPECT_GT(rmsOf(frames - fade - RATE / 10, RATE / 10), 0.1) << "full level before the fade";
    EXPECT_LT(rmsOf(frames - RATE / 50, RATE / 50), 0.01) << "nearly silent at the very end";
}

TEST(Mastering, ALoopKeepsItsSecondCycle) {
    // The first cycle is quiet, the second loud: only the loud one is kept and levelled.
    const std::size_t cycle = RATE / 2;
    Samples band = Tone(2 * cycle, 0.01, 220);
    Samples loud = Tone(cycle, 0.4, 220);
    std::copy(loud.begin(), loud.end(), band.begin() + 2 * cycle);
    // With silent voices the band alone has to reach the target.
    MasteredPair pair = MasterPair(band, Samples(band.size(), 0.0f), {cycle, cycle, true}, RATE);
    ASSERT_EQ(pair.instrumental.size(), 2 * cycle);
    EXPECT_NEAR(20 * std::log10(Rms(pair.instrumental) / TARGET_RMS), 0.0, 0.2);
    // Looks at the left channel of the last two frames, since a tone may cross zero at one of
    // them.
    EXPECT_GT(std::abs(pair.instrumental[2 * cycle - 2]) + std::abs(pair.instrumental[2 * cycle - 4]), 0.0f)
        << "no fade at a loop's end";
}

TEST(Mastering, WavHoldsPaddedSixteenBitStereo) {
    Samples samples{0.5f, -0.5f, 1.5f, -1.5f};  // two frames, the second over full scale
    std::string wav = WavBytes(samples, 1.0, 3, RATE);
    // A header of 44 bytes, then three frames of two 16-bit samples, though only two frames were
    // passed in.
    ASSERT_EQ(wav.size(), 44u + 3 * 4);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    auto sample = [&](int index) {
        std::int16_t value;
        std::memcpy(&value, wav.data() + 44 + 2 * index, 2);
        return value;
    };
    // 0.5 * 32767 is 16383.5, rounded away from zero.
    EXPECT_EQ(sample(0), 16384);
    EXPECT_EQ(sample(1), -16384);
    EXPECT_EQ(sample(2), 32767);  // clipped, not wrapped
    EXPECT_EQ(sample(3), -32767);
    EXPECT_EQ(sample(4), 0);  // padding
    EXPECT_EQ(sample(5), 0);
}

}  // namespace
}  // namespace Beatclash::Content
