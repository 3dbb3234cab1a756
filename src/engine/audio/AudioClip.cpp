/*
 * Turns OGG Vorbis or WAV bytes, ready samples or plain silence into clips measured in 48 kHz
 * stereo frames. Opening a clip settles its length, from headers and packet sizes where possible,
 * and keeps the encoded data in memory or as an open file. Samples come later: OpenDecoder gives
 * streamed clips a VorbisDecoder that decodes on demand, and the others a HeldDecoder over samples
 * that DecodeWhole prepares once. The length fixed at opening binds both ways of reading, so short
 * data is filled with silence and long data is cut.
 */
#include "engine/audio/AudioClip.h"

#include "base/Log.h"
#include "engine/audio/AudioResampler.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace Beatclash::Platform {
namespace {

// Samples as decoded: interleaved float, any rate and channel count.
struct Decoded {
    std::vector<float> samples;
    int rate = 0;
    int channels = 0;
};

// Where a decoder reads the encoded data: the bytes in memory, or, with `file` set, that
// file read in place (each cursor keeps its own position, so decoders share the descriptor).
struct MemoryCursor {
    // Both sources are only borrowed: whoever owns the cursor keeps the bytes or the file alive
    // for as long as it is read.
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
    const EncodedFile* file = nullptr;

    std::size_t Size() const { return file ? file->Size() : bytes.size(); }
};

// The read callback of vorbisfile, with the contract of fread: it returns whole items rather than
// bytes, and 0 at the end of the data.
std::size_t ReadMemory(void* out, std::size_t size, std::size_t count, void* source) {
    auto& cursor = *static_cast<MemoryCursor*>(source);
    std::size_t wanted = size * count;
    // Cannot wrap below zero, since SeekMemory refuses targets past the end and reads advance by
    // no more than what is left.
    std::size_t left = cursor.Size() - cursor.offset;
    std::size_t taken = std::min(wanted, left);
    if (cursor.file) {
        taken = cursor.file->Read(out, taken, cursor.offset);
    } else {
        std::memcpy(out, cursor.bytes.data() + cursor.offset, taken);
    }
    cursor.offset += taken;
    // An item cut off by the end is not counted: 10 bytes taken with a size of 4 are 2 items.
    return size == 0 ? 0 : taken / size;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto& cursor = *static_cast<MemoryCursor*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(cursor.offset)
                                            : static_cast<ogg_int64_t>(cursor.Size());
    ogg_int64_t target = base + offset;
    // The end itself is a valid target, as vorbisfile seeks there to learn the size. A refused
    // seek leaves the position where it was.
    if (target < 0 || target > static_cast<ogg_int64_t>(cursor.Size())) return -1;
    cursor.offset = static_cast<std::size_t>(target);
    return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryCursor*>(source)->offset); }

std::optional<Decoded> DecodeWav(std::span<const std::uint8_t> bytes, const std::string& name) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 hands the stream to SDL, which closes it whether or not loading succeeds, so no path
    // here has to.
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &format, &buffer, &length)) {
        LogError("Cannot decode audio clip " + name + ": " + SDL_GetError());
        return std::nullopt;
    }
    // Convert to interleaved float at the file's own rate; resampling comes after.
    SDL_AudioStream* convert =
        SDL_NewAudioStream(format.format, format.channels, format.freq, AUDIO_F32SYS, format.channels, format.freq);
    Decoded decoded;
    decoded.rate = format.freq;
    decoded.channels = format.channels;
    // The flush makes the converter release samples it still holds back; without it the tail of
    // the clip could be missing from the available count.
    bool ok = convert && SDL_AudioStreamPut(convert, buffer, static_cast<int>(length)) == 0 &&
              SDL_AudioStreamFlush(convert) == 0;
    if (ok) {
        // SDL counts in bytes, the vector in floats; after the read it is trimmed to what really
        // arrived.
        decoded.samples.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(convert)) / sizeof(float));
        int got = SDL_AudioStreamGet(convert, decoded.samples.data(),
                                     static_cast<int>(decoded.samples.size() * sizeof(float)));
        ok = got >= 0;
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
    // Needs at least one channel, because the count divides below; DecodeWhole checks that before
    // calling.
    if (decoded.channels == 2) return std::move(decoded.samples);
    // An incomplete last frame is dropped. With six channels, 12 samples are 2 frames, and the
    // second takes its left and right from samples 6 and 7.
    std::size_t frames = decoded.samples.size() / static_cast<std::size_t>(decoded.channels);
    std::vector<float> stereo(frames * 2);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const float* in = &decoded.samples[frame * decoded.channels];
        stereo[frame * 2] = in[0];
        stereo[frame * 2 + 1] = decoded.channels == 1 ? in[0] : in[1];
    }
    return stereo;
}

