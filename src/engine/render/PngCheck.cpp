/*
 * Checks a PNG before it is decoded and rebuilds it from the chunks needed to draw it. CheckPng
 * walks the chunks once: the header is held against the limits and gives, through
 * PngImageDataBytes, the exact byte count the image data must inflate to. DataInflater then counts
 * what the IDAT chunks really yield. Accepted chunks are copied whole, and the first problem ends
 * the walk.
 */
#include "engine/render/PngCheck.h"

#include <zlib.h>

#include <array>
#include <cctype>
#include <cstdint>

namespace Beatclash::Platform {
namespace {

// It holds no zero byte, so the view made from the literal covers all 8 bytes.
constexpr std::string_view SIGNATURE = "\x89PNG\r\n\x1a\n";
// The buffer is overwritten on every round, so the count can pass the expected size by at most
// this much before the data is refused.
constexpr std::size_t SCRATCH_BYTES = 64 * 1024;

// The caller makes sure that four bytes follow `at`. The cast keeps bytes from 0x80 up from being
// sign-extended; 00 00 01 00 gives 256.
std::uint32_t ReadBigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Samples per pixel; 0 marks a colour type PNG does not have, which PngImageDataBytes turns into
// an invalid header.
int Channels(int colourType) {
    switch (colourType) {
        case 0:
            return 1;  // grey
        case 2:
            return 3;  // red, green, blue
        case 3:
            return 1;  // palette index
        case 4:
            return 2;  // grey and alpha
        case 6:
            return 4;  // red, green, blue, alpha
        default:
            return 0;
    }
}

bool ValidDepth(int colourType, int bitDepth) {
    switch (colourType) {
        case 0:
            return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
        case 3:
            return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
        case 2:
        case 4:
        case 6:
            return bitDepth == 8 || bitDepth == 16;
        default:
            return false;
    }
}

// The text continues the decoder's log line "Picture ... is refused: ", so it starts with "it" or
// "its".
PngCheckResult Refused(std::string problem) { return {std::nullopt, std::move(problem)}; }

// Inflates the joined data of the IDAT chunks into a small scratch buffer, counting what comes
// out: empty when exactly `expected` bytes come out, the problem otherwise. It stops as soon as
// the count passes `expected`.
class DataInflater {
 public:
    // inflateInit reads the allocator fields, which the zeroed stream_ leaves at zlib's defaults.
    explicit DataInflater(long long expected) : expected_(expected) { ok_ = inflateInit(&stream_) == Z_OK; }
    ~DataInflater() {
        if (ok_) inflateEnd(&stream_);
    }
    // zlib's state points back at its stream, so a copied or moved object would break it; CheckPng
    // builds it in place.
    DataInflater(const DataInflater&) = delete;
    DataInflater& operator=(const DataInflater&) = delete;

    // Feeds one chunk's data; false once the data is refused (Problem says why).
    bool Feed(std::string_view data) {
        if (!ok_) return Fail("the inflater cannot start");
        if (ended_) return data.empty() || Fail("it has image data after the end of its compressed stream");
        // zlib's input pointer is not const by default, but inflate only reads through it.
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        stream_.avail_in = static_cast<uInt>(data.size());
        while (stream_.avail_in > 0) {
            stream_.next_out = scratch_.data();
            stream_.avail_out = static_cast<uInt>(scratch_.size());
            const int result = inflate(&stream_, Z_NO_FLUSH);
            // Tested before the result code, so data that grows too large is refused even on the
            // round that ends the stream.
            if (static_cast<long long>(stream_.total_out) > expected_) {
                return Fail("its image data inflates past the " + std::to_string(expected_) +
                            " bytes its header describes");
            }
            if (result == Z_STREAM_END) {
                ended_ = true;
                return stream_.avail_in == 0 || Fail("it has image data after the end of its compressed stream");
            }
            if (result != Z_OK) return Fail("its image data is not a valid compressed stream");
        }
        return true;
    }
    // After the last chunk: whether the data was whole.
    bool Finish() {
        if (!problem_.empty()) return false;
        // The count alone is not enough: a stream can yield every byte and still lack its end and
        // checksum.
        if (!ended_ || static_cast<long long>(stream_.total_out) != expected_) {
            return Fail("its image data ends after " + std::to_string(stream_.total_out) + " of " +
                        std::to_string(expected_) + " bytes");
        }
        return true;
    }
    const std::string& Problem() const { return problem_; }

 private:
    bool Fail(std::string problem) {
        problem_ = std::move(problem);
        return false;
    }

