/*
 * Turns two raw float renders into levelled 16-bit WAV data. A MIDI file decides which frames are
 * kept and whether they form a loop, and for songs it also supplies the sung notes. MasterPair
 * does the central work on both tracks at full render length: it filters, balances the voices,
 * cuts to the kept span, then finds one gain and one limiter curve for the mix. Both tracks get
 * that same curve, so adding them later gives the mix that was measured. Samples are interleaved,
 * so frame f sits at indices 2f and 2f + 1 throughout.
 */
#include "Mastering.h"

#include "MidiFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <numbers>
#include <stdexcept>

namespace Beatclash::Content {
namespace {

// Opening at the end makes tellg return the file size. Trailing bytes that do not fill a float are
// dropped by the division, and the values are taken in the machine's own byte order. An empty file
// gives an empty track.
Samples ReadRawFloats(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) throw std::runtime_error("cannot read " + path);
    auto size = static_cast<std::size_t>(file.tellg());
    Samples samples(size / sizeof(float));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    if (!file) throw std::runtime_error("cannot read " + path);
    samples.resize(samples.size() - samples.size() % 2);  // whole stereo frames
    return samples;
}

// Writes the lowest byte first whatever the machine's byte order: 0x1234 in two bytes becomes 34
// 12.
void PutLittle(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// One level over both channels together, hence the division by 2 * frames. The caller must keep
// first + frames within the track, as nothing is checked here.
double RmsOfFrames(const Samples& samples, std::size_t first, std::size_t frames) {
    double sumSquares = 0;
    for (std::size_t i = 2 * first; i < 2 * (first + frames); ++i)
        sumSquares += static_cast<double>(samples[i]) * samples[i];
    return frames == 0 ? 0.0 : std::sqrt(sumSquares / static_cast<double>(2 * frames));
}

// The times stay in seconds of the whole render, which is why the singers' gains have to be
// applied before the lead-in is cut off.
std::vector<SungNote> SungNotesOf(const std::string& midiPath) {
    std::vector<SungNote> sung;
    for (const MidiNote& note : ReadMidiNotes(ReadFileBytes(midiPath)))
        sung.push_back({note.start, note.end, note.channel});
    return sung;
}

// The voices as one channel, the stronger of the two, on both sides.
void MakeMono(Samples& samples) {
    double left = 0, right = 0;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        left += static_cast<double>(samples[i]) * samples[i];
        right += static_cast<double>(samples[i + 1]) * samples[i + 1];
    }
    // On a tie the left channel wins. With from = 1 the line below copies index i + 1 to i, with
    // from = 0 the other way round.
    const std::size_t from = left >= right ? 0 : 1;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) samples[i + 1 - from] = samples[i + from];
}

// A gain per frame for the voices: each singer's own from the first note of its turn on, moved
// over the 40 ms before that note, and never before the other singer's last note has ended.
std::vector<float> SingerGains(const Samples& voices, const Samples& instrumental, const std::vector<SungNote>& sung,
                               std::size_t frames, int sampleRate) {
    std::vector<float> gains(frames, 1.0f);
    // Clamped to 0..frames, so a note that reaches beyond the render cannot index outside the
    // tracks. Both tracks must already hold 2 * frames samples.
    auto frameOf = [&](double seconds) {
        return std::min(frames, static_cast<std::size_t>(std::max(0.0, seconds * sampleRate)));
    };
    std::map<int, std::pair<double, double>> energy;  // singer -> (voices, band) sums of squares
    for (const SungNote& note : sung) {
        auto& [v, b] = energy[note.singer];
        for (std::size_t i = 2 * frameOf(note.start); i < 2 * frameOf(note.end); ++i) {
            v += static_cast<double>(voices[i]) * voices[i];
            b += static_cast<double>(instrumental[i]) * instrumental[i];
        }
    }
    std::map<int, double> gain;
    const double want = std::pow(10.0, SUNG_OVER_BAND_DB / 20);
    for (const auto& [singer, sums] : energy) {
        // The sums cover the same frames, so the root of their ratio is the ratio of RMS levels. A
        // band at 0.2 and a singer at 0.1 give 0.891 * 2 = 1.78. If either is silent under the
        // notes the singer keeps a gain of 1, which also avoids a division by zero.
        gain[singer] = sums.first > 0 && sums.second > 0 ? want * std::sqrt(sums.second / sums.first) : 1.0;
    }
    if (gain.empty()) return gains;
    // Turns: runs of notes of one singer.
    const std::size_t ramp = static_cast<std::size_t>(0.04 * sampleRate);
    // Frames before the first note get the first singer's gain, since filling starts at frame 0
    // with this level.
    int current = sung.front().singer;
    double level = gain[current];
    std::size_t at = 0, sungUntil = 0;  // the end of the current singer's notes so far
    for (const SungNote& note : sung) {
        if (note.singer == current) {
            sungUntil = std::max(sungUntil, frameOf(note.end));
            continue;
        }
        const std::size_t start = frameOf(note.start);
        // The ramp starts at the latest of the frames already filled, the end of the current
        // singer's notes and 40 ms before the new note. If the notes leave no gap, this equals
        // start and the gain steps at once. The comparison with ramp keeps the unsigned
        // subtraction from wrapping near the start of the render.
        const std::size_t rampFrom = std::min(start, std::max({at, sungUntil, start > ramp ? start - ramp : 0}));
        for (; at < rampFrom; ++at) gains[at] = static_cast<float>(level);
        const double next = gain[note.singer];
        for (; at < start; ++at) {
            // Neither end value is repeated: a ramp of three frames uses 1/4, 2/4 and 3/4, and the
            // frame at start then has the full new level.
            const double t = static_cast<double>(at - rampFrom + 1) / static_cast<double>(start - rampFrom + 1);
            gains[at] = static_cast<float>(level + (next - level) * t);
        }
        current = note.singer;
        level = next;
        sungUntil = frameOf(note.end);
    }
    for (; at < frames; ++at) gains[at] = static_cast<float>(level);
    return gains;
}

