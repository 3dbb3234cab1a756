/*
 * Measures rendered audio, alone or against its score: levels, loudness over bars, loop seams,
 * note onsets and spectral colour. Samples are interleaved stereo, so frame f sits at 2f and 2f+1,
 * and positions in ticks, milliseconds or seconds are turned into frames at MEASURE_RATE. The
 * level measures over time ranges share one convention, with ranges clamped to the audio and
 * silence reported as -200 dB. Some results are made for a second step: onset times are matched
 * with note times, singer windows select what a level is taken over, and two sound profiles give a
 * distance. Nothing is kept between calls.
 */
#include "AudioMeasures.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace Beatclash::Content {
namespace {

// The logarithm of zero would be minus infinity; the fixed -200 keeps later differences finite. An
// rms of 0.5 gives about -6 dB.
double ToDb(double rms) { return rms > 0 ? 20 * std::log10(rms) : -200.0; }

// In-place radix-2 FFT; the size is a power of two.
void Fft(std::vector<std::complex<double>>& data) {
    const std::size_t n = data.size();
    // Puts the data in bit-reversed order: j counts upwards from the top bit, so for n = 8 index 1
    // pairs with 4 and 3 with 6. The test i < j swaps each pair once; without it the second visit
    // would undo the first.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(data[i], data[j]);
    }
    // Each stage joins pairs of finished half-length transforms into one of this length, with w
    // walking the roots of unity. The result is not divided by n, so magnitudes grow with the
    // size.
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2 * std::numbers::pi / static_cast<double>(length);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += length) {
            std::complex<double> w(1);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const auto u = data[i + k], v = data[i + k + length / 2] * w;
                data[i + k] = u + v;
                data[i + k + length / 2] = u - v;
                w *= step;
            }
        }
    }
}

}  // namespace

LevelStats MeasureLevel(const Stereo& samples) {
    LevelStats stats;
    stats.frames = samples.size() / 2;
    double sum[2] = {0, 0}, squares = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Summed per channel, so that opposite offsets on left and right cannot cancel; the worse
        // channel is the one reported.
        sum[i % 2] += samples[i];
        squares += static_cast<double>(samples[i]) * samples[i];
        stats.peak = std::max(stats.peak, static_cast<double>(std::abs(samples[i])));
    }
    // Empty input leaves with the default statistics before the divisions below.
    if (stats.frames == 0) return stats;
    stats.dc = std::max(std::abs(sum[0]), std::abs(sum[1])) / static_cast<double>(stats.frames);
    stats.rms = std::sqrt(squares / static_cast<double>(samples.size()));
    return stats;
}

Stereo MixOf(const Stereo& a, const Stereo& b) {
    // A plain sum without scaling, so the mix can go beyond full scale; the shorter input counts
    // as silence past its end.
    Stereo mix(std::max(a.size(), b.size()), 0.0f);
    for (std::size_t i = 0; i < a.size(); ++i) mix[i] += a[i];
    for (std::size_t i = 0; i < b.size(); ++i) mix[i] += b[i];
    return mix;
}

double RmsDb(const Stereo& samples, std::int64_t first, std::int64_t frames) {
    const auto total = static_cast<std::int64_t>(samples.size() / 2);
    // Both ends are clamped, so callers may ask beyond the audio: 300 frames from -100 measure
    // frames 0 to 199 only. A range wholly outside gives -200.
    const std::int64_t from = std::clamp<std::int64_t>(first, 0, total);
    const std::int64_t to = std::clamp<std::int64_t>(first + frames, 0, total);
    if (to <= from) return -200.0;
    double squares = 0;
    for (std::int64_t i = 2 * from; i < 2 * to; ++i) squares += static_cast<double>(samples[i]) * samples[i];
    return ToDb(std::sqrt(squares / static_cast<double>(2 * (to - from))));
}

double SilentTailSeconds(const Stereo& samples, double thresholdDb) {
    const double threshold = std::pow(10.0, thresholdDb / 20);
    std::size_t last = 0;
    // Walks backwards to the last sample over the threshold in either channel; -60 dB is an
    // amplitude of 0.001. With none found, last stays 0 and the whole length counts as tail.
    for (std::size_t i = samples.size(); i-- > 0;) {
        if (std::abs(samples[i]) > threshold) {
            last = i / 2 + 1;
            break;
        }
    }
    return static_cast<double>(samples.size() / 2 - last) / MEASURE_RATE;
}

double FourBarLoudnessSpanDb(const Stereo& mix, const Score& score) {
    const std::vector<double> levels = FourBarLevelsDb(mix, score);
    // Fewer than four bars from the first sung one to the last give no levels, hence a span of 0.
    if (levels.empty()) return 0;
    return *std::max_element(levels.begin(), levels.end()) - *std::min_element(levels.begin(), levels.end());
}

