// Resampling to 48 kHz is clean: a pure tone comes out as that tone and next to nothing else.
#include "engine/audio/AudioResampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace Beatclash::Platform;

namespace {

// What is left of `signal` once the best-fitting sine of `hz` at 48 kHz is taken out, in dB
// below that sine.
double ResidualDb(const std::vector<float>& stereo, double hz) {
    const std::size_t n = stereo.size() / 2;
    double ss = 0, sc = 0, cc = 0, ys = 0, yc = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double w = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / 48000.0;
        const double s = std::sin(w), c = std::cos(w), y = stereo[i * 2];
        ss += s * s, sc += s * c, cc += c * c, ys += y * s, yc += y * c;
    }
    const double det = ss * cc - sc * sc;
    const double a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;
    double tone = 0, rest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double w = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / 48000.0;
        const double fit = a * std::sin(w) + b * std::cos(w);
        tone += fit * fit;
        rest += (stereo[i * 2] - fit) * (stereo[i * 2] - fit);
    }
    return 10.0 * std::log10(rest / tone);
}

}  // namespace

// A 10 kHz tone at 44.1 kHz: the interpolation used before left its images 26 dB down; the
// resampler keeps everything but the tone more than 90 dB down.
TEST(AudioResampler, ATenKilohertzToneAt44kComesOutClean) {
    const int rate = 44100;
    std::vector<float> source(2 * rate * 2);
    for (std::size_t i = 0; i < source.size() / 2; ++i) {
        const auto v =
            static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 10000.0 * static_cast<double>(i) / rate));
        source[i * 2] = source[i * 2 + 1] = v;
    }
    AudioResampler resampler(rate, 0);
    resampler.Push(source.data(), static_cast<int>(source.size() / 2));
    resampler.End();
    std::vector<float> out(2 * 48000 * 2);
    ASSERT_EQ(resampler.Pull(out.data(), 48000 * 2), 48000 * 2);
    // The middle second, away from the edges of the signal.
    const std::vector<float> middle(out.begin() + 2 * 24000, out.begin() + 2 * 72000);
    EXPECT_LT(ResidualDb(middle, 10000.0), -90.0) << ResidualDb(middle, 10000.0);
}