// Whether this is a loop follows from the MIDI alone: any kept span that begins after frame 0
// counts as one. Both ends are rounded separately and then subtracted as unsigned values, so the
// end must not lie before the start.
KeptSpan SpanOf(const std::string& midiPath, int sampleRate) {
    const MidiSpan span = ReadMidiSpan(ReadFileBytes(midiPath));
    KeptSpan kept;
    kept.firstFrame = static_cast<std::size_t>(std::lround(span.keepFrom * sampleRate));
    kept.frames = static_cast<std::size_t>(std::lround(span.end * sampleRate)) - kept.firstFrame;
    kept.loop = kept.firstFrame > 0;
    return kept;
}

}  // namespace

void NarrowForMono(Samples& samples, double limitDb) {
    double mid = 0, side = 0;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        const double m = (samples[i] + samples[i + 1]) / 2.0, d = (samples[i] - samples[i + 1]) / 2.0;
        mid += m * m;
        side += d * d;
    }
    // Summed to mono only the middle is left: the loss is (mid + side) / mid.
    const double allowed = mid * (std::pow(10.0, limitDb / 10) - 1);
    if (side <= allowed || side <= 0) return;
    const double keep = std::sqrt(allowed / side);
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        const double m = (samples[i] + samples[i + 1]) / 2.0, d = (samples[i] - samples[i + 1]) / 2.0 * keep;
        samples[i] = static_cast<float>(m + d);
        samples[i + 1] = static_cast<float>(m - d);
    }
}

void HighPass(Samples& samples, int sampleRate) {
    // Bilinear-transform biquad with the Butterworth Q.
    const double w = 2 * std::numbers::pi * HIGH_PASS_HZ / sampleRate;
    const double q = 1 / std::numbers::sqrt2;
    const double alpha = std::sin(w) / (2 * q);
    const double cosw = std::cos(w);
    const double a0 = 1 + alpha;
    // The three b coefficients add up to zero, so a constant input gives no output once the filter
    // has settled; that is what removes DC.
    const double b0 = (1 + cosw) / 2 / a0, b1 = -(1 + cosw) / a0, b2 = b0;
    const double a1 = -2 * cosw / a0, a2 = (1 - alpha) / a0;
    for (int channel = 0; channel < 2; ++channel) {
        // Each channel has its own memory, starting from silence. The history is kept in double,
        // so the rounding to float on output does not feed back into the filter.
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (std::size_t i = channel; i < samples.size(); i += 2) {
            const double x = samples[i];
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = x, y2 = y1, y1 = y;
            samples[i] = static_cast<float>(y);
        }
    }
}