std::vector<double> FourBarLevelsDb(const Stereo& mix, const Score& score) {
    std::vector<double> levels;
    // Bars before the first sung one and after the last are left out, but unsung bars between them
    // still count.
    int first = -1, last = -1;
    for (const Bar& bar : score.bars) {
        if (bar.singer == Singer::None) continue;
        if (first < 0) first = bar.index;
        last = bar.index;
    }
    if (first < 0 || last - first + 1 < 4) return levels;
    auto frameOf = [&](std::int64_t tick) {
        return static_cast<std::int64_t>(std::lround(score.TickToMs(tick) * MEASURE_RATE / 1000.0));
    };
    // The four-bar window slides one bar at a time: sung bars 2 to 7 give windows starting at 2, 3
    // and 4. The bar's index is used as its position in score.bars, so the two must agree.
    for (int bar = first; bar + 4 <= last + 1; ++bar) {
        const std::int64_t from = frameOf(score.bars[bar].startTick);
        const std::int64_t to = frameOf(score.bars[bar].startTick + 4 * score.TicksPerBar());
        levels.push_back(RmsDb(mix, from, to - from));
    }
    return levels;
}

double SeamJumpDb(const Stereo& loop, double seconds) {
    const auto frames = static_cast<std::int64_t>(seconds * MEASURE_RATE);
    const auto total = static_cast<std::int64_t>(loop.size() / 2);
    // Compares the opening with the ending, which meet when the loop repeats. In a loop shorter
    // than the window, the negative start is clamped by RmsDb.
    return std::abs(RmsDb(loop, 0, frames) - RmsDb(loop, total - frames, frames));
}

std::vector<double> BarLineJumpsDb(const Stereo& loop, double barFrames, double seconds) {
    const auto frames = static_cast<std::int64_t>(seconds * MEASURE_RATE);
    const auto total = static_cast<std::int64_t>(loop.size() / 2);
    std::vector<double> jumps;
    for (int bar = 1;; ++bar) {
        const auto line = static_cast<std::int64_t>(std::lround(bar * barFrames));
        if (line + frames > total) break;
        jumps.push_back(std::abs(RmsDb(loop, line, frames) - RmsDb(loop, line - frames, frames)));
    }
    return jumps;
}

// Finds note starts by spectral flux: each hop's spectrum is compared with the one before, and
// peaks in the summed rise become onset times in seconds, in ascending order.
std::vector<double> DetectOnsets(const Stereo& samples) {
    constexpr std::size_t SIZE = 1024;  // about 21 ms
    constexpr std::size_t HOP = 240;    // 5 ms
    const std::size_t frames = samples.size() / 2;
    std::vector<double> window(SIZE);
    // A Hann window fades the block's edges to zero, so cutting the audio there does not smear
    // energy across the spectrum.
    for (std::size_t i = 0; i < SIZE; ++i) window[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / SIZE);

    // Rectified rise of the log spectrum, hop by hop.
    std::vector<double> flux;
    // Starting from an empty spectrum makes the first hop's rise its full content, so sound
    // present from the very beginning can register as an onset.
    std::vector<double> previous(SIZE / 2, 0.0), current(SIZE / 2);
    std::vector<std::complex<double>> buffer(SIZE);
    for (std::size_t start = 0; start + SIZE <= frames; start += HOP) {
        for (std::size_t i = 0; i < SIZE; ++i) {
            const std::size_t f = start + i;
            buffer[i] = 0.5 * (samples[2 * f] + samples[2 * f + 1]) * window[i];
        }
        Fft(buffer);
        double rise = 0;
        for (std::size_t k = 1; k < SIZE / 2; ++k) {
            // The logarithm keeps loud partials from drowning quiet attacks, and log1p leaves
            // silence at 0. Only rises are added, so a fading note does not count; bin 0, the
            // constant offset, is skipped.
            current[k] = std::log1p(1000.0 * std::abs(buffer[k]));
            rise += std::max(0.0, current[k] - previous[k]);
        }
        flux.push_back(rise);
        std::swap(previous, current);
    }
    double mean = 0;
    for (double value : flux) mean += value;
    mean /= std::max<std::size_t>(1, flux.size());

    // A peak is the largest within 30 ms each side and clearly over its neighbourhood.
    std::vector<double> onsets;
    // Counted in hops of 5 ms: the peak must lead within 30 ms, and the average it is held against
    // spans 100 ms each side.
    const int reach = 6, around = 20;
    for (int i = 0; i < static_cast<int>(flux.size()); ++i) {
        bool largest = true;
        double local = 0;
        int count = 0;
        for (int j = std::max(0, i - around); j <= std::min<int>(flux.size() - 1, i + around); ++j) {
            if (std::abs(j - i) <= reach && flux[j] > flux[i]) largest = false;
            local += flux[j];
            ++count;
        }
        // With a local average of 4 and an overall mean of 2, a peak needs at least 5. The overall
        // share keeps ripples in quiet passages from passing.
        if (!largest || flux[i] < local / count + 0.5 * mean) continue;
        // The time is the middle of the block, not its start: at 48 kHz hop 100 starts at frame
        // 24000 and is reported at 24512, about 0.511 s.
        onsets.push_back((static_cast<double>(i) * HOP + SIZE / 2.0) / MEASURE_RATE);
    }
    return onsets;
}

