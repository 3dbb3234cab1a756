// Measures of rendered songs, for the content tests and for people checking a render: level,
// DC, peaks, silence, the loudness of a song's sections, a loop's seam and the onsets heard.
// Samples are interleaved stereo at 48 kHz, as the game decodes them.
#pragma once

#include "Score.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Beatclash::Content {

constexpr int MEASURE_RATE = 48000;

using Stereo = std::vector<float>;

struct LevelStats {
    std::size_t frames = 0;
    double dc = 0;    // the larger of the two channels' means, as a share of full scale
    double peak = 0;  // largest sample magnitude
    double rms = 0;
};

LevelStats MeasureLevel(const Stereo& samples);

// The sum of two tracks, the shorter padded with silence.
Stereo MixOf(const Stereo& a, const Stereo& b);

// RMS in dBFS of `frames` frames from `first` (clamped to the samples); -200 for silence.
double RmsDb(const Stereo& samples, std::int64_t first, std::int64_t frames);

// Seconds from the last frame louder than `thresholdDb` to the end.
double SilentTailSeconds(const Stereo& samples, double thresholdDb);

// Loudest minus quietest of the RMS levels of every four consecutive bars from the first sung
// bar to the last (stepping a bar at a time), in dB.
double FourBarLoudnessSpanDb(const Stereo& mix, const Score& score);
// The levels that span is taken over, one per starting bar.
std::vector<double> FourBarLevelsDb(const Stereo& mix, const Score& score);

// Level difference in dB across a loop's seam: the last `seconds` against the first.
double SeamJumpDb(const Stereo& loop, double seconds);
// The same across each bar line inside a loop of bars `barFrames` long (none at the seam).
std::vector<double> BarLineJumpsDb(const Stereo& loop, double barFrames, double seconds);

// Times (seconds) of the onsets heard in a track: peaks of its spectral flux.
std::vector<double> DetectOnsets(const Stereo& samples);

// The value of the comment `key` ("key=value") of an OGG Vorbis file's bytes; empty when it
// has none.
std::string VorbisComment(const std::string& oggBytes, const std::string& key);

// Share of `times` (ms) with an onset no further than `toleranceMs` away.
double ShareNearOnsets(const std::vector<double>& timesMs, const std::vector<double>& onsetSeconds, double toleranceMs);

// Frames (first, count) where `singer` sings: each of its notes from its start to its end.
std::vector<std::pair<std::int64_t, std::int64_t>> SingerWindows(const Score& score, Singer singer);

// RMS in dBFS over a set of windows together; -200 when they hold nothing.
double RmsOverWindowsDb(const Stereo& samples, const std::vector<std::pair<std::int64_t, std::int64_t>>& windows);

// How much quieter a track gets summed to mono ((L+R)/2) than it is in stereo, in dB (0 for
// a track whose channels are equal, more the less alike they are).
double MonoLossDb(const Stereo& samples);

// How a track sounds on the whole: per third-octave band from 63 Hz to 16 kHz, the mean and the
// spread (standard deviation) of its level in dB over the frames that are not silent, the means
// taken relative to their own average so that loudness does not count.
struct SoundProfile {
    std::vector<double> meanDb, spreadDb;
};
SoundProfile MeasureSoundProfile(const Stereo& samples);

// Distance of two profiles: the RMS, over every band's mean and spread, of their differences
// in dB. 0 for a track and a louder copy; a few dB for two songs with other instruments.
double ProfileDistanceDb(const SoundProfile& a, const SoundProfile& b);

}  // namespace Beatclash::Content