// Stereo at any rate to 48 kHz, exactly `frames` frames long: the same resampler as streaming.
std::vector<float> Resample(std::vector<float> stereo, int rate, std::int64_t frames) {
    // At 48 kHz the samples pass through with the length they have, not `frames`; the closing
    // resize in DecodeWhole settles that.
    if (rate == AudioClip::SAMPLE_RATE) return stereo;
    AudioResampler resampler(rate, 0);
    resampler.Push(stereo.data(), static_cast<int>(stereo.size() / 2));
    resampler.End();
    stereo = {};
    // Zeroed beforehand, so frames the resampler does not fill stay silent.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 0.0f);
    resampler.Pull(out.data(), static_cast<int>(frames));
    return out;
}

// The frames of a clip of `frames` source frames at `rate`, at 48 kHz: resampling keeps the length.
std::int64_t FramesAt48k(std::int64_t frames, int rate) {
    if (rate == AudioClip::SAMPLE_RATE) return frames;
    // Adding half the rate rounds to the nearest frame: 100 frames at 44100 Hz are 108.84 at 48
    // kHz and become 109. The long double keeps the product of a large frame count from
    // overflowing 64 bits.
    return static_cast<std::int64_t>((static_cast<long double>(frames) * AudioClip::SAMPLE_RATE + rate / 2) / rate);
}

struct Header {
    int rate = 0;
    int channels = 0;
    std::int64_t frames = 0;  // at the source rate
};

// The frames the audio packets of the stream really hold, counted without decoding: each
// audio packet after the first of a logical stream adds a quarter of its own block and a
// quarter of the one before it. Nothing when the headers do not read.
std::optional<std::int64_t> PacketFrames(std::span<const std::uint8_t> bytes) {
    // Walks the container in libogg's two layers, bytes into pages and pages into packets. Streams
    // chained one after another add up in `total`, which closeLink leaves alone.
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    ogg_stream_state stream{};
    bool streamOpen = false;
    vorbis_info info;
    vorbis_comment comment;
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
    int headers = 0;
    long previousBlock = 0;
    std::int64_t total = 0;
    bool ok = true;
    // Ends the current logical stream and sets up info and comment afresh, because the next stream
    // brings its own three headers. They are initialized again on leaving, so the final clears
    // below always have something valid to clear.
    auto closeLink = [&] {
        if (!streamOpen) return;
        ogg_stream_clear(&stream);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
        streamOpen = false;
    };
    constexpr std::size_t CHUNK = 1 << 16;
    std::size_t fed = 0;
    ogg_page page;
    while (ok) {
        const int got = ogg_sync_pageout(&sync, &page);
        // No complete page is buffered: feed up to 64 KiB more, or stop when all bytes have been
        // handed over.
        if (got == 0) {
            if (fed >= bytes.size()) break;
            const std::size_t run = std::min(CHUNK, bytes.size() - fed);
            char* buffer = ogg_sync_buffer(&sync, static_cast<long>(run));
            if (!buffer) break;
            std::memcpy(buffer, bytes.data() + fed, run);
            ogg_sync_wrote(&sync, static_cast<long>(run));
            fed += run;
            continue;
        }
        if (got < 0) continue;  // bytes skipped to the next page
        if (ogg_page_bos(&page)) {
            // Leaves the loop with fewer than three headers read, so the result is nothing,
            // whatever was counted before.
            if (streamOpen && headers < 3) break;  // a second stream beside an unfinished one
            closeLink();
            ogg_stream_init(&stream, ogg_page_serialno(&page));
            streamOpen = true;
            headers = 0;
            previousBlock = 0;
        }
        // Pages of any other stream are passed over; only the one opened last is counted.
        if (!streamOpen || ogg_page_serialno(&page) != stream.serialno) continue;
        if (ogg_stream_pagein(&stream, &page) != 0) continue;
        ogg_packet packet;
        for (int out; (out = ogg_stream_packetout(&stream, &packet)) != 0;) {
            if (out < 0) continue;  // a gap: the packets after it still count
            if (headers < 3) {
                // A header that does not parse ends both loops through `ok`, and the function
                // answers nothing.
                if (vorbis_synthesis_headerin(&info, &comment, &packet) != 0) ok = false;
                ++headers;
                if (!ok) break;
                continue;
            }
            // The block size follows from the first bits of the packet and the setup header, which
            // is why no audio has to be decoded. A packet that is not audio gives no positive size
            // and leaves previousBlock as it was.
            const long block = vorbis_packet_blocksize(&info, &packet);
            if (block <= 0) continue;
            // Neighbouring blocks overlap, so a packet yields frames only together with the one
            // before it: a block of 256 followed by one of 2048 adds 64 + 512 = 576. The first
            // packet adds nothing.
            if (previousBlock > 0) total += previousBlock / 4 + block / 4;
            previousBlock = block;
        }
    }
    // Without any page no stream is open and the total is 0, which answers nothing. Three good
    // headers with no audio after them answer 0 frames instead.
    const bool headersRead = ok && (streamOpen ? headers >= 3 : total > 0);
    closeLink();
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    ogg_sync_clear(&sync);
    if (!headersRead) return std::nullopt;
    return total;
}

