/*
 * Turns the bytes of an OGG Vorbis or WAV file into a 48 kHz stereo float clip, wholly in memory.
 * Decode picks the decoder from the leading bytes, not from the name. Either decoder gives
 * interleaved floats at the file's own rate and channel count; ToStereo then settles the channels
 * and Resample the rate, in that order, so the rate converter only ever handles two channels. A
 * failing step logs the clip's name and Decode returns null.
 */
#include "platform/AudioClip.h"

#include "platform/Log.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace Beatclash::Platform {
namespace {

// Samples as decoded: interleaved float, any rate and channel count.
struct Decoded {
    // Channel c of frame f sits at f * channels + c.
    std::vector<float> samples;
    int rate = 0;
    int channels = 0;
};

// A read position over bytes it does not own. The offset never passes the size: ReadMemory clamps
// and SeekMemory refuses, which keeps the unsigned subtraction in ReadMemory from wrapping.
struct MemoryCursor {
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
};

// Follows fread: the result counts whole items, not bytes. With 10 bytes left, a request for 3
// items of 4 copies 10 bytes and returns 2; at the end it returns 0.
std::size_t ReadMemory(void* out, std::size_t size, std::size_t count, void* source) {
    auto& cursor = *static_cast<MemoryCursor*>(source);
    std::size_t wanted = size * count;
    std::size_t left = cursor.bytes.size() - cursor.offset;
    std::size_t taken = std::min(wanted, left);
    std::memcpy(out, cursor.bytes.data() + cursor.offset, taken);
    cursor.offset += taken;
    return size == 0 ? 0 : taken / size;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto& cursor = *static_cast<MemoryCursor*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(cursor.offset)
                                            : static_cast<ogg_int64_t>(cursor.bytes.size());
    ogg_int64_t target = base + offset;
    // The position just past the last byte is allowed, since vorbisfile seeks to the end to learn
    // the length. A refused seek leaves the offset where it was.
    if (target < 0 || target > static_cast<ogg_int64_t>(cursor.bytes.size())) return -1;
    cursor.offset = static_cast<std::size_t>(target);
    return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryCursor*>(source)->offset); }

std::optional<Decoded> DecodeVorbis(std::span<const std::uint8_t> bytes, const std::string& name) {
    MemoryCursor cursor{bytes};
    OggVorbis_File file;
    // No close callback: the bytes belong to the caller, so ov_clear has nothing to close.
    ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    if (ov_open_callbacks(&cursor, &file, nullptr, 0, callbacks) != 0) {
        LogError("Cannot decode audio clip " + name + ": not an OGG Vorbis stream");
        return std::nullopt;
    }
    vorbis_info* info = ov_info(&file, -1);
    Decoded decoded;
    decoded.rate = static_cast<int>(info->rate);
    decoded.channels = info->channels;
    ogg_int64_t total = ov_pcm_total(&file, -1);
    // The total only sizes the reservation. When it is unknown the value is negative, and the loop
    // below still decodes everything.
    if (total > 0) decoded.samples.reserve(static_cast<std::size_t>(total) * decoded.channels);
    int section = 0;
    for (;;) {
        float** planes = nullptr;
        // Returns at most 4096 frames and often fewer, as one array per channel. The arrays belong
        // to the library and last only until the next call, so they are copied at once.
        long frames = ov_read_float(&file, &planes, 4096, &section);
        if (frames == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
        if (frames < 0) {
            LogError("Cannot decode audio clip " + name + ": damaged OGG data");
            ov_clear(&file);
            return std::nullopt;
        }
        if (frames == 0) break;
        // Chained streams may change channel count; keep the first stream's layout.
        int channels = std::min(decoded.channels, ov_info(&file, section)->channels);
        for (long frame = 0; frame < frames; ++frame) {
            for (int channel = 0; channel < decoded.channels; ++channel) {
                // A later stream with fewer channels is filled up with silence: mono after stereo
                // sounds on the left only. Surplus channels are dropped.
                decoded.samples.push_back(channel < channels ? planes[channel][frame] : 0.0f);
            }
        }
    }
    ov_clear(&file);
    return decoded;
}

std::optional<Decoded> DecodeWav(std::span<const std::uint8_t> bytes, const std::string& name) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 hands the stream over to SDL, which closes it whether or not loading succeeds.
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &format, &buffer, &length)) {
        LogError("Cannot decode audio clip " + name + ": " + SDL_GetError());
        return std::nullopt;
    }
    // Convert to interleaved float at the file's own rate; resampling comes after.
    SDL_AudioStream* convert = SDL_NewAudioStream(format.format, format.channels, format.freq, AUDIO_F32SYS,
                                                  format.channels, format.freq);
    Decoded decoded;
    decoded.rate = format.freq;
    decoded.channels = format.channels;
    // The flush releases whatever the converter still holds back, so it must come before the
    // available bytes are counted.
    bool ok = convert && SDL_AudioStreamPut(convert, buffer, static_cast<int>(length)) == 0 &&
              SDL_AudioStreamFlush(convert) == 0;
    if (ok) {
        decoded.samples.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(convert)) / sizeof(float));
        int got = SDL_AudioStreamGet(convert, decoded.samples.data(), static_cast<int>(decoded.samples.size() * sizeof(float)));
        ok = got >= 0;
        // Fewer bytes may arrive than were announced; the unfilled tail is cut off.
        if (ok) decoded.samples.resize(static_cast<std::size_t>(got) / sizeof(float));
    }
    if (convert) SDL_FreeAudioStream(convert);
    SDL_FreeWAV(buffer);
    if (!ok) {
        LogError("Cannot decode audio clip " + name + ": " + SDL_GetError());
        return std::nullopt;
    }
    return decoded;
}

