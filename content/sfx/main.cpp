// beatclash-sfx: the build's small audio tool.
//
//   beatclash-sfx sounds OUT_DIR     synthesises the interface sounds (clicks, pop-up, wheel,
//                                    coins, totals, countdown, rating, skin gift) and the
//                                    battle's (start count-in, misses, death) as 16-bit
//                                    mono WAV files at 48 kHz in OUT_DIR
//
// Every sound is built from a few sine partials, pitch sweeps and filtered noise under short
// envelopes; the output is the same bytes on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int RATE = 48000;
constexpr double TAU = 2.0 * std::numbers::pi;

using Samples = std::vector<double>;

int Frames(double seconds) { return static_cast<int>(std::lround(seconds * RATE)); }

// Adds `source(t)` (t in seconds from `start`) into `out` for `length` seconds.
void Mix(Samples& out, double start, double length, const std::function<double(double)>& source) {
    const int first = Frames(start);
    const int count = Frames(length);
    if (static_cast<int>(out.size()) < first + count) out.resize(first + count, 0.0);
    for (int i = 0; i < count; ++i) out[first + i] += source(static_cast<double>(i) / RATE);
}

// A percussive envelope: a short linear attack, then an exponential decay with time
// constant `decay` seconds, faded to silence over the last 5 ms of `length`.
double Envelope(double t, double attack, double decay, double length) {
    const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    const double fall = std::exp(-std::max(0.0, t - attack) / decay);
    const double tail = std::clamp((length - t) / 0.005, 0.0, 1.0);
    return rise * fall * tail;
}

// A bell-like tone: a fundamental with slightly inharmonic upper partials that die faster.
std::function<double(double)> Bell(double frequency, double decay, double length, double gain = 1.0) {
    return [=](double t) {
        const double e = Envelope(t, 0.002, decay, length);
        const double body = std::sin(TAU * frequency * t) +
                            0.45 * std::sin(TAU * frequency * 2.76 * t) * std::exp(-t / (decay * 0.35)) +
                            0.25 * std::sin(TAU * frequency * 5.40 * t) * std::exp(-t / (decay * 0.2));
        return gain * e * body;
    };
}

// A sine gliding exponentially from `from` to `to` Hz over `length` seconds.
std::function<double(double)> Glide(double from, double to, double length, double attack, double decay,
                                    double gain = 1.0) {
    return [=](double t) {
        const double k = std::log(to / from) / length;
        // The phase is the integral of the frequency, so the glide has no clicks.
        const double phase = std::abs(k) < 1e-9 ? from * t : from * (std::exp(k * t) - 1.0) / k;
        const double s = std::sin(TAU * phase);
        return gain * Envelope(t, attack, decay, length) * (s + 0.2 * std::sin(2.0 * TAU * phase));
    };
}

// A soft square-ish tone: odd harmonics with falling weights (no harsh aliasing).
std::function<double(double)> Beep(double frequency, double length, double gain = 1.0) {
    return [=](double t) {
        double s = 0;
        for (int h = 1; h <= 7; h += 2) s += std::sin(TAU * frequency * h * t) / (h * h * 0.6 + 0.4);
        const double e = std::clamp(t / 0.004, 0.0, 1.0) * std::clamp((length - t) / 0.03, 0.0, 1.0);
        return gain * e * s;
    };
}

