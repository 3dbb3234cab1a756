// Pictures from outside: the check that bounds a PNG before it is decoded (its header's size,
// its image data inflated no further than that size, only the chunks a decoder needs), and the
// worker that decodes it off the frame thread and hands it over on a later frame.
#include "engine/render/PictureDecoder.h"

#include "../../fixtures/CraftedPng.h"
#include "base/Log.h"
#include "engine/render/MemoryPictures.h"
#include "engine/render/PngCheck.h"
#include "platform/FrameHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace Beatclash::Platform;
namespace png = CraftedPng;

namespace {

constexpr std::uint32_t BLUE = 0x2878dcff;

// The icon of the report: 512x512 pixels whose image data inflates to 100 MB (the report's inflated to 400 MB).
const std::string& InflatingIcon() {
    static const std::string bytes = png::Bomb(512, 512, 100'000'000);
    return bytes;
}

// The input step of a loop, run by hand.
class FakeHost : public FrameHost {
 public:
    explicit FakeHost(bool headless) : headless_(headless) {}
    int AddHook(FrameHook step, std::function<void()> work, int) override {
        if (step == FrameHook::InputEvents) input_.push_back(std::move(work));
        return static_cast<int>(input_.size());
    }
    void RemoveHook(int handle) override { input_[handle - 1] = nullptr; }
    bool IsHeadless() const override { return headless_; }
    void Quit(int) override {}
    void RunInputStep() {
        for (auto& work : input_) {
            if (work) work();
        }
    }

 private:
    bool headless_;
    std::vector<std::function<void()>> input_;
};

class PictureDecoderTest : public ::testing::Test {
 protected:
    void SetUp() override {
        listener_ = AddLogListener([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Warning) warnings.emplace_back(text);
        });
    }
    void TearDown() override {
        RemoveLogListener(listener_);
        MemoryPictures::Clear();
    }
    std::vector<std::string> warnings;

 private:
    int listener_ = 0;
};

}  // namespace

TEST(PngCheck, APictureWithinItsLimitsPassesAndDecodesToItsPixels) {
    std::string problem;
    auto pixels = PictureDecoder::Decode(png::Plain(64, 32, BLUE), {.maxSide = 512}, problem);
    ASSERT_TRUE(pixels) << problem;
    EXPECT_EQ(pixels->width, 64);
    EXPECT_EQ(pixels->height, 32);
    EXPECT_EQ(pixels->At(63, 31), (Rgba{0x28, 0x78, 0xdc, 0xff}));
}

TEST(PngCheck, WhatIsRefusedBeforeAnythingIsDecoded) {
    const std::string rows = png::Rows(8, 8, BLUE);
    std::string damagedHeader = png::Plain(8, 8, BLUE);
    damagedHeader[8 + 8 + 3] ^= 1;  // a byte of the width, so its checksum no longer matches
    struct Case {
        const char* what;
        std::string bytes;
        PngLimits limits;
        const char* problem;
    };
    const Case cases[] = {
        {"not a PNG", "GIF89a\x01\x00\x01\x00", {}, "not a PNG"},
        // 60 bytes that claim ten billion pixels.
        {"a header claiming 100000x100000", png::Png(png::Header(100000, 100000), "", png::Deflate("")), {}, "a side"},
        {"8 MiB of pixels in a side limit of 4096",
         png::Png(png::Header(2048, 1024), "", png::Deflate("")),
         {},
         "would take more than 4194304 bytes"},
        {"wider than the icon limit", png::Plain(600, 40, BLUE), {.maxSide = 512}, "more than 512 a side"},
        {"512x512 inflating to 100 MB", InflatingIcon(), {.maxSide = 512}, "inflates past the 1049088"},
        {"rows missing",
         png::Png(png::Header(8, 8), "", png::Deflate(rows.substr(0, rows.size() / 2))),
         {},
         "ends after"},
        {"a damaged header", damagedHeader, {}, "IHDR chunk is damaged"},
        {"a palette picture without its palette",
         png::Png(png::Header(8, 8, 8, 3), "", png::Deflate(std::string(8 * 9, '\0'))),
         {},
         "palette is missing"},
        {"cut short", png::Plain(8, 8, BLUE).substr(0, 40), {}, "ends inside a chunk"},
    };
    for (const Case& c : cases) {
        const PngCheckResult result = CheckPng(c.bytes, c.limits);
        EXPECT_FALSE(result.png) << c.what;
        EXPECT_NE(result.problem.find(c.problem), std::string::npos) << c.what << ": " << result.problem;
    }
}

