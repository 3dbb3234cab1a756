// A sound as the mixer plays it: 32-bit float, two interleaved channels, 48 000 frames a
// second, from OGG Vorbis or WAV. Mono sources play on both channels; other rates are
// resampled as they are decoded, never while mixing.
//
// Opening a clip reads only its header (length, rate, channels) and keeps the encoded file.
// A short clip is decoded whole the first time its samples are asked for and then stays in
// memory; a long one (songs, menu themes) is never decoded whole: playing it streams it in
// small blocks (AudioStream), and a run that only needs positions decodes nothing. A long
// clip opened from a file reads that file in place as it plays instead of holding a copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace Beatclash::Platform {

class AudioDecoder;

// An encoded sound file kept open and read where it lies, by any thread, at any offset.
class EncodedFile {
 public:
    // The regular file at `file` when it has `expectedSize` bytes; nothing otherwise.
    static std::shared_ptr<const EncodedFile> Open(const std::filesystem::path& file, std::size_t expectedSize);
    ~EncodedFile();
    EncodedFile(const EncodedFile&) = delete;
    EncodedFile& operator=(const EncodedFile&) = delete;

    std::size_t Size() const { return size_; }
    // Up to `bytes` bytes from `offset`; fewer at the end of the file or on a read error.
    std::size_t Read(void* out, std::size_t bytes, std::size_t offset) const;

 private:
    EncodedFile(int fd, std::size_t size) : fd_(fd), size_(size) {}
    int fd_;
    std::size_t size_;
};

class AudioClip {
 public:
    static constexpr int SAMPLE_RATE = 48000;
    static constexpr int CHANNELS = 2;
    // Clips longer than this are streamed while they play instead of held decoded.
    static constexpr std::int64_t LONGEST_HELD_FRAMES = 10 * SAMPLE_RATE;

    // Reads the header of OGG Vorbis or WAV data (told apart by their first bytes); nothing
    // (logged, naming `name`) for data that is neither or whose header does not read.
    static std::shared_ptr<const AudioClip> Open(std::shared_ptr<const std::string> bytes, std::string name);
    // The same for `bytes` read from `file`: a streamed clip lets the bytes go and reads the
    // file as it plays (kept open, so the file it read is the one it plays).
    static std::shared_ptr<const AudioClip> Open(std::shared_ptr<const std::string> bytes, std::string name,
                                                 const std::filesystem::path& file);
    // Opens and decodes at once; nothing when any of the data does not decode (tools, tests).
    static std::shared_ptr<const AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name);
    // A clip from interleaved stereo samples already at 48 kHz (generated sounds, tests).
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<float> interleavedStereo);
    // Silence of a length, held as a length only: it costs no memory however long it is.
    static std::shared_ptr<const AudioClip> Silence(std::string name, std::int64_t frames);

    const std::string& Name() const { return name_; }
    // Frames (one sample per channel) at 48 kHz.
    std::int64_t Frames() const { return frames_; }
    // Seconds: Frames() / 48 000, so a source that has played every frame reports this time.
    double Length() const { return static_cast<double>(Frames()) / SAMPLE_RATE; }
    // The rate and channel count of the file, before conversion.
    int SourceRate() const { return sourceRate_; }
    int SourceChannels() const { return sourceChannels_; }

    // Whether playing it streams it rather than reading held samples.
    bool IsStreamed() const { return kind_ == Kind::Vorbis && frames_ > LONGEST_HELD_FRAMES; }
    bool IsSilence() const { return kind_ == Kind::Silence; }
    // Every sample, decoded on the first call (once, from any thread) and kept. The mixer asks
    // this only of clips that are not streamed; for a streamed one it decodes the whole song
    // (tests and tools only). Silence has no samples: nullptr.
    const float* Samples() const;
    // Whether the samples are held decoded (made in code, or decoded whole once asked for).
    bool HoldsSamples() const { return !samples_.empty(); }
    // Bytes of the encoded file held in memory (none for a clip read from its file).
    std::size_t EncodedBytesInMemory() const;
    // A decoder that delivers the clip's frames from `startFrame` on, at 48 kHz stereo.
    std::unique_ptr<AudioDecoder> OpenDecoder(std::int64_t startFrame) const;

    enum class Kind { Samples, Vorbis, Wav, Silence };
    AudioClip(std::string name, Kind kind, std::int64_t frames, int sourceRate, int sourceChannels);

 private:
    static std::shared_ptr<AudioClip> OpenBytes(std::shared_ptr<const std::string> bytes, std::string name);
    bool DecodeWhole() const;

    std::string name_;
    Kind kind_;
    std::int64_t frames_;
    int sourceRate_;
    int sourceChannels_;
    std::shared_ptr<const std::string> encoded_;  // the file, for decoding
    std::shared_ptr<const EncodedFile> file_;     // or the file itself, for a streamed clip

    mutable std::once_flag decodeOnce_;
    mutable std::vector<float> samples_;  // filled once, then read only
    mutable bool decodeFailed_ = false;
};

// Delivers decoded frames in order: 48 kHz, interleaved stereo float.
class AudioDecoder {
 public:
    virtual ~AudioDecoder() = default;
    // Writes up to `frames` frames to `out`; fewer only at the end of the clip (0 after it).
    virtual int Read(float* out, int frames) = 0;
};

}  // namespace Beatclash::Platform