// Noise from a fixed generator through a one-pole low-pass, under a fast decay: the body
// of a click or a ratchet tick.
std::function<double(double)> NoiseBurst(std::uint32_t seed, double cutoff, double decay, double length, double gain) {
    auto state = std::make_shared<std::uint32_t>(seed);
    auto filtered = std::make_shared<double>(0.0);
    const double a = 1.0 - std::exp(-TAU * cutoff / RATE);
    return [=](double t) {
        *state = *state * 1664525u + 1013904223u;
        const double white = static_cast<double>(*state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        *filtered += a * (white - *filtered);
        return gain * Envelope(t, 0.0005, decay, length) * *filtered;
    };
}

// Scales the sound so its peak sits at `peak` of full scale.
void Normalise(Samples& samples, double peak) {
    double highest = 0;
    for (double s : samples) highest = std::max(highest, std::abs(s));
    if (highest <= 0) return;
    for (double& s : samples) s *= peak / highest;
}

void WriteLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// 16-bit PCM: samples in -1..1, interleaved when there are several channels.
struct Pcm {
    int rate = RATE;
    int channels = 1;
    Samples samples;
};

bool WriteWav(const std::filesystem::path& file, const Pcm& pcm) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    const std::uint32_t channels = static_cast<std::uint32_t>(pcm.channels);
    out.write("RIFF", 4);
    WriteLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    WriteLittleEndian(out, 16, 4);  // format chunk size
    WriteLittleEndian(out, 1, 2);   // PCM
    WriteLittleEndian(out, channels, 2);
    WriteLittleEndian(out, static_cast<std::uint32_t>(pcm.rate), 4);
    WriteLittleEndian(out, static_cast<std::uint32_t>(pcm.rate) * channels * 2, 4);  // bytes a second
    WriteLittleEndian(out, channels * 2, 2);                                         // bytes a frame
    WriteLittleEndian(out, 16, 2);                                                   // bits a sample
    out.write("data", 4);
    WriteLittleEndian(out, dataBytes, 4);
    for (double s : pcm.samples) {
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0));
        WriteLittleEndian(out, static_cast<std::uint16_t>(value), 2);
    }
    return static_cast<bool>(out);
}

// ---- The sounds ----

// A short wooden tap with a bright tick on top.
Samples ClickButton() {
    Samples s;
    Mix(s, 0, 0.06, NoiseBurst(11, 3500, 0.006, 0.06, 0.6));
    Mix(s, 0, 0.06, Glide(1500, 1100, 0.06, 0.001, 0.012));
    return s;
}

// Two rising blips: the sound of going on into play.
Samples ClickPlayFree() {
    Samples s;
    Mix(s, 0.00, 0.09, Glide(660, 720, 0.09, 0.002, 0.035));
    Mix(s, 0.07, 0.16, Glide(990, 1080, 0.16, 0.002, 0.06));
    Mix(s, 0.00, 0.03, NoiseBurst(23, 4000, 0.004, 0.03, 0.3));
    return s;
}

// A falling blip: backing out.
Samples ClickExit() {
    Samples s;
    Mix(s, 0, 0.12, Glide(900, 480, 0.12, 0.002, 0.05));
    Mix(s, 0, 0.03, NoiseBurst(37, 2500, 0.004, 0.03, 0.25));
    return s;
}

// An upward swoop ending in a soft pop, as a panel opens.
Samples ShowPopup() {
    Samples s;
    Mix(s, 0.00, 0.16, Glide(320, 960, 0.16, 0.03, 0.12, 0.8));
    Mix(s, 0.13, 0.12, Bell(1320, 0.05, 0.12, 0.5));
    return s;
}

// The wheel's pawl clicking past its pegs, slowing down as the wheel does.
Samples RotateLuckyWheel() {
    Samples s;
    double t = 0;
    double gap = 0.045;
    for (int tick = 0; tick < 18 && t < 1.4; ++tick) {
        Mix(s, t, 0.04, NoiseBurst(100 + tick, 5000, 0.004, 0.04, 0.7));
        Mix(s, t, 0.04, Bell(2200 - tick * 25, 0.008, 0.04, 0.35));
        t += gap;
        gap *= 1.12;
    }
    return s;
}

// A coin landing: two quick bright bell strikes, the second ringing on.
Samples AddCoin() {
    Samples s;
    Mix(s, 0.00, 0.10, Bell(1319, 0.04, 0.10, 0.7));  // E6
    Mix(s, 0.06, 0.45, Bell(1976, 0.14, 0.45));       // B6
    return s;
}

// One tick of a total counting up.
Samples Total() {
    Samples s;
    Mix(s, 0, 0.07, Bell(2093, 0.02, 0.07));  // C7
    return s;
}