TEST(PngCheck, OnlyTheChunksADecoderNeedsReachIt) {
    // A text, a compressed text that inflates to a megabyte, a gamma.
    const std::string extras = png::Chunk("tEXt", std::string("Comment\0made here", 17)) +
                               png::Chunk("zTXt", std::string("k\0\0", 3) + png::Deflate(std::string(1 << 20, 'x'))) +
                               png::Chunk("gAMA", png::BigEndian(45455));
    const std::string file = png::Png(png::Header(16, 16), extras, png::Deflate(png::Rows(16, 16, BLUE)));
    const PngCheckResult result = CheckPng(file, {});
    ASSERT_TRUE(result.png) << result.problem;
    for (const char* left : {"tEXt", "zTXt", "gAMA"}) {
        EXPECT_EQ(result.png->bytes.find(left), std::string::npos) << left << " is left out";
    }
    std::string problem;
    auto pixels = PictureDecoder::Decode(file, {}, problem);
    ASSERT_TRUE(pixels) << problem;
    EXPECT_EQ(pixels->At(7, 7), (Rgba{0x28, 0x78, 0xdc, 0xff}));
}

TEST(PngCheck, ImageDataIsCountedRowByRowAndPassByPass) {
    struct Case {
        long long width, height;
        int depth, colour;
        bool interlaced;
        long long bytes;
    };
    const Case cases[] = {
        {8, 8, 8, 0, false, 8 * 9},          // grey: a byte a pixel and a filter byte a row
        {3, 2, 16, 6, false, 2 * (1 + 24)},  // 16-bit RGBA: eight bytes a pixel
        {5, 3, 1, 0, false, 3 * 2},          // one bit a pixel, rounded up to a byte
        {8, 8, 8, 0, true, 2 + 2 + 3 + 6 + 10 + 20 + 36},
        {2, 2, 8, 2, true, 4 + 4 + 7},  // passes 1, 6 and 7 only
        {1, 1, 8, 6, true, 5},
        {8, 8, 16, 3, false, 0},  // no 16-bit palettes
        {0, 8, 8, 6, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PngImageDataBytes(c.width, c.height, c.depth, c.colour, c.interlaced), c.bytes)
            << c.width << "x" << c.height << " depth " << c.depth << " colour " << c.colour
            << (c.interlaced ? " interlaced" : "");
    }
    // The decoder agrees: an interlaced 8x8 grey picture of 79 bytes of data decodes whole.
    std::string problem;
    auto pixels = PictureDecoder::Decode(png::Png(png::Header(8, 8, 8, 0, 1), "", png::Deflate(std::string(79, '\0'))),
                                         {}, problem);
    ASSERT_TRUE(pixels) << problem;
    EXPECT_EQ(pixels->At(7, 7), (Rgba{0, 0, 0, 255}));
}

TEST_F(PictureDecoderTest, APictureIsDecodedOffTheFrameAndHandedOverOnALaterFrame) {
    FakeHost host(false);
    PictureDecoder decoder(host);
    ASSERT_EQ(PictureDecoder::Current(), &decoder);
    std::vector<std::optional<Sprite>> got;
    const auto mainThread = std::this_thread::get_id();
    decoder.SetHeld(true);
    decoder.AddPng("icon", png::Plain(4, 2, BLUE), {.maxSide = 512}, [&](std::optional<Sprite> sprite) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread) << "handed over on the main thread";
        got.push_back(std::move(sprite));
    });
    // The frame goes on while the picture waits for the worker.
    host.RunInputStep();
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(decoder.Outstanding(), 1);
    EXPECT_EQ(MemoryPictures::Pixels("memory:icon"), nullptr);

    decoder.SetHeld(false);
    decoder.WaitUntilDecoded();
    EXPECT_TRUE(got.empty()) << "nothing is handed over between frames";
    host.RunInputStep();
    ASSERT_EQ(got.size(), 1u);
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0]->path, "memory:icon");
    EXPECT_EQ(got[0]->Size().x, 4.0f);
    EXPECT_EQ(got[0]->Size().y, 2.0f);
    const PixelImage* pixels = MemoryPictures::Pixels("memory:icon");
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->At(3, 1), (Rgba{0x28, 0x78, 0xdc, 0xff}));
    EXPECT_EQ(decoder.Outstanding(), 0);
}

TEST_F(PictureDecoderTest, HeadlessTheFrameThatAsksIsTheFrameThatShows) {
    FakeHost host(true);
    PictureDecoder decoder(host);
    int shown = 0;
    for (int i = 0; i < 3; ++i) {
        decoder.AddPng("icon" + std::to_string(i), png::Plain(8, 8, BLUE), {},
                       [&](std::optional<Sprite> sprite) { shown += sprite.has_value(); });
    }
    host.RunInputStep();
    EXPECT_EQ(shown, 3);
}

TEST_F(PictureDecoderTest, ARefusedPictureGivesNothingAndTheLogSaysWhy) {
    FakeHost host(true);
    PictureDecoder decoder(host);
    std::vector<std::optional<Sprite>> got;
    decoder.AddPng("bomb", InflatingIcon(), {.maxSide = 512},
                   [&](std::optional<Sprite> sprite) { got.push_back(std::move(sprite)); });
    host.RunInputStep();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0]);
    EXPECT_EQ(MemoryPictures::Pixels("memory:bomb"), nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("memory:bomb is refused: its image data inflates past"), std::string::npos)
        << warnings[0];
}