std::optional<Header> ReadVorbisHeader(std::span<const std::uint8_t> bytes, const std::string& name) {
    MemoryCursor cursor{bytes};
    OggVorbis_File file;
    // No close callback, so ov_clear leaves the data alone; the bytes belong to the caller.
    ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    if (ov_open_callbacks(&cursor, &file, nullptr, 0, callbacks) != 0) {
        LogError("Cannot decode audio clip " + name + ": not an OGG Vorbis stream");
        return std::nullopt;
    }
    Header header;
    vorbis_info* info = ov_info(&file, -1);
    // Copied out now, because `info` points into the decoder state that ov_clear releases.
    header.rate = static_cast<int>(info->rate);
    header.channels = info->channels;
    // With -1 this is the total over all chained streams; a negative result is an error code.
    header.frames = ov_pcm_total(&file, -1);
    ov_clear(&file);
    if (header.frames < 0) {
        LogError("Cannot decode audio clip " + name + ": the OGG stream has no length");
        return std::nullopt;
    }
    // The length the last page states is only a claim: a stream cut short or a forged last
    // page would play silence (or nothing) for as long as it says. The clip is as long as
    // its packets can really decode, and never longer than it states.
    const auto real = PacketFrames(bytes);
    // 480000 frames stated over packets holding 96000 become 96000. A stated length below the
    // packet count stands, since Vorbis lets the last page trim the final block.
    if (real && *real < header.frames) {
        LogWarning("Audio clip " + name + " states " + std::to_string(header.frames) + " frames and holds " +
                   std::to_string(*real) + "; it plays as long as it holds");
        header.frames = *real;
    }
    return header;
}

// Built byte by byte, so neither the alignment of `at` nor the byte order of the machine matters.
// The casts come before the shifts because a byte promoted to int could overflow when shifted by
// 24.
std::uint32_t Little32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
std::uint16_t Little16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

