// Levels a rendered song: the instrumental and the voices are played together in a battle,
// so one gain, chosen from their sum, brings every song to the same loudness without
// clipping. Input is FluidSynth's raw 32-bit float stereo; output is 16-bit WAV.
#pragma once

#include <string>
#include <vector>

namespace Beatclash::Content {

constexpr double TARGET_RMS = 0.158;   // -16 dBFS for the mix
constexpr double PEAK_LIMIT = 0.891;   // -1 dBFS

// Voices stay between these levels relative to the instrumental (RMS ratios), so the
// singing never drowns the band nor disappears in it, whatever the instruments.
constexpr double VOICES_MAX_RATIO = 1.12;  // +1 dB
constexpr double VOICES_MIN_RATIO = 0.56;  // -5 dB

struct MasteringGains {
    double instrumental = 1;
    double voices = 1;
};

// The gains for a pair of interleaved stereo tracks (the shorter counts as silent at its end):
// first the voices are balanced against the instrumental, then both share the gain that
// brings their sum to the target loudness under the peak limit.
MasteringGains ChooseGains(const std::vector<float>& instrumental, const std::vector<float>& voices);

// 16-bit PCM WAV bytes of interleaved stereo samples times `gain`, padded with silence to
// `frames` frames.
std::string WavBytes(const std::vector<float>& samples, double gain, std::size_t frames, int sampleRate);

// Reads raw float samples; writes both tracks as WAV, equally long. Throws on I/O failure.
void MasterSong(const std::string& instrumentalRaw, const std::string& voicesRaw,
                const std::string& instrumentalWav, const std::string& voicesWav, int sampleRate);

}  // namespace Beatclash::Content