std::string VorbisComment(const std::string& oggBytes, const std::string& key) {
    // The comment header is small and sits whole on the stream's second page.
    const std::size_t header = oggBytes.find("\x03vorbis");
    if (header == std::string::npos) return {};
    // Skips the seven bytes of the match, the packet type and "vorbis".
    std::size_t at = header + 7;
    // Reads a little-endian length and moves on only when four bytes remain: 0A 01 00 00 gives
    // 266.
    auto u32 = [&](std::uint32_t& value) {
        if (at + 4 > oggBytes.size()) return false;
        value = 0;
        for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(oggBytes[at + i]);
        at += 4;
        return true;
    };
    std::uint32_t length = 0, count = 0;
    if (!u32(length) || at + length > oggBytes.size()) return {};
    at += length;  // the encoder's name
    if (!u32(count)) return {};
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!u32(length) || at + length > oggBytes.size()) return {};
        const std::string comment = oggBytes.substr(at, length);
        at += length;
        // Comparing the "=" too keeps TITLE from matching TITLESORT. Case matters, the first match
        // wins, and an empty value looks the same as a missing key.
        if (comment.compare(0, key.size() + 1, key + "=") == 0) return comment.substr(key.size() + 1);
    }
    return {};
}

double ShareNearOnsets(const std::vector<double>& timesMs, const std::vector<double>& onsetSeconds,
                       double toleranceMs) {
    if (timesMs.empty()) return 0;
    int near = 0;
    for (double time : timesMs) {
        // The onsets must be sorted ascending; the nearest is then either the first at or after
        // the time or the one before it. For onsets at 1.00 and 1.20 s, a note at 1090 ms is 110
        // ms from one and 90 from the other, so a tolerance of 100 accepts it.
        auto at = std::lower_bound(onsetSeconds.begin(), onsetSeconds.end(), time / 1000.0);
        double best = 1e9;
        if (at != onsetSeconds.end()) best = std::min(best, std::abs(*at * 1000.0 - time));
        if (at != onsetSeconds.begin()) best = std::min(best, std::abs(*(at - 1) * 1000.0 - time));
        near += best <= toleranceMs;
    }
    return static_cast<double>(near) / static_cast<double>(timesMs.size());
}

std::vector<std::pair<std::int64_t, std::int64_t>> SingerWindows(const Score& score, Singer singer) {
    std::vector<std::pair<std::int64_t, std::int64_t>> windows;
    for (const MelodyNote& note : score.melody) {
        if (note.singer != singer) continue;
        const auto first =
            static_cast<std::int64_t>(std::lround(score.TickToMs(note.event.tick) * MEASURE_RATE / 1000));
        // The end is converted from its own tick rather than from a rounded duration, so a note
        // starting where another ends begins on exactly that frame.
        const auto end = static_cast<std::int64_t>(
            std::lround(score.TickToMs(note.event.tick + note.event.duration) * MEASURE_RATE / 1000));
        windows.emplace_back(first, end - first);
    }
    return windows;
}

// Pools the squares of all windows before taking the root, so long notes weigh more than short
// ones and overlapping windows count their shared samples twice.
double RmsOverWindowsDb(const Stereo& samples, const std::vector<std::pair<std::int64_t, std::int64_t>>& windows) {
    const auto total = static_cast<std::int64_t>(samples.size() / 2);
    double squares = 0;
    std::int64_t count = 0;
    for (const auto& [first, frames] : windows) {
        const std::int64_t from = std::clamp<std::int64_t>(first, 0, total);
        const std::int64_t to = std::clamp<std::int64_t>(first + frames, 0, total);
        for (std::int64_t i = 2 * from; i < 2 * to; ++i) squares += static_cast<double>(samples[i]) * samples[i];
        count += 2 * std::max<std::int64_t>(0, to - from);
    }
    return count ? ToDb(std::sqrt(squares / static_cast<double>(count))) : -200.0;
}

