// Sound files that lie about themselves cannot break playback: a clip is as long as what its
// stream really holds, and a source that ends early reads as silence however far it is pulled.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioResampler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace Beatclash::Platform;

namespace {

std::string ReadFixture(const std::string& file) {
    const auto path = std::filesystem::path(BEATCLASH_BINARY_DIR) / "tests/engine/audio/fixtures/audio" / file;
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The page checksum of the Ogg format: CRC-32, polynomial 0x04c11db7, no reflection, with
// the checksum field itself read as zero.
std::uint32_t OggCrc(const std::string& page) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(i >= 22 && i < 26 ? 0 : page[i]);
        crc ^= static_cast<std::uint32_t>(byte) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

// The same file with its last page stating `granule` frames, checksum mended so the page reads.
std::string WithLastGranule(std::string bytes, std::uint64_t granule) {
    const std::size_t last = bytes.rfind("OggS");
    EXPECT_NE(last, std::string::npos);
    for (int i = 0; i < 8; ++i) bytes[last + 6 + i] = static_cast<char>(granule >> (8 * i) & 0xff);
    const auto segments = static_cast<std::uint8_t>(bytes[last + 26]);
    std::size_t length = 27 + segments;
    for (int i = 0; i < segments; ++i) length += static_cast<std::uint8_t>(bytes[last + 27 + i]);
    const std::uint32_t crc = OggCrc(bytes.substr(last, length));
    for (int i = 0; i < 4; ++i) bytes[last + 22 + i] = static_cast<char>(crc >> (8 * i) & 0xff);
    return bytes;
}

std::int64_t FramesDecoded(const AudioClip& clip) {
    auto decoder = clip.OpenDecoder(0);
    std::vector<float> block(2 * 4096);
    std::int64_t frames = 0;
    for (int got; (got = decoder->Read(block.data(), 4096)) > 0;) frames += got;
    return frames;
}

}  // namespace

// A last page that claims 1.6e12 s, or a few seconds more than the stream holds: the clip
// is as long as its packets decode, so the battle over it ends with the music.
TEST(AudioDamageTest, ALastPageThatStatesAForgedLengthPlaysOnlyWhatTheStreamHolds) {
    for (const char* file : {"long44k.ogg", "long48k.ogg"}) {
        const std::string bytes = ReadFixture(file);
        const auto honest = AudioClip::Open(std::make_shared<const std::string>(bytes), file);
        ASSERT_TRUE(honest) << file;
        for (std::uint64_t forged : {std::uint64_t{1} << 62, std::uint64_t{44100} * 20}) {
            const auto clip =
                AudioClip::Open(std::make_shared<const std::string>(WithLastGranule(bytes, forged)), file);
            ASSERT_TRUE(clip) << file << " still opens";
            EXPECT_NEAR(clip->Length(), honest->Length(), 0.05) << file << " states " << forged;
            EXPECT_EQ(FramesDecoded(*clip), clip->Frames()) << file << ": streamed to its length, no further";
        }
    }
}

// An honest length is kept to the frame: the count of the packets never shortens a clip.
TEST(AudioDamageTest, AnHonestStreamKeepsItsStatedLength) {
    const auto clip = AudioClip::Open(std::make_shared<const std::string>(ReadFixture("long44k.ogg")), "long44k.ogg");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Frames(), 576000) << "twelve seconds at 44.1 kHz, as 48 kHz frames";
}

// A stream cut short in the middle of a page: opened, played to its end, never past it.
TEST(AudioDamageTest, AStreamCutShortPlaysToWhereItEnds) {
    const std::string bytes = ReadFixture("long44k.ogg");
    const auto clip =
        AudioClip::Open(std::make_shared<const std::string>(bytes.substr(0, bytes.size() / 2 + 333)), "long44k.ogg");
    if (!clip) GTEST_SKIP() << "the cut file does not open at all, which is safe too";
    EXPECT_LT(clip->Length(), 12.0);
    EXPECT_EQ(FramesDecoded(*clip), clip->Frames());
}

// A resampler whose source ended early is pulled on for far more frames than it ever held:
// silence, and nothing it holds is dropped twice.
TEST(AudioDamageTest, AResamplerPulledFarPastItsEndGivesSilence) {
    AudioResampler resampler(44100, 0);
    std::vector<float> source(2 * 1000, 0.5f);
    resampler.Push(source.data(), 1000);
    resampler.End();
    std::vector<float> out(2 * 4096);
    int total = 0;
    float lastBlockPeak = 1.0f;
    for (int block = 0; block < 200; ++block) {
        const int got = resampler.Pull(out.data(), 4096);
        ASSERT_EQ(got, 4096) << "an ended source gives frames on demand";
        total += got;
        lastBlockPeak = 0.0f;
        for (int i = 0; i < 2 * got; ++i) lastBlockPeak = std::max(lastBlockPeak, std::abs(out[i]));
    }
    EXPECT_EQ(total, 200 * 4096);
    EXPECT_EQ(lastBlockPeak, 0.0f) << "past the end: silence";
}
