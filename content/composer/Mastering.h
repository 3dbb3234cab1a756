// Finishes a rendered song: the instrumental and the voices are played together in a battle,
// so both are cleaned and levelled as one mix. Each track loses its DC and rumble to a
// high-pass filter, the voices are balanced against the instrumental, one gain brings the
// mix to the target loudness, and a look-ahead limiter, shared by both tracks, keeps every
// peak of either track and of their sum under the ceiling. A song's end is faded over its
// final hit's decay; a loop is levelled as a circle, so its end meets its start.
// Input is FluidSynth's raw 32-bit float stereo; output is 16-bit WAV.
#pragma once

#include <string>
#include <vector>

namespace Beatclash::Content {

constexpr double TARGET_RMS = 0.158;    // -16 dBFS for the mix
constexpr double PEAK_LIMIT = 0.891;    // -1 dBFS: no decoded sample may go higher
constexpr double LIMIT_CEILING = 0.75;  // -2.5 dBFS: the limiter's, leaving room for the encoder
constexpr double HIGH_PASS_HZ = 20.0;
constexpr double END_FADE_SECONDS = 0.5;

// Voices stay between these levels relative to the instrumental (RMS ratios), so the
// singing never drowns the band nor disappears in it, whatever the instruments. Without the
// sung notes they are the whole tracks' levels ...
constexpr double VOICES_MAX_RATIO = 1.12;  // +1 dB
constexpr double VOICES_MIN_RATIO = 0.56;  // -5 dB
// ... with them, each singer is brought to this level against the band over the stretches it
// sings, so the two singers match and neither sinks under the band.
constexpr double SUNG_OVER_BAND_DB = -1.0;
// A track losing more than this summed to mono has its channels' difference narrowed until
// it loses no more.
constexpr double MONO_LOSS_LIMIT_DB = 0.8;

// Interleaved stereo samples.
using Samples = std::vector<float>;

struct MasteredPair {
    Samples instrumental, voices;
};

// What of a render is kept: `frames` frames from `firstFrame` (the render is cut or padded
// with silence to fit), and whether it is a loop (levelled round the circle, no end fade).
struct KeptSpan {
    std::size_t firstFrame = 0;
    std::size_t frames = 0;
    bool loop = false;
};

// Removes DC and everything under HIGH_PASS_HZ (a second-order Butterworth high-pass per
// channel).
void HighPass(Samples& samples, int sampleRate);

// Gain per frame that keeps `peaks` (one per frame) at or under `ceiling`, reached smoothly
// a few milliseconds ahead of each peak and let go slowly after it. A circular one treats
// the frames as a loop.
std::vector<float> LimiterGains(const std::vector<float>& peaks, double ceiling, int sampleRate, bool circular);

// One sung note, in seconds of the render; the singer is its MIDI channel.
struct SungNote {
    double start = 0, end = 0;
    int singer = 0;
};

// A song's voices are made mono (from their stronger channel: a singer's patch may hold its two
// channels out of phase, which cancel summed to mono) and its instrumental narrowed as far as
// its mono sum needs; given the sung notes, each singer's turns are levelled against the band.
MasteredPair MasterPair(Samples instrumental, Samples voices, const KeptSpan& span, int sampleRate,
                        const std::vector<SungNote>& sung = {});

// Narrows a track's stereo image (scales L-R) just enough that its mono sum loses at most
// `limitDb` against the stereo track.
void NarrowForMono(Samples& samples, double limitDb);

// 16-bit PCM WAV bytes of interleaved stereo samples times `gain`, padded with silence to
// `frames` frames.
std::string WavBytes(const Samples& samples, double gain, std::size_t frames, int sampleRate);

// Read two raw float renders and the MIDI file that says what of them to keep (see
// ReadMidiSpan). A song is written as its two tracks, equally long; a loop as their sum.
// Throw on I/O failure.
void MasterSong(const std::string& instrumentalRaw, const std::string& voicesRaw, const std::string& midi,
                const std::string& instrumentalWav, const std::string& voicesWav, int sampleRate);
void MasterLoop(const std::string& instrumentalRaw, const std::string& voicesRaw, const std::string& midi,
                const std::string& outWav, int sampleRate);

}  // namespace Beatclash::Content
