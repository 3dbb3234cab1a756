#include "Mastering.h"

#include "MidiFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace Beatclash::Content {
namespace {

std::vector<float> ReadRawFloats(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) throw std::runtime_error("cannot read " + path);
    auto size = static_cast<std::size_t>(file.tellg());
    std::vector<float> samples(size / sizeof(float));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    if (!file) throw std::runtime_error("cannot read " + path);
    samples.resize(samples.size() - samples.size() % 2);  // whole stereo frames
    return samples;
}

void PutLittle(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

namespace {

double Rms(const std::vector<float>& samples) {
    double sumSquares = 0;
    for (float sample : samples) sumSquares += static_cast<double>(sample) * sample;
    return samples.empty() ? 0.0 : std::sqrt(sumSquares / static_cast<double>(samples.size()));
}

}  // namespace

MasteringGains ChooseGains(const std::vector<float>& instrumental, const std::vector<float>& voices) {
    MasteringGains gains;
    const double instrumentalRms = Rms(instrumental), voicesRms = Rms(voices);
    if (instrumentalRms > 0 && voicesRms > 0) {
        double ratio = voicesRms / instrumentalRms;
        if (ratio > VOICES_MAX_RATIO) gains.voices = VOICES_MAX_RATIO / ratio;
        if (ratio < VOICES_MIN_RATIO) gains.voices = VOICES_MIN_RATIO / ratio;
    }
    const std::size_t count = std::max(instrumental.size(), voices.size());
    double sumSquares = 0, peak = 0;
    for (std::size_t i = 0; i < count; ++i) {
        double sample = (i < instrumental.size() ? instrumental[i] : 0.0) +
                        (i < voices.size() ? voices[i] * gains.voices : 0.0);
        sumSquares += sample * sample;
        peak = std::max(peak, std::abs(sample));
    }
    if (count == 0 || peak == 0) return gains;
    double shared = std::min(TARGET_RMS / std::sqrt(sumSquares / static_cast<double>(count)), PEAK_LIMIT / peak);
    gains.instrumental *= shared;
    gains.voices *= shared;
    return gains;
}

std::string WavBytes(const std::vector<float>& samples, double gain, std::size_t frames, int sampleRate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * 2 * sizeof(std::int16_t));
    std::string out = "RIFF";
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
        long pcm = std::lround(std::clamp(value, -1.0, 1.0) * 32767.0);
        PutLittle(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(pcm)), 2);
    }
    return out;
}

void MasterSong(const std::string& instrumentalRaw, const std::string& voicesRaw,
                const std::string& instrumentalWav, const std::string& voicesWav, int sampleRate) {
    std::vector<float> instrumental = ReadRawFloats(instrumentalRaw);
    std::vector<float> voices = ReadRawFloats(voicesRaw);
    const MasteringGains gains = ChooseGains(instrumental, voices);
    const std::size_t frames = std::max(instrumental.size(), voices.size()) / 2;
    WriteFileIfChanged(instrumentalWav, WavBytes(instrumental, gains.instrumental, frames, sampleRate));
    WriteFileIfChanged(voicesWav, WavBytes(voices, gains.voices, frames, sampleRate));
}

}  // namespace Beatclash::Content