    z_stream stream_{};
    long long expected_;
    bool ok_ = false;
    bool ended_ = false;
    std::string problem_;
    std::array<Bytef, SCRATCH_BYTES> scratch_{};
};

}  // namespace

// Gives 0 for a header that cannot be valid. Otherwise it is the size of the inflated data, not of
// the pixels: a 5x5 grey picture of 8 bits takes 30 bytes plain and 36 interlaced, as its passes
// have 11 rows in place of 5.
long long PngImageDataBytes(long long width, long long height, int bitDepth, int colourType, bool interlaced) {
    const int channels = Channels(colourType);
    if (width < 1 || height < 1 || channels == 0 || !ValidDepth(colourType, bitDepth)) return 0;
    auto rows = [&](long long w, long long h) {
        // An empty pass has no rows, so not even their filter bytes.
        if (w < 1 || h < 1) return 0LL;
        // One filter byte, then the row's bits rounded up to whole bytes. Ten pixels of 1 bit take
        // 2 + 1 bytes, so three such rows take 9.
        return h * (1 + (w * channels * bitDepth + 7) / 8);
    };
    if (!interlaced) return rows(width, height);
    // The seven passes of Adam7: where each starts and how far apart its pixels lie.
    constexpr int PASSES[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    long long total = 0;
    for (const auto& pass : PASSES) {
        // Rounds up the pixels left after the start: at width 5 the second pass, starting at 4,
        // has (5 - 4 + 7) / 8 = 1 column; at width 4 it has none.
        const long long w = width > pass[0] ? (width - pass[0] + pass[2] - 1) / pass[2] : 0;
        const long long h = height > pass[1] ? (height - pass[1] + pass[3] - 1) / pass[3] : 0;
        total += rows(w, h);
    }
    return total;
}

PngCheckResult CheckPng(std::string_view bytes, const PngLimits& limits) {
    if (!bytes.starts_with(SIGNATURE)) return Refused("it is not a PNG");
    CheckedPng checked;
    checked.bytes.append(SIGNATURE);
    std::optional<DataInflater> inflater;
    bool seenHeader = false, seenData = false, dataEnded = false, palette = false;
    int colourType = 0;
    std::size_t at = SIGNATURE.size();
    for (;;) {
        // A chunk has 12 bytes around its data: length, name and checksum, 4 each. `at` never
        // passes the end, so the subtraction cannot wrap. A file without IEND ends up here too.
        if (bytes.size() - at < 12) return Refused("it ends inside a chunk");
        const std::uint32_t length = ReadBigEndian(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (length > 0x7fffffffu || bytes.size() - at - 12 < length) return Refused("it ends inside a chunk");
        const std::string_view data = bytes.substr(at + 8, length);
        const std::string_view whole = bytes.substr(at, 12 + std::size_t{length});
        at += whole.size();
        for (char c : type) {
            if (!std::isalpha(static_cast<unsigned char>(c))) return Refused("it has a chunk without a valid name");
        }
        // The checksum covers name and data but not the length field, hence the start at 4 and the
        // 4 extra bytes.
        const auto crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(whole.data() + 4), length + 4);
        // A capital first letter marks a chunk a decoder must understand: 'I' (0x49) lacks the
        // 0x20 bit, 't' (0x74) has it.
        const bool critical = (static_cast<unsigned char>(type[0]) & 0x20) == 0;
        if (critical && crc != ReadBigEndian(whole, 8 + length)) {
            return Refused("its " + std::string(type) + " chunk is damaged");
        }
        if (!seenHeader) {
            // The fixed length also guards the reads up to data[12] below.
            if (type != "IHDR" || length != 13) return Refused("it does not start with its header");
            seenHeader = true;
            const long long width = ReadBigEndian(data, 0), height = ReadBigEndian(data, 4);
            const int bitDepth = static_cast<unsigned char>(data[8]);
            colourType = static_cast<unsigned char>(data[9]);
            const int interlace = static_cast<unsigned char>(data[12]);
            // The sides come before the product: two unchecked 32-bit sides times 4 could overflow
            // long long.
            if (width > limits.maxSide || height > limits.maxSide) {
                return Refused("it is " + std::to_string(width) + "x" + std::to_string(height) + " pixels, more than " +
                               std::to_string(limits.maxSide) + " a side");
            }
            // Counted at 4 bytes a pixel, the size of the decoded RGBA, whatever the file's own
            // colour type.
            if (width * height * 4 > limits.maxPixelBytes) {
                return Refused("its " + std::to_string(width) + "x" + std::to_string(height) +
                               " pixels would take more than " + std::to_string(limits.maxPixelBytes) + " bytes");
            }
            const long long expected = PngImageDataBytes(width, height, bitDepth, colourType, interlace == 1);
            // Bytes 10 and 11 are the compression and filter methods, for which PNG defines only
            // 0.
            if (expected == 0 || data[10] != 0 || data[11] != 0 || interlace > 1) {
                return Refused("its header is not valid");
            }
            checked.width = static_cast<int>(width);
            checked.height = static_cast<int>(height);
            inflater.emplace(expected);
            checked.bytes.append(whole);
            continue;
        }
        if (type == "IDAT") {
            if (dataEnded) return Refused("its image data is split by other chunks");
            if (colourType == 3 && !palette) return Refused("its palette is missing");
            seenData = true;
            if (!inflater->Feed(data)) return Refused(inflater->Problem());
            checked.bytes.append(whole);
            continue;
        }
        // Any other chunk closes the run of IDAT chunks; a later IDAT is then refused.
        if (seenData) dataEnded = true;
        if (type == "IEND") {
            if (!seenData) return Refused("it has no image data");
            if (!inflater->Finish()) return Refused(inflater->Problem());
            checked.bytes.append(whole);
            // Bytes after IEND are neither read nor copied.
            return {std::move(checked), {}};
        }
        if (type == "PLTE" || type == "tRNS") {
            if (seenData) return Refused("its " + std::string(type) + " chunk comes after the image data");
            palette = palette || type == "PLTE";
            checked.bytes.append(whole);
            continue;
        }
        // A second IHDR ends here as well, since the header branch runs only once.
        if (critical) return Refused("it has a chunk no decoder knows: " + std::string(type));
        // Text, colour profiles, animation frames and the rest are left out.
    }
}

}  // namespace Beatclash::Platform