// The chunks of a plain PCM or float WAV give its length without decoding; other encodings
// (compressed WAVs) answer nothing here and are measured by decoding them.
std::optional<Header> ReadPlainWavHeader(std::span<const std::uint8_t> bytes) {
    std::optional<Header> header;
    int blockAlign = 0;
    // Chunks start after the 12 bytes of "RIFF", size and "WAVE", which OpenBytes has already
    // checked; each begins with a four-byte name and a four-byte size.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = Little32(&bytes[at + 4]);
        const bool fmt = std::memcmp(&bytes[at], "fmt ", 4) == 0;
        const bool data = std::memcmp(&bytes[at], "data", 4) == 0;
        if (fmt && size >= 16 && at + 8 + 16 <= bytes.size()) {
            const std::uint16_t format = Little16(&bytes[at + 8]);
            // The format tags for PCM, float and the extensible header; any other sends the caller
            // to the full decode.
            if (format != 1 && format != 3 && format != 0xFFFE) return std::nullopt;
            header = Header{};
            header->channels = Little16(&bytes[at + 10]);
            header->rate = static_cast<int>(Little32(&bytes[at + 12]));
            blockAlign = Little16(&bytes[at + 20]);
        } else if (data) {
            // Samples before their format, or a chunk that claims more than the data holds, are
            // not measured here; the caller then decodes to find the length.
            if (!header || blockAlign <= 0 || at + 8 + size > bytes.size()) return std::nullopt;
            // blockAlign is the size of one frame over all channels: 176400 bytes of 16-bit stereo
            // at 4 bytes a frame are 44100 frames.
            header->frames = size / static_cast<std::uint32_t>(blockAlign);
            return header;
        }
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

// Held samples (decoded whole, or made in code) read in order.
class HeldDecoder final : public AudioDecoder {
 public:
    // Does not own the samples, so they must outlive the decoder. A start past the end is moved to
    // the end, and the first Read then returns 0.
    HeldDecoder(const float* samples, std::int64_t frames, std::int64_t start)
        : samples_(samples), frames_(frames), position_(std::clamp<std::int64_t>(start, 0, frames)) {}
    int Read(float* out, int frames) override {
        // The last run may be shorter than asked for; after it every call returns 0.
        const int run = static_cast<int>(std::min<std::int64_t>(frames, frames_ - position_));
        if (run <= 0) return 0;
        if (samples_)
            std::memcpy(out, samples_ + position_ * AudioClip::CHANNELS, sizeof(float) * run * AudioClip::CHANNELS);
        else
            std::memset(out, 0, sizeof(float) * run * AudioClip::CHANNELS);
        position_ += run;
        return run;
    }

 private:
    const float* samples_;  // null: silence
    std::int64_t frames_;
    std::int64_t position_;
};

// Decodes an OGG Vorbis file block by block, resampling to 48 kHz as it goes. The clip's
// length is exact: a stream that ends early is padded with silence, a longer one cut.
class VorbisDecoder final : public AudioDecoder {
 public:
    // Shares ownership of the data, so it may outlive the clip. `start` and `total` count 48 kHz
    // frames.
    VorbisDecoder(std::shared_ptr<const std::string> bytes, std::shared_ptr<const EncodedFile> file, std::string name,
                  std::int64_t total, std::int64_t start)
        : bytes_(std::move(bytes)),
          file_in_(std::move(file)),
          name_(std::move(name)),
          total_(total),
          produced_(std::clamp<std::int64_t>(start, 0, total)) {
        // The file wins when both are given. With neither the cursor is empty and opening fails
        // below.
        if (file_in_) {
            cursor_.file = file_in_.get();
        } else if (bytes_) {
            cursor_.bytes = {reinterpret_cast<const std::uint8_t*>(bytes_->data()), bytes_->size()};
        }
        ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
        if (ov_open_callbacks(&cursor_, &file_, nullptr, 0, callbacks) != 0) {
            LogError("Cannot decode audio clip " + name_ + ": not an OGG Vorbis stream");
            // A stream that does not open still makes a working decoder: Read finds the source
            // done and delivers silence for the length of the clip.
            sourceDone_ = failed_ = true;
            return;
        }
        open_ = true;
        rate_ = static_cast<int>(ov_info(&file_, -1)->rate);
        // Seeking needs a source frame, while produced_ counts at 48 kHz: half a second in is
        // frame 24000 here but about 22050 in a 44.1 kHz stream, so FirstSourceFrame translates
        // it.
        std::int64_t sourceFrame = produced_;
        if (rate_ != AudioClip::SAMPLE_RATE) {
            resampler_.emplace(rate_, produced_);
            sourceFrame = AudioResampler::FirstSourceFrame(rate_, produced_);
        }
        if (sourceFrame > 0 && ov_pcm_seek(&file_, sourceFrame) != 0) {
            LogError("Cannot decode audio clip " + name_ + ": seeking failed");
            // Silence from here on rather than sound from the wrong place.
            sourceDone_ = true;
        }
    }
    ~VorbisDecoder() override {
        // Only after a successful open; vorbisfile has already released its state when opening
        // fails.
        if (open_) ov_clear(&file_);
    }
    // Whether the data was damaged (what could be read was delivered, silence after it).
    bool Failed() const { return failed_; }

    // Fills the whole request unless the clip ends first, so a short count means the end was
    // reached, not that data is late.
    int Read(float* out, int frames) override {
        int written = 0;
        while (written < frames && produced_ < total_) {
            // Limiting each step to total_ is what cuts off a stream that holds more than the
            // clip's length.
            const int wanted = static_cast<int>(std::min<std::int64_t>(frames - written, total_ - produced_));
            int got = 0;
            if (resampler_) {
                got = resampler_->Pull(out + written * 2, wanted);
                // Nothing came out because input is missing: push one block, or announce the end
                // of the source, and pull again. Once the resampler is no longer hungry, an empty
                // pull means it has run dry, and the silence below takes over.
                if (got == 0 && resampler_->Hungry()) {
                    scratch_.resize(static_cast<std::size_t>(BLOCK) * 2);
                    const int decoded = DecodeInto(scratch_.data(), BLOCK);
                    if (decoded > 0)
                        resampler_->Push(scratch_.data(), decoded);
                    else
                        resampler_->End();
                    continue;
                }
            } else if (!sourceDone_) {
                // At 48 kHz no scratch buffer is needed. The decoder often returns fewer frames
                // than wanted, and the loop asks for the rest.
                got = DecodeInto(out + written * 2, wanted);
            }
            if (got == 0) {
                // The stream ended before its stated length: silence up to it.
                std::memset(out + written * 2, 0, sizeof(float) * 2 * static_cast<std::size_t>(wanted));
                got = wanted;
            }
            // Silence counts as produced too, so the position keeps moving and the loop ends.
            written += got;
            produced_ += got;
        }
        return written;
    }

 private:
    static constexpr int BLOCK = 4096;

    // Up to `frames` stereo frames at the source rate; 0 once the source has ended.
    int DecodeInto(float* out, int frames) {
        while (!sourceDone_) {
            // Points to vorbisfile's own buffers, one per channel and valid only until the next
            // call, hence the copy into `out`.
            float** planes = nullptr;
            int section = 0;
            const long got = ov_read_float(&file_, &planes, frames, &section);
            if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
            if (got < 0) {
                LogError("Cannot decode audio clip " + name_ + ": damaged OGG data");
                // Remembered, so the damage is logged once and later calls return 0 without
                // touching the stream again.
                sourceDone_ = true;
                failed_ = true;
                break;
            }
            if (got == 0) {
                sourceDone_ = true;
                break;
            }
            // Asked for each section, because chained streams may differ in channel count. Mono
            // goes to both sides, and channels past the second are left out.
            const int channels = ov_info(&file_, section)->channels;
            const float* left = planes[0];
            const float* right = channels > 1 ? planes[1] : planes[0];
            for (long frame = 0; frame < got; ++frame) {
                out[frame * 2] = left[frame];
                out[frame * 2 + 1] = right[frame];
            }
            return static_cast<int>(got);
        }
        return 0;
    }

    std::shared_ptr<const std::string> bytes_;
    std::shared_ptr<const EncodedFile> file_in_;
    std::string name_;
    // vorbisfile keeps this address as its data source, so the decoder must stay where it was
    // constructed.
    MemoryCursor cursor_;
    OggVorbis_File file_{};
    bool open_ = false;
    int rate_ = AudioClip::SAMPLE_RATE;
    std::optional<AudioResampler> resampler_;
    std::vector<float> scratch_;
    std::int64_t total_;
    // The position in the clip in 48 kHz frames, silence included; it starts at the requested
    // frame, not at 0.
    std::int64_t produced_;
    bool sourceDone_ = false;
    bool failed_ = false;
};

}  // namespace