// A countdown beep before play resumes.
Samples CountDown() {
    Samples s;
    Mix(s, 0, 0.18, Beep(880, 0.18));
    return s;
}

// A hit rating: a bright two-note chime.
Samples Rating() {
    Samples s;
    Mix(s, 0.00, 0.30, Bell(1047, 0.10, 0.30, 0.7));  // C6
    Mix(s, 0.05, 0.30, Bell(1568, 0.10, 0.30, 0.6));  // G6
    return s;
}

// A new skin: a rising major arpeggio that rings out with a shimmer.
Samples GiftSkin() {
    Samples s;
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        const double length = i == 3 ? 0.9 : 0.35;
        Mix(s, i * 0.09, length, Bell(notes[i], i == 3 ? 0.35 : 0.12, length, 0.8));
    }
    for (int i = 0; i < 6; ++i) Mix(s, 0.36 + i * 0.06, 0.2, Bell(2637 + i * 110, 0.05, 0.2, 0.25));
    return s;
}

// ---- The battle's sounds ----

// A plucked string: harmonics with a softer top that die faster than the fundamental, so the
// tone darkens as it fades.
std::function<double(double)> Pluck(double frequency, double decay, double length, double gain = 1.0) {
    return [=](double t) {
        double s = 0;
        for (int h = 1; h <= 6; ++h)
            s += std::sin(TAU * frequency * h * t) * std::exp(-t * (h - 1) * 0.9 / decay) / (h * h);
        return gain * Envelope(t, 0.003, decay, length) * s;
    };
}