// Any channel count to stereo: mono on both sides, more than two keep the front pair.
std::vector<float> ToStereo(Decoded&& decoded) {
    if (decoded.channels == 2) return std::move(decoded.samples);
    // Needs at least one channel, which Decode checks before calling. Samples of an incomplete
    // last frame are dropped.
    std::size_t frames = decoded.samples.size() / static_cast<std::size_t>(decoded.channels);
    std::vector<float> stereo(frames * 2);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const float* in = &decoded.samples[frame * decoded.channels];
        stereo[frame * 2] = in[0];
        stereo[frame * 2 + 1] = decoded.channels == 1 ? in[0] : in[1];
    }
    return stereo;
}

// Stereo at any rate to 48 kHz. The result has exactly round(frames * 48000 / rate) frames so
// that the clip's length matches the file's.
std::optional<std::vector<float>> Resample(std::vector<float> stereo, int rate, const std::string& name) {
    if (rate == AudioClip::SAMPLE_RATE) return stereo;
    const std::size_t frames = stereo.size() / 2;
    // Adding half the rate rounds to nearest: 100 frames at 44100 Hz give 4822050 / 44100 = 109.3,
    // so 109, where plain truncation of 108.8 would give 108.
    const std::size_t wanted = static_cast<std::size_t>(
        (static_cast<long double>(frames) * AudioClip::SAMPLE_RATE + rate / 2) / rate);
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, 2, rate, AUDIO_F32SYS, 2, AudioClip::SAMPLE_RATE);
    if (!stream) {
        LogError("Cannot resample audio clip " + name + ": " + SDL_GetError());
        return std::nullopt;
    }
    std::vector<float> out;
    out.reserve(wanted * 2 + 4096);
    // In slices, so the converter never holds a second copy of a whole song.
    constexpr std::size_t SLICE_FRAMES = 1 << 16;
    std::vector<float> slice;
    // Moves all that the converter has ready to the end of `out`, growing it first and trimming it
    // to what really came. A read of nothing ends the loop as a success rather than spinning; a
    // negative result is a failure.
    auto drain = [&]() {
        for (int available = SDL_AudioStreamAvailable(stream); available > 0; available = SDL_AudioStreamAvailable(stream)) {
            std::size_t at = out.size();
            out.resize(at + static_cast<std::size_t>(available) / sizeof(float));
            int got = SDL_AudioStreamGet(stream, out.data() + at, available);
            out.resize(at + static_cast<std::size_t>(std::max(got, 0)) / sizeof(float));
            if (got <= 0) return got == 0;
        }
        return true;
    };
    bool ok = true;
    for (std::size_t first = 0; ok && first < frames; first += SLICE_FRAMES) {
        // The last slice may be short: 100000 frames go in as 65536 and then 34464.
        std::size_t count = std::min(SLICE_FRAMES, frames - first);
        ok = SDL_AudioStreamPut(stream, stereo.data() + first * 2, static_cast<int>(count * 2 * sizeof(float))) == 0 &&
             drain();
    }
    stereo = {};  // the source is no longer needed
    // The resampler keeps back a tail while it waits for more input. Without the flush and this
    // second drain the end of the clip would be lost.
    ok = ok && SDL_AudioStreamFlush(stream) == 0 && drain();
    SDL_FreeAudioStream(stream);
    if (!ok) {
        LogError("Cannot resample audio clip " + name + ": " + SDL_GetError());
        return std::nullopt;
    }
    // The converter's own count can differ slightly from the computed one, so the end is trimmed
    // or padded with silence.
    out.resize(wanted * 2, 0.0f);
    return out;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Decode(std::span<const std::uint8_t> bytes, std::string name) {
    auto startsWith = [&](const char* magic, std::size_t at = 0) {
        std::size_t length = std::strlen(magic);
        // The size is tested first, so input shorter than the mark is never read past its end.
        return bytes.size() >= at + length && std::memcmp(bytes.data() + at, magic, length) == 0;
    };
    std::optional<Decoded> decoded;
    if (startsWith("OggS")) decoded = DecodeVorbis(bytes, name);
    else if (startsWith("RIFF") && startsWith("WAVE", 8)) decoded = DecodeWav(bytes, name);
    else LogError("Cannot decode audio clip " + name + ": neither OGG nor WAV");
    if (!decoded) return nullptr;
    // ToStereo divides by the channel count and Resample by the rate, so zero must stop here.
    if (decoded->channels < 1 || decoded->rate < 1) {
        LogError("Cannot decode audio clip " + name + ": no channels or no rate");
        return nullptr;
    }
    // Read out before `decoded` is given away. The clip receives the file's own rate and channel
    // count beside samples that are already converted.
    const int rate = decoded->rate;
    const int channels = decoded->channels;
    auto stereo = Resample(ToStereo(std::move(*decoded)), rate, name);
    if (!stereo) return nullptr;
    return std::make_shared<const AudioClip>(std::move(name), std::move(*stereo), rate, channels);
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleavedStereo) {
    // Drops a lone last sample so that only whole frames remain: 7 values become 6. Nothing is
    // resampled here, so the input must already be at SAMPLE_RATE.
    interleavedStereo.resize(interleavedStereo.size() / 2 * 2);
    return std::make_shared<const AudioClip>(std::move(name), std::move(interleavedStereo), SAMPLE_RATE, CHANNELS);
}

}  // namespace Beatclash::Platform