AudioClip::AudioClip(std::string name, Kind kind, std::int64_t frames, int sourceRate, int sourceChannels)
    : name_(std::move(name)), kind_(kind), frames_(frames), sourceRate_(sourceRate), sourceChannels_(sourceChannels) {}

std::shared_ptr<const AudioClip> AudioClip::Open(std::shared_ptr<const std::string> bytes, std::string name) {
    return OpenBytes(std::move(bytes), std::move(name));
}

// Returns a clip that can still be changed, which lets the overload with a file swap the storage
// before handing it out as const. Null bytes, an unknown format or an unreadable header give null.
std::shared_ptr<AudioClip> AudioClip::OpenBytes(std::shared_ptr<const std::string> bytes, std::string name) {
    if (!bytes) return nullptr;
    const std::span<const std::uint8_t> view{reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()};
    auto startsWith = [&](const char* magic, std::size_t at = 0) {
        std::size_t length = std::strlen(magic);
        return view.size() >= at + length && std::memcmp(view.data() + at, magic, length) == 0;
    };
    std::optional<Header> header;
    Kind kind = Kind::Vorbis;
    if (startsWith("OggS")) {
        header = ReadVorbisHeader(view, name);
    } else if (startsWith("RIFF") && startsWith("WAVE", 8)) {
        kind = Kind::Wav;
        header = ReadPlainWavHeader(view);
        if (!header) {
            // Not plain PCM: its length is only known once decoded.
            auto decoded = DecodeWav(view, name);
            // Only the length is used; these samples are dropped, and DecodeWhole decodes again
            // when they are needed.
            if (!decoded) return nullptr;
            header = Header{
                decoded->rate, decoded->channels,
                decoded->channels > 0 ? static_cast<std::int64_t>(decoded->samples.size()) / decoded->channels : 0};
        }
    } else {
        LogError("Cannot decode audio clip " + name + ": neither OGG nor WAV");
    }
    if (!header) return nullptr;
    // Has to come before the length is converted, which divides by the rate.
    if (header->channels < 1 || header->rate < 1) {
        LogError("Cannot decode audio clip " + name + ": no channels or no rate");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(std::move(name), kind, FramesAt48k(header->frames, header->rate),
                                            header->rate, header->channels);
    clip->encoded_ = std::move(bytes);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Open(std::shared_ptr<const std::string> bytes, std::string name,
                                                 const std::filesystem::path& file) {
    // Read before the bytes are moved away.
    const std::size_t size = bytes ? bytes->size() : 0;
    auto clip = OpenBytes(std::move(bytes), std::move(name));
    // Clips that are not streamed keep their bytes, because the WAV branch of DecodeWhole reads
    // encoded_ directly.
    if (!clip || !clip->IsStreamed()) return clip;
    // Only the file just read: a regular file of the same size (else the bytes stay in memory).
    auto inPlace = EncodedFile::Open(file, size);
    if (!inPlace) return clip;
    clip->file_ = std::move(inPlace);
    // Released only once the file is in place, so the clip has a source at every moment.
    clip->encoded_.reset();
    return clip;
}

std::size_t AudioClip::EncodedBytesInMemory() const { return encoded_ ? encoded_->size() : 0; }

std::shared_ptr<const EncodedFile> EncodedFile::Open(const std::filesystem::path& file, std::size_t expectedSize) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer before the check below
    // could turn it down. O_CLOEXEC keeps the descriptor out of programs started later.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) != expectedSize) {
        ::close(fd);
        return nullptr;
    }
    // The new object takes over the descriptor and closes it in its destructor.
    return std::shared_ptr<const EncodedFile>(new EncodedFile(fd, expectedSize));
}

