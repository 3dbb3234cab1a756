// Long clips stream: opening reads the header only, playing decodes small blocks ahead of the
// mixer, and a run nobody listens to decodes nothing at all.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace Beatclash::Platform;

namespace {

std::shared_ptr<const AudioClip> OpenFixture(const std::string& file) {
    const auto path = std::filesystem::path(BEATCLASH_BINARY_DIR) / "tests/engine/audio/fixtures/audio" / file;
    std::ifstream in(path, std::ios::binary);
    auto bytes =
        std::make_shared<const std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return AudioClip::Open(bytes, file);
}

// Reads a decoder to its end in blocks of changing sizes, as a ring's free space comes.
std::vector<float> ReadAll(AudioDecoder& decoder) {
    std::vector<float> all;
    std::vector<float> block(2 * 5000);
    for (int size = 1;; size = size * 7 % 4999 + 1) {
        const int got = decoder.Read(block.data(), size);
        if (got == 0) return all;
        all.insert(all.end(), block.begin(), block.begin() + 2 * got);
    }
}

float MaxDifference(const float* a, const float* b, std::size_t count) {
    float worst = 0.0f;
    for (std::size_t i = 0; i < count; ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

}  // namespace

TEST(AudioStreamTest, OpeningALongClipReadsItsLengthAndDecodesNothing) {
    for (const auto& [file, rate, channels] :
         {std::tuple{"long48k.ogg", 48000, 2}, std::tuple{"long44k.ogg", 44100, 1}}) {
        auto clip = OpenFixture(file);
        ASSERT_NE(clip, nullptr) << file;
        EXPECT_TRUE(clip->IsStreamed()) << file;
        EXPECT_FALSE(clip->HoldsSamples()) << file << ": opening decodes nothing";
        EXPECT_EQ(clip->Frames(), 576000) << file << ": twelve seconds at 48 kHz, from the header alone";
        EXPECT_EQ(clip->SourceRate(), rate);
        EXPECT_EQ(clip->SourceChannels(), channels);
    }
    EXPECT_FALSE(OpenFixture("tone.ogg")->IsStreamed()) << "a short clip is held";
}

// Block by block, from the start or from a seek, the stream gives exactly the whole decode's
// samples, also when it resamples (the resampler places every frame from its index alone).
TEST(AudioStreamTest, StreamedBlocksMatchTheWholeDecodeFromAnyStart) {
    for (const char* file : {"long48k.ogg", "long44k.ogg"}) {
        auto clip = OpenFixture(file);
        ASSERT_NE(clip, nullptr);
        auto streamed = ReadAll(*clip->OpenDecoder(0));
        ASSERT_EQ(streamed.size(), static_cast<std::size_t>(clip->Frames()) * 2)
            << file << ": exactly the clip's length";
        const float* whole = clip->Samples();
        EXPECT_EQ(MaxDifference(streamed.data(), whole, streamed.size()), 0.0f) << file;

        const std::int64_t start = 7 * 48000 + 123;
        auto later = ReadAll(*clip->OpenDecoder(start));
        ASSERT_EQ(later.size(), static_cast<std::size_t>(clip->Frames() - start) * 2) << file;
        EXPECT_EQ(MaxDifference(later.data(), whole + start * 2, later.size()), 0.0f) << file << ": from a seek";
    }
}

// The mixer takes what is ready; frames not decoded in time are silent and dropped when they
// come, so the stream stays on the mixer's position, and a loop carries on from the start.
TEST(AudioStreamTest, ALateFillIsSkippedAndALoopWrapsToTheStart) {
    auto clip = OpenFixture("long48k.ogg");
    const float* whole = clip->Samples();
    AudioStream stream(clip, clip->Frames() - 10000, true);
    std::vector<float> out(2 * 3000, 0.0f);

    stream.MixInto(out.data(), 3000, 1.0f);  // nothing decoded yet
    EXPECT_EQ(MaxDifference(out.data(), std::vector<float>(out.size()).data(), out.size()), 0.0f) << "silence";
    stream.FillAhead(4000);
    EXPECT_EQ(stream.Ready(), 4000);
    std::fill(out.begin(), out.end(), 0.0f);
    stream.MixInto(out.data(), 3000, 1.0f);
    const std::int64_t at = clip->Frames() - 10000 + 3000;
    EXPECT_EQ(MaxDifference(out.data(), whole + at * 2, out.size()), 0.0f) << "the skipped frames are not played late";

    // 4000 frames on, the clip's last 4000 frames and then its beginning.
    stream.FillAhead(AudioStream::CAPACITY_FRAMES);
    std::vector<float> tail(2 * 7000, 0.0f);
    stream.MixInto(tail.data(), 1000, 1.0f);
    std::fill(tail.begin(), tail.end(), 0.0f);
    stream.MixInto(tail.data(), 7000, 1.0f);
    const std::int64_t from = at + 3000 + 1000;
    const std::int64_t toEnd = clip->Frames() - from;
    ASSERT_EQ(toEnd, 3000);
    EXPECT_EQ(MaxDifference(tail.data(), whole + from * 2, static_cast<std::size_t>(toEnd) * 2), 0.0f);
    EXPECT_EQ(MaxDifference(tail.data() + toEnd * 2, whole, static_cast<std::size_t>(7000 - toEnd) * 2), 0.0f)
        << "the loop goes on from the first frame";
}

// Listened to, a streamed source sounds exactly like its decoded samples; headless and
// unheard, a whole run of it keeps exact positions and decodes nothing.
TEST(AudioStreamTest, AStreamedSourceSoundsRightWhenHeardAndDecodesNothingWhenNot) {
    {
        AudioSystem system(AudioSystem::Output::Simulated);
        std::vector<float> output;
        system.Simulated()->SetListener(
            [&](std::span<const float> block) { output.insert(output.end(), block.begin(), block.end()); });
        system.AfterClock(0.0);
        auto clip = OpenFixture("long48k.ogg");
        AudioSource source;
        source.SetClip(clip);
        source.SetTime(3.0);
        source.Play();
        for (int frame = 1; frame <= 120; ++frame) system.AfterClock(frame / 60.0);
        ASSERT_EQ(output.size(), 2u * 96000u);
        const auto whole = OpenFixture("long48k.ogg");  // a fresh copy, decoded whole to compare
        EXPECT_EQ(MaxDifference(output.data(), whole->Samples() + 3 * 48000 * 2, output.size()), 0.0f);
        EXPECT_EQ(source.TimeSamples(), 5 * 48000);
        EXPECT_FALSE(clip->HoldsSamples()) << "the played clip itself was streamed, never decoded whole";
    }
    {
        EngineConfig config;
        config.headless = true;
        config.fps = 60;
        Engine engine(config);
        AudioSystem audio(engine);
        auto clip = OpenFixture("long48k.ogg");
        AudioSource source;
        source.SetClip(clip);
        source.Play();
        int frames = 0;
        while (source.IsPlaying() || frames == 0) {
            engine.RunFrame();
            ++frames;
        }
        EXPECT_EQ(source.TimeSamples(), clip->Frames()) << "the end, exactly";
        EXPECT_GE(frames, 12 * 60);
        EXPECT_FALSE(clip->HoldsSamples()) << "headless, nothing was decoded";
    }
}

// Silence of any length costs nothing: a chart whose last note is far away plays over it.
TEST(AudioStreamTest, SilenceIsALengthWithoutSamples) {
    const std::int64_t frames = static_cast<std::int64_t>(1e10 / 1000.0 * 48000.0);
    auto silence = AudioClip::Silence("silence", frames);
    EXPECT_EQ(silence->Frames(), frames);
    EXPECT_EQ(silence->Samples(), nullptr);
    EXPECT_FALSE(silence->HoldsSamples());

    AudioSystem system(AudioSystem::Output::Simulated);
    std::vector<float> output;
    system.Simulated()->SetListener(
        [&](std::span<const float> block) { output.insert(output.end(), block.begin(), block.end()); });
    system.AfterClock(0.0);
    AudioSource source;
    source.SetClip(silence);
    source.Play();
    for (int frame = 1; frame <= 3; ++frame) system.AfterClock(frame / 60.0);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.TimeSamples(), 2400);
    ASSERT_EQ(output.size(), 2u * 2400u);
    for (float sample : output) ASSERT_EQ(sample, 0.0f);
}

// A song opened from its file holds no copy of it: it reads the file in place as it plays,
// giving the same samples as from the bytes in memory. A short clip keeps its bytes.
TEST(AudioStreamTest, ALongClipFromItsFileReadsItInPlace) {
    const auto folder = std::filesystem::path(BEATCLASH_BINARY_DIR) / "tests/engine/audio/fixtures/audio";
    auto read = [&](const char* file) {
        std::ifstream in(folder / file, std::ios::binary);
        return std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                                   std::istreambuf_iterator<char>());
    };
    auto inMemory = AudioClip::Open(read("long44k.ogg"), "long44k.ogg");
    auto inPlace = AudioClip::Open(read("long44k.ogg"), "long44k.ogg", folder / "long44k.ogg");
    ASSERT_NE(inPlace, nullptr);
    EXPECT_GT(inMemory->EncodedBytesInMemory(), 0u);
    EXPECT_EQ(inPlace->EncodedBytesInMemory(), 0u);
    EXPECT_EQ(inPlace->Frames(), inMemory->Frames());
    const std::int64_t start = 3 * 48000 + 17;
    auto fromFile = ReadAll(*inPlace->OpenDecoder(start));
    auto fromBytes = ReadAll(*inMemory->OpenDecoder(start));
    ASSERT_EQ(fromFile.size(), fromBytes.size());
    EXPECT_EQ(MaxDifference(fromFile.data(), fromBytes.data(), fromFile.size()), 0.0f);

    auto shortClip = AudioClip::Open(read("tone.ogg"), "tone.ogg", folder / "tone.ogg");
    EXPECT_GT(shortClip->EncodedBytesInMemory(), 0u) << "a held clip decodes from its bytes";
    auto otherFile = AudioClip::Open(read("long44k.ogg"), "long44k.ogg", folder / "long48k.ogg");
    EXPECT_GT(otherFile->EncodedBytesInMemory(), 0u) << "a file that is not the one read is not used";
}