double MonoLossDb(const Stereo& samples) {
    double stereo = 0, mono = 0;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        const double l = samples[i], r = samples[i + 1];
        stereo += (l * l + r * r) / 2;
        // Power of the average of both channels. Equal channels lose 0 dB, a single sounding
        // channel about 3 dB, and opposite ones cancel, where the 1e-30 below keeps the logarithm
        // finite.
        mono += (l + r) * (l + r) / 4;
    }
    if (stereo <= 0) return 0;
    return -10 * std::log10(std::max(mono, 1e-30) / stereo);
}

SoundProfile MeasureSoundProfile(const Stereo& samples) {
    constexpr std::size_t SIZE = 4096;  // about 85 ms
    constexpr std::size_t HOP = 2048;
    constexpr int BANDS = 25;  // third octaves centred on 63 Hz .. 16 kHz
    const std::size_t frames = samples.size() / 2;
    std::vector<double> window(SIZE);
    for (std::size_t i = 0; i < SIZE; ++i) window[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / SIZE);
    // The FFT bins of each band, edges a sixth of an octave either side of its centre.
    std::vector<std::pair<std::size_t, std::size_t>> bins;
    for (int band = 0; band < BANDS; ++band) {
        const double centre = 63.0 * std::pow(2.0, band / 3.0);
        auto bin = [&](double hz) { return static_cast<std::size_t>(std::lround(hz * SIZE / MEASURE_RATE)); };
        // Ranges exclude their upper bin and neighbours share an edge, so no bin is counted in two
        // bands. At 48 kHz the lowest band runs from about 56 to 71 Hz, which is bin 5 alone. The
        // minimum of 1 keeps the constant offset out.
        bins.emplace_back(std::max<std::size_t>(1, bin(centre / std::pow(2.0, 1 / 6.0))),
                          std::max<std::size_t>(2, bin(centre * std::pow(2.0, 1 / 6.0))));
    }
    std::vector<double> sum(BANDS, 0), squares(BANDS, 0);
    std::size_t counted = 0;
    std::vector<std::complex<double>> buffer(SIZE);
    std::vector<double> level(BANDS);
    for (std::size_t start = 0; start + SIZE <= frames; start += HOP) {
        double energy = 0;
        for (std::size_t i = 0; i < SIZE; ++i) {
            const double mono = 0.5 * (samples[2 * (start + i)] + samples[2 * (start + i) + 1]);
            energy += mono * mono;
            buffer[i] = mono * window[i];
        }
        if (ToDb(std::sqrt(energy / SIZE)) < -50) continue;  // silence says nothing of the sound
        Fft(buffer);
        // An empty band counts as 90 dB under the frame's level, whatever that level is.
        const double floor = 1e-9 * energy;
        for (int band = 0; band < BANDS; ++band) {
            // Starting from the floor keeps the logarithm finite; the floor is above zero because
            // silent blocks were skipped.
            double power = floor;
            for (std::size_t k = bins[band].first; k < bins[band].second; ++k) power += std::norm(buffer[k]);
            level[band] = 10 * std::log10(power);
        }
        for (int band = 0; band < BANDS; ++band) {
            sum[band] += level[band];
            squares[band] += level[band] * level[band];
        }
        ++counted;
    }
    SoundProfile profile;
    // When no block is loud enough the profile stays empty, which ProfileDistanceDb answers with
    // 0.
    if (counted == 0) return profile;
    double average = 0;
    for (int band = 0; band < BANDS; ++band) {
        const double mean = sum[band] / static_cast<double>(counted);
        profile.meanDb.push_back(mean);
        // Standard deviation as the mean square less the squared mean; rounding can push a steady
        // band slightly below zero, and the root would then be NaN.
        profile.spreadDb.push_back(
            std::sqrt(std::max(0.0, squares[band] / static_cast<double>(counted) - mean * mean)));
        average += mean / BANDS;
    }
    // Taking away the average over the bands removes overall loudness, so the profile holds only
    // the balance between them.
    for (double& mean : profile.meanDb) mean -= average;
    return profile;
}

// Root mean square over the differences in both level and spread. A 0 can also mean that there was
// nothing to compare, as with an empty profile or unequal band counts.
double ProfileDistanceDb(const SoundProfile& a, const SoundProfile& b) {
    if (a.meanDb.size() != b.meanDb.size() || a.meanDb.empty()) return 0;
    double squares = 0;
    for (std::size_t band = 0; band < a.meanDb.size(); ++band) {
        squares += std::pow(a.meanDb[band] - b.meanDb[band], 2) + std::pow(a.spreadDb[band] - b.spreadDb[band], 2);
    }
    // Twice the band count, since each band adds two terms: means all 3 dB apart with equal
    // spreads give about 2.1.
    return std::sqrt(squares / static_cast<double>(2 * a.meanDb.size()));
}

}  // namespace Beatclash::Content