// Noise through a one-pole low-pass whose cutoff falls exponentially from `from` to `to` Hz,
// swelling in over `attack` and fading over the rest: a whoosh that sinks.
std::function<double(double)> FallingWhoosh(std::uint32_t seed, double from, double to, double attack, double length,
                                            double gain) {
    auto state = std::make_shared<std::uint32_t>(seed);
    auto filtered = std::make_shared<double>(0.0);
    return [=](double t) {
        *state = *state * 1664525u + 1013904223u;
        const double white = static_cast<double>(*state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        const double cutoff = from * std::pow(to / from, std::clamp(t / length, 0.0, 1.0));
        *filtered += (1.0 - std::exp(-TAU * cutoff / RATE)) * (white - *filtered);
        const double swell = std::min(1.0, t / attack);
        const double fade = std::clamp((length - t) / (length - attack), 0.0, 1.0);
        return gain * swell * fade * fade * *filtered;
    };
}

// The count-in before a song: three rising chimes a beat apart, the last ringing on over a
// soft low octave.
Samples BattleStart() {
    Samples s;
    const double notes[] = {783.99, 987.77, 1174.66};  // G5 B5 D6
    for (int i = 0; i < 3; ++i) {
        const double length = i == 2 ? 0.95 : 0.38;
        Mix(s, i * 0.38, length, Bell(notes[i], i == 2 ? 0.3 : 0.12, length, i == 2 ? 0.9 : 0.7));
    }
    Mix(s, 0.76, 0.95, Bell(392.0, 0.32, 0.95, 0.45));  // G4 under the last chime
    Mix(s, 0.76, 0.04, NoiseBurst(301, 3000, 0.006, 0.04, 0.25));
    return s;
}

// Missing a note: three dull, unlike thuds for the battle to pick from at random.
// A muffled wooden bonk that sags in pitch.
Samples MissNote1() {
    Samples s;
    Mix(s, 0, 0.26, Glide(240, 150, 0.26, 0.002, 0.07));
    Mix(s, 0, 0.05, NoiseBurst(401, 700, 0.012, 0.05, 0.6));
    return s;
}

// Two plucks a little out of tune with each other, beating sourly.
Samples MissNote2() {
    Samples s;
    Mix(s, 0, 0.3, Pluck(174.6, 0.09, 0.3));  // F3
    Mix(s, 0, 0.3, Pluck(185.0 * 0.985, 0.09, 0.3, 0.8));
    Mix(s, 0, 0.03, NoiseBurst(409, 900, 0.006, 0.03, 0.3));
    return s;
}

// A flat, low plunk that falls a little and dies fast.
Samples MissNote3() {
    Samples s;
    Mix(s, 0, 0.22, Glide(150, 105, 0.22, 0.001, 0.05));
    Mix(s, 0, 0.22, Pluck(311.1 * 0.97, 0.05, 0.22, 0.5));  // a flat Eb4 on top
    Mix(s, 0, 0.04, NoiseBurst(419, 500, 0.01, 0.04, 0.5));
    return s;
}

// Losing: a whoosh sinking away with a heavy thud under it.
Samples DeadNoise() {
    Samples s;
    Mix(s, 0, 1.0, FallingWhoosh(503, 5000, 250, 0.08, 1.0, 1.0));
    Mix(s, 0, 1.0, Glide(420, 90, 1.0, 0.04, 0.45, 0.45));
    Mix(s, 0.55, 0.45, Glide(110, 42, 0.45, 0.003, 0.16, 1.2));
    Mix(s, 0.55, 0.08, NoiseBurst(509, 400, 0.03, 0.08, 1.0));
    return s;
}

// Trying again after a loss: one low chord struck and left to ring.
Samples DeadConfirm() {
    Samples s;
    const double chord[] = {98.0, 146.83, 196.0, 246.94, 293.66};  // G2 D3 G3 B3 D4
    for (int i = 0; i < 5; ++i)
        Mix(s, i * 0.012, 1.5 - i * 0.012, Pluck(chord[i], 0.5, 1.5 - i * 0.012, 1.0 - i * 0.12));
    Mix(s, 0, 1.5, Bell(392.0, 0.35, 1.5, 0.25));  // G4 shine
    Mix(s, 0, 0.3, Glide(80, 50, 0.3, 0.002, 0.09, 0.6));
    return s;
}

struct Sound {
    const char* file;
    Samples (*make)();
    double peak;  // of full scale: steady tones sit lower than short strikes so they match in loudness
};

const Sound SOUNDS[] = {
    {"ClickButton.wav", ClickButton, 0.8},
    {"ClickPlayFree.wav", ClickPlayFree, 0.7},
    {"ClickExit.wav", ClickExit, 0.7},
    {"ShowPopup.wav", ShowPopup, 0.7},
    {"RotateLuckyWheel.wav", RotateLuckyWheel, 0.8},
    {"AddCoin.wav", AddCoin, 0.8},
    {"Total.wav", Total, 0.7},
    {"CountDown.wav", CountDown, 0.45},
    {"Rating.wav", Rating, 0.8},
    {"GiftSkin.wav", GiftSkin, 0.8},
    {"BattleStart.wav", BattleStart, 0.75},
    {"MissNote1.wav", MissNote1, 0.7},
    {"MissNote2.wav", MissNote2, 0.7},
    {"MissNote3.wav", MissNote3, 0.7},
    {"DeadNoise.wav", DeadNoise, 0.75},
    {"DeadConfirm.wav", DeadConfirm, 0.75},
};

// Writes `pcm` beside `file` and renames it, so an interrupted build leaves no half file.
bool WriteWavAtomically(const std::filesystem::path& file, const Pcm& pcm) {
    std::filesystem::path partial = file;
    partial += ".partial";
    std::error_code error;
    if (WriteWav(partial, pcm)) std::filesystem::rename(partial, file, error);
    if (error || !std::filesystem::exists(file)) {
        std::cerr << "beatclash-sfx: cannot write " << file << "\n";
        return false;
    }
    return true;
}

int MakeSounds(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    for (const Sound& sound : SOUNDS) {
        Pcm pcm;
        pcm.samples = sound.make();
        Normalise(pcm.samples, sound.peak);
        if (!WriteWavAtomically(dir / sound.file, pcm)) return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "sounds" && argc == 3) return MakeSounds(argv[2]);
    std::cerr << "usage: beatclash-sfx sounds OUT_DIR\n";
    return 2;
}
