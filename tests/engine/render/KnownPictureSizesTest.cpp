// Picture sizes listed at build time: the listing reads back what was written and skips lines
// that do not read, an entry holds only for the file it was made from, and the listing the
// build made agrees with every picture it names.
#include "engine/render/KnownPictureSizes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/Sprite.h"

using namespace Beatclash::Platform;
namespace fs = std::filesystem;

namespace {

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(KnownPictureSizes, TheListingReadsBackAndSkipsLinesThatDoNotRead) {
    const std::string text = PictureSizeLine("ui/home/bg.svg", 2741, {720, 1280}) +
                             PictureSizeLine("art/notes/arrow.png", 90, {72.5f, 64}) +
                             "ui/short.svg\t12\t30\n"        // a field missing
                             "ui/long.svg\t12\t30\t30\t1\n"  // one too many
                             "ui/word.svg\tmany\t30\t30\n"   // not a count
                             "ui/flat.svg\t12\t30\t0\n"      // no height
                             "ui/unit.svg\t12\t30px\t30\n"   // a unit
                             "\t12\t30\t30\n"                // no path
                             "ui/last.svg\t7\t16\t16";       // no newline at the end
    const PictureSizeListing listing = ParsePictureSizes(text);
    ASSERT_EQ(listing.size(), 3u);
    EXPECT_EQ(listing.at("ui/home/bg.svg").bytes, 2741u);
    EXPECT_EQ(listing.at("ui/home/bg.svg").size, (Vec2{720, 1280}));
    EXPECT_EQ(listing.at("art/notes/arrow.png").size, (Vec2{72.5f, 64}));
    EXPECT_EQ(listing.at("ui/last.svg").size, (Vec2{16, 16}));
}

TEST(KnownPictureSizes, AnEntryHoldsOnlyWhileTheFileHasTheBytesListed) {
    const fs::path folder = fs::temp_directory_path() / "known-picture-sizes-test";
    fs::create_directories(folder);
    const fs::path file = folder / "ball.svg";
    const std::string made = R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60"/>)";
    std::ofstream(file, std::ios::binary) << made;
    // The listing says 120x90: only the listing can give that size.
    const PictureSizeListing listing = ParsePictureSizes(PictureSizeLine("ui/ball.svg", made.size(), {120, 90}));
    EXPECT_EQ(KnownPictureSizeOf(listing, "ui/ball.svg", file), (Vec2{120, 90}));
    EXPECT_FALSE(KnownPictureSizeOf(listing, "ui/other.svg", file)) << "not listed";
    EXPECT_FALSE(KnownPictureSizeOf(listing, "ui/ball.svg", folder / "missing.svg"));

    std::ofstream(file, std::ios::binary) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="60"/>)";
    EXPECT_FALSE(KnownPictureSizeOf(listing, "ui/ball.svg", file)) << "edited since the listing was made";
    fs::remove_all(folder);
}

TEST(KnownPictureSizes, TheBuiltListingAgreesWithEveryPictureItNames) {
    const fs::path assets = fs::path(BEATCLASH_SOURCE_DIR) / "assets";
    const std::string text = ReadWhole(fs::path(BEATCLASH_BINARY_DIR) / "assets" / std::string(PICTURE_SIZES_FILE));
    const PictureSizeListing listing = ParsePictureSizes(text);
    ASSERT_GT(listing.size(), 500u) << "the build lists the game's pictures";
    for (const auto& [relative, entry] : listing) {
        const fs::path file = assets / relative;
        const std::string bytes = ReadWhole(file);
        ASSERT_EQ(bytes.size(), entry.bytes) << relative;
        const auto size = PictureSizeFromBytes(bytes, file.extension() == ".svg");
        ASSERT_TRUE(size) << relative;
        EXPECT_EQ(*size, entry.size) << relative;
    }
    // Every authored SVG is listed.
    int svgs = 0;
    for (const auto& item : fs::recursive_directory_iterator(assets)) {
        if (item.path().extension() != ".svg") continue;
        ++svgs;
        EXPECT_TRUE(listing.count(fs::relative(item.path(), assets).generic_string())) << item.path();
    }
    EXPECT_GT(svgs, 0);
}

}  // namespace
