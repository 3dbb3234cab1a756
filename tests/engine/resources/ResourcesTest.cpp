/*
 * Loads text, JSON and sprites by path and checks both the results and the error lines written on
 * failure. Before each test the fixture swaps the global asset roots for a fixture folder, empties
 * the cache and starts recording error-level log lines; afterwards it undoes all three. The tests
 * compare returned pointers to show that a file is shared through the cache, and read the recorded
 * lines to show how a failed load is reported.
 */
#include "engine/resources/Resources.h"

#include "base/Log.h"
#include "engine/render/Sprite.h"
#include "platform/AssetRoots.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

using namespace Beatclash::Platform;

namespace {

// Points the asset roots at the test fixtures for one test and collects the error lines.
class ResourcesTest : public ::testing::Test {
 protected:
    void SetUp() override {
        saved_ = AssetRootList();
        SetAssetRoots({std::filesystem::path(BEATCLASH_SOURCE_DIR) / "tests/engine/resources/fixtures/resources"});
        Resources::ClearCache();
        listener_ = AddLogListener([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors_.emplace_back(text);
        });
    }
    void TearDown() override {
        // The listener's lambda holds this fixture's address, so it must be removed before the
        // fixture is destroyed.
        RemoveLogListener(listener_);
        SetAssetRoots(saved_);
        // Without this, entries read from the fixture folder would stay cached for whatever runs
        // next.
        Resources::ClearCache();
    }

    std::vector<std::filesystem::path> saved_;
    std::vector<std::string> errors_;
    int listener_ = 0;
};

}  // namespace

TEST_F(ResourcesTest, LoadsTextAndJsonWithOrWithoutTheirExtension) {
    auto text = Resources::LoadText("SourceData/Notes");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "line one\nline two\n");
    // Compares pointers, not contents: a second copy with equal text would fail.
    EXPECT_EQ(Resources::LoadText("SourceData/Notes.txt"), text) << "the same file is one cache entry";

    auto document = Resources::LoadJson("SourceData/DataSongs");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ((*document)["listSongConfig"][0]["nameSong"], "alpha");
    EXPECT_EQ((*document)["amountGift"], 50);
    EXPECT_EQ(Resources::LoadJson("SourceData/DataSongs.json"), document);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(ResourcesTest, ServesTheCachedCopyUntilTheCacheIsCleared) {
    auto dir = std::filesystem::temp_directory_path() / "beatclash-resources-cache";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before it is loaded.
    std::ofstream(dir / "value.json") << R"({"n": 1})";
    SetAssetRoots({dir});
    auto first = Resources::LoadJson("value");
    ASSERT_NE(first, nullptr);
    std::ofstream(dir / "value.json") << R"({"n": 2})";
    // The file already holds 2 here, so 1 can only come from the cache.
    EXPECT_EQ((*Resources::LoadJson("value"))["n"], 1);
    Resources::ClearCache();
    EXPECT_EQ((*Resources::LoadJson("value"))["n"], 2);
    std::filesystem::remove_all(dir);
}

TEST_F(ResourcesTest, MissingRefusedAndBrokenAssetsAreErrorsNamingThePath) {
    struct Case {
        const char* path;
        const char* wantInError;
    };
    // The path with ".." leads back into the fixture root, to a file that another test loads, so
    // its failure comes from the refusal and not from a missing file.
    const Case cases[] = {
        {"SourceData/NoSuchThing", "Missing asset: SourceData/NoSuchThing"},
        {"../resources/SourceData/DataSongs", "Refused asset path"},
        {"/etc/hostname", "Refused asset path"},
        {"SourceData/Broken", "Bad JSON asset SourceData/Broken"},
    };
    for (auto [path, wantInError] : cases) {
        // Each case must log exactly one line, so lines from the case before are dropped first.
        errors_.clear();
        EXPECT_EQ(Resources::LoadJson(path), nullptr) << path;
        ASSERT_EQ(errors_.size(), 1u) << path;
        EXPECT_NE(errors_[0].find(wantInError), std::string::npos) << errors_[0];
        EXPECT_NE(errors_[0].find(path), std::string::npos) << "the error names the path: " << errors_[0];
    }
    EXPECT_EQ(Resources::LoadText("../resources/SourceData/Notes.txt"), nullptr);
}

TEST_F(ResourcesTest, SpritesAreFoundWithTheirPictureExtension) {
    auto sprite = Resources::LoadSprite("art/coin");
    ASSERT_TRUE(sprite.has_value());
    EXPECT_EQ(sprite->path, "art/coin.svg");
    EXPECT_EQ(sprite->Size(), (Vec2{40, 20}));
    EXPECT_TRUE(errors_.empty());
    EXPECT_FALSE(Resources::LoadSprite("art/missing").has_value());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("art/missing"), std::string::npos);
}