EncodedFile::~EncodedFile() { ::close(fd_); }

// pread takes the offset as an argument and leaves the descriptor's own position alone, so several
// decoders can read at once. It may return less than asked for, hence the loop.
std::size_t EncodedFile::Read(void* out, std::size_t bytes, std::size_t offset) const {
    std::size_t done = 0;
    while (done < bytes) {
        const ssize_t got =
            ::pread(fd_, static_cast<char*>(out) + done, bytes - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;  // an error or a file cut short: the decoder sees the data end
        done += static_cast<std::size_t>(got);
    }
    return done;
}

// Copies the bytes, so the span only has to last for this call. Damaged data gives null here,
// whereas Open alone does not decode Vorbis audio and so accepts it.
std::shared_ptr<const AudioClip> AudioClip::Decode(std::span<const std::uint8_t> bytes, std::string name) {
    auto clip = Open(std::make_shared<const std::string>(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                     std::move(name));
    if (!clip || !clip->DecodeWhole()) return nullptr;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleavedStereo) {
    // Drops an odd last sample: 7 values become 6, which are 3 frames.
    interleavedStereo.resize(interleavedStereo.size() / 2 * 2);
    const auto frames = static_cast<std::int64_t>(interleavedStereo.size() / CHANNELS);
    auto clip = std::make_shared<AudioClip>(std::move(name), Kind::Samples, frames, SAMPLE_RATE, CHANNELS);
    clip->samples_ = std::move(interleavedStereo);
    // Uses up the once flag, so a later DecodeWhole skips its decoding block.
    std::call_once(clip->decodeOnce_, [] {});
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Silence(std::string name, std::int64_t frames) {
    // Holds no samples at all: Samples returns null for this kind, which HeldDecoder plays as
    // zeros. A negative length becomes 0.
    return std::make_shared<AudioClip>(std::move(name), Kind::Silence, std::max<std::int64_t>(frames, 0), SAMPLE_RATE,
                                       CHANNELS);
}

bool AudioClip::DecodeWhole() const {
    // Threads asking at the same time wait for the first to finish, and the outcome is kept: a
    // failed decode is not tried again.
    std::call_once(decodeOnce_, [this] {
        if (kind_ == Kind::Vorbis) {
            // The streaming decoder itself, read to the end: held and streamed samples agree.
            samples_.resize(static_cast<std::size_t>(frames_) * CHANNELS);
            VorbisDecoder decoder(encoded_, file_, name_, frames_, 0);
            for (std::int64_t at = 0; at < frames_;) {
                // In steps of at most 65536 frames, since Read takes an int while the length is
                // 64-bit.
                const int got = decoder.Read(samples_.data() + at * CHANNELS,
                                             static_cast<int>(std::min<std::int64_t>(frames_ - at, 1 << 16)));
                if (got == 0) break;
                at += got;
            }
            decodeFailed_ = decoder.Failed();
        } else if (kind_ == Kind::Wav) {
            const std::span<const std::uint8_t> view{reinterpret_cast<const std::uint8_t*>(encoded_->data()),
                                                     encoded_->size()};
            auto decoded = DecodeWav(view, name_);
            decodeFailed_ = !decoded || decoded->channels < 1;
            if (!decodeFailed_) {
                const int rate = decoded->rate;
                samples_ = Resample(ToStereo(std::move(*decoded)), rate, frames_);
            }
            // Brings the samples to exactly the clip's length; after a failed decode that means
            // silence throughout, so the pointer from Samples still covers every frame.
            samples_.resize(static_cast<std::size_t>(frames_) * CHANNELS, 0.0f);
        }
    });
    return !decodeFailed_;
}

// The first call may decode the whole clip and take that long. The pointer belongs to the clip,
// and a failed decode is not reported here.
const float* AudioClip::Samples() const {
    if (kind_ == Kind::Silence) return nullptr;
    DecodeWhole();
    return samples_.data();
}

// A VorbisDecoder shares the encoded data, but a HeldDecoder points into this clip's samples, so
// the clip must be kept alive while that one is in use.
std::unique_ptr<AudioDecoder> AudioClip::OpenDecoder(std::int64_t startFrame) const {
    if (IsStreamed()) return std::make_unique<VorbisDecoder>(encoded_, file_, name_, frames_, startFrame);
    return std::make_unique<HeldDecoder>(Samples(), frames_, startFrame);
}

}  // namespace Beatclash::Platform