std::vector<float> LimiterGains(const std::vector<float>& peaks, double ceiling, int sampleRate, bool circular) {
    const std::size_t count = peaks.size();
    // Worked on the reduction (1 - gain): each frame's own need, then spread back over the
    // attack (so the gain is already down when the peak comes) and on over the release.
    std::vector<float> reduction(count);
    for (std::size_t f = 0; f < count; ++f) {
        // The share to take away: a peak of 1.5 under a ceiling of 0.75 needs 0.5. Peaks must be
        // absolute values, as a negative one would count as quiet.
        reduction[f] = peaks[f] > ceiling ? static_cast<float>(1.0 - ceiling / peaks[f]) : 0.0f;
    }
    if (count == 0) return reduction;
    // Decay per frame, falling to 37% after 3 ms for the attack and 80 ms for the release. A
    // reduction of 0.5 at a peak is thus still 0.18 three milliseconds before it.
    const double attack = std::exp(-1.0 / (0.003 * sampleRate));
    const double release = std::exp(-1.0 / (0.080 * sampleRate));
    const int laps = circular ? 2 : 1;  // the second lap carries the state round the seam
    double held = 0;
    for (int lap = 0; lap < laps; ++lap) {
        // Running backwards spreads each reduction to earlier frames. Taking the maximum means
        // that no frame ends up with less reduction than it needs itself, and the same holds for
        // the forward pass.
        for (std::size_t k = count; k-- > 0;) {
            held = std::max<double>(reduction[k], held * attack);
            reduction[k] = static_cast<float>(held);
        }
    }
    // The forward pass starts afresh, but works on the reductions the backward pass has already
    // widened.
    held = 0;
    for (int lap = 0; lap < laps; ++lap) {
        for (std::size_t k = 0; k < count; ++k) {
            held = std::max<double>(reduction[k], held * release);
            reduction[k] = static_cast<float>(held);
        }
    }
    for (float& value : reduction) value = 1.0f - value;
    return reduction;
}

MasteredPair MasterPair(Samples instrumental, Samples voices, const KeptSpan& span, int sampleRate,
                        const std::vector<SungNote>& sung) {
    // Both tracks are brought to one length before anything else, because the later steps use the
    // same index for both.
    const std::size_t total = span.firstFrame + span.frames;
    instrumental.resize(2 * total, 0.0f);
    voices.resize(2 * total, 0.0f);
    // Filtered over the whole render, so a loop's kept cycle starts with a settled filter.
    HighPass(instrumental, sampleRate);
    HighPass(voices, sampleRate);
    // This comes after the filter, so rumble does not influence which voice channel is chosen or
    // how much side energy is measured, and before the levels, which both steps can change.
    if (!span.loop) {
        // A song's stems are played on one speaker as often as on two.
        MakeMono(voices);
        NarrowForMono(instrumental, MONO_LOSS_LIMIT_DB);
    }
    if (!sung.empty()) {
        const std::vector<float> gains = SingerGains(voices, instrumental, sung, total, sampleRate);
        for (std::size_t i = 0; i < voices.size(); ++i) voices[i] *= gains[i / 2];
    }

    double voicesGain = 1;
    const double instrumentalRms = RmsOfFrames(instrumental, span.firstFrame, span.frames);
    const double voicesRms = RmsOfFrames(voices, span.firstFrame, span.frames);
    // Used only without sung notes, since the singers' gains have already set the balance
    // otherwise. A ratio of 0.28 gives 0.56 / 0.28 = 2, one of 2.24 gives 0.5, and a ratio between
    // the limits leaves the voices alone.
    if (instrumentalRms > 0 && voicesRms > 0 && sung.empty()) {
        const double ratio = voicesRms / instrumentalRms;
        if (ratio > VOICES_MAX_RATIO) voicesGain = VOICES_MAX_RATIO / ratio;
        if (ratio < VOICES_MIN_RATIO) voicesGain = VOICES_MIN_RATIO / ratio;
    }

    MasteredPair out;
    out.instrumental.assign(instrumental.begin() + 2 * span.firstFrame, instrumental.end());
    out.voices.assign(voices.begin() + 2 * span.firstFrame, voices.end());
    instrumental = {};
    voices = {};
    for (float& sample : out.voices) sample = static_cast<float>(sample * voicesGain);

    // The loudest of either track and their sum, frame by frame.
    std::vector<float> peaks(span.frames);
    Samples mix(out.instrumental.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        mix[i] = out.instrumental[i] + out.voices[i];
        // The sum alone is not enough: 0.9 against -0.8 adds up to only 0.1, yet the first track
        // still has a peak of 0.9 to hold down.
        const float loudest = std::max({std::abs(mix[i]), std::abs(out.instrumental[i]), std::abs(out.voices[i])});
        peaks[i / 2] = std::max(peaks[i / 2], loudest);
    }
    const double mixRms = RmsOfFrames(mix, 0, span.frames);
    // A silent mix has no level to scale from, so it is returned without gain, limiter or fade.
    if (mixRms <= 0) return out;

    // The gain for the target loudness, found again after the limiter has taken its share.
    double gain = TARGET_RMS / mixRms;
    std::vector<float> limiter;
    std::vector<float> scaled(span.frames);
    for (int round = 0; round < 8; ++round) {
        // Scaled from the original peaks each round, because a higher gain makes the limiter take
        // more and the reduction has to be worked out anew.
        for (std::size_t f = 0; f < span.frames; ++f) scaled[f] = static_cast<float>(peaks[f] * gain);
        limiter = LimiterGains(scaled, LIMIT_CEILING, sampleRate, span.loop);
        double sumSquares = 0;
        for (std::size_t i = 0; i < mix.size(); ++i) {
            const double sample = mix[i] * gain * limiter[i / 2];
            sumSquares += sample * sample;
        }
        const double rms = std::sqrt(sumSquares / static_cast<double>(mix.size()));
        // Close enough within about half a percent, or 0.04 dB. Otherwise the gain is corrected by
        // what is missing: a result of 0.150 raises it by 0.158 / 0.150 = 1.053. The end fade is
        // not part of this measurement.
        if (std::abs(std::log(rms / TARGET_RMS)) < 0.005) break;
        gain *= TARGET_RMS / rms;
    }

    const std::size_t fade =
        span.loop ? 0 : std::min(span.frames, static_cast<std::size_t>(END_FADE_SECONDS * sampleRate));
    for (std::size_t f = 0; f < span.frames; ++f) {
        double g = gain * limiter[f];
        // Adding fade to f, rather than subtracting it from the frame count, suits the unsigned
        // types. With a fade of four frames t is 1/4 to 1 and the factors are 0.85, 0.5, 0.15 and
        // 0.
        if (f + fade >= span.frames && fade > 0) {
            // A raised-cosine fade to silence on the last frame.
            const double t = static_cast<double>(f + fade - span.frames + 1) / fade;
            g *= 0.5 * (1 + std::cos(std::numbers::pi * t));
        }
        // One factor for both channels and both tracks, so neither the stereo image nor the
        // balance of voices and band moves when the limiter works.
        for (int c = 0; c < 2; ++c) {
            out.instrumental[2 * f + c] = static_cast<float>(out.instrumental[2 * f + c] * g);
            out.voices[2 * f + c] = static_cast<float>(out.voices[2 * f + c] * g);
        }
    }
    return out;
}

