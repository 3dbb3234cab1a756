// A sound held in memory, decoded once from OGG Vorbis or WAV into the mixer's own format:
// 32-bit float, two interleaved channels, 48 000 frames a second. Mono sources play on both
// channels; other rates are resampled when the clip is decoded, never while mixing.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Beatclash::Platform {

class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 48000;
    static constexpr int CHANNELS = 2;

    // Decodes OGG Vorbis or WAV (told apart by their first bytes); nothing (logged, naming
    // `name`) for data that is neither or does not decode.
    static std::shared_ptr<const AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name);
    // A clip from interleaved stereo samples already at 48 kHz (generated sounds, tests).
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<float> interleavedStereo);

    const std::string& Name() const { return name_; }
    // Frames (one sample per channel) at 48 kHz.
    std::int64_t Frames() const { return static_cast<std::int64_t>(samples_.size() / CHANNELS); }
    // Seconds: Frames() / 48 000, so a source that has played every frame reports this time.
    double Length() const { return static_cast<double>(Frames()) / SAMPLE_RATE; }
    const float* Samples() const { return samples_.data(); }
    // The rate and channel count of the decoded file, before conversion.
    int SourceRate() const { return sourceRate_; }
    int SourceChannels() const { return sourceChannels_; }

    AudioClip(std::string name, std::vector<float> samples, int sourceRate, int sourceChannels)
        : name_(std::move(name)), samples_(std::move(samples)), sourceRate_(sourceRate), sourceChannels_(sourceChannels) {}

private:
    std::string name_;
    std::vector<float> samples_;
    int sourceRate_;
    int sourceChannels_;
};

}  // namespace Beatclash::Platform