std::string WavBytes(const Samples& samples, double gain, std::size_t frames, int sampleRate) {
    // The WAV size fields have 32 bits, so the data must stay below 4 GiB. Each frame takes 4
    // bytes, two channels of two bytes, which is also the factor in the byte rate below.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * 2 * sizeof(std::int16_t));
    std::string out = "RIFF";
    // The RIFF size counts everything after this field: 36 further header bytes and the samples.
    PutLittle(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);  // PCM
    PutLittle(out, 2, 2);  // stereo
    PutLittle(out, static_cast<std::uint32_t>(sampleRate), 4);
    PutLittle(out, static_cast<std::uint32_t>(sampleRate * 4), 4);
    PutLittle(out, 4, 2);
    PutLittle(out, 16, 2);
    out += "data";
    PutLittle(out, dataBytes, 4);
    out.reserve(out.size() + dataBytes);
    for (std::size_t i = 0; i < frames * 2; ++i) {
        double value = i < samples.size() ? samples[i] * gain : 0.0;
        // Clamping comes before the scaling, so an overshoot stays at full scale instead of
        // wrapping to the opposite sign. The range is symmetric, -32767 to 32767, and 0.5 becomes
        // 16384.
        long pcm = std::lround(std::clamp(value, -1.0, 1.0) * 32767.0);
        PutLittle(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(pcm)), 2);
    }
    return out;
}

// Both tracks are read and mastered before the first write, so a failed read leaves the outputs
// untouched. A MIDI file without notes falls back to balancing by whole-track levels.
void MasterSong(const std::string& instrumentalRaw, const std::string& voicesRaw, const std::string& midi,
                const std::string& instrumentalWav, const std::string& voicesWav, int sampleRate) {
    const KeptSpan span = SpanOf(midi, sampleRate);
    MasteredPair pair =
        MasterPair(ReadRawFloats(instrumentalRaw), ReadRawFloats(voicesRaw), span, sampleRate, SungNotesOf(midi));
    WriteFileIfChanged(instrumentalWav, WavBytes(pair.instrumental, 1.0, span.frames, sampleRate));
    WriteFileIfChanged(voicesWav, WavBytes(pair.voices, 1.0, span.frames, sampleRate));
}

void MasterLoop(const std::string& instrumentalRaw, const std::string& voicesRaw, const std::string& midi,
                const std::string& outWav, int sampleRate) {
    const KeptSpan span = SpanOf(midi, sampleRate);
    // No sung notes are passed, so the voices are balanced by their level over the kept span and
    // not singer by singer.
    MasteredPair pair = MasterPair(ReadRawFloats(instrumentalRaw), ReadRawFloats(voicesRaw), span, sampleRate);
    // The sum can be taken after mastering because the limiter has already measured the peaks of
    // the two tracks together.
    for (std::size_t i = 0; i < pair.instrumental.size(); ++i) pair.instrumental[i] += pair.voices[i];
    WriteFileIfChanged(outWav, WavBytes(pair.instrumental, 1.0, span.frames, sampleRate));
}

}  // namespace Beatclash::Content
