/*
 * Checks which asset paths are accepted and that a file is taken from the first root that has it,
 * using two temporary folders as roots.
 */
#include "platform/AssetRoots.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Beatclash::Platform;

TEST(AssetRoots, RefusesPathsThatLeaveTheRoot) {
    struct Case {
        const char* path;
        bool safe;
    };
    // A path with a ".." part is refused even where it would stay inside, as a/b/../c would.
    const Case cases[] = {{"ui/title.svg", true}, {"a/b/../c", false}, {"../secret", false},
                          {"/etc/passwd", false}, {"", false},         {"SourceData/Song/DataSongs", true}};
    for (auto [path, safe] : cases) EXPECT_EQ(IsSafeAssetPath(path), safe) << path;
}

TEST(AssetRoots, LooksUpEachRootInOrder) {
    auto base = std::filesystem::temp_directory_path() / "beatclash-assetroots-test";
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "one");
    std::filesystem::create_directories(base / "two");
    // Each temporary stream closes at the end of its statement, so the text is on disk before it
    // is read.
    std::ofstream(base / "one" / "shared.txt") << "first";
    std::ofstream(base / "two" / "shared.txt") << "second";
    std::ofstream(base / "two" / "only.txt") << "generated";
    // The root list is shared by the whole process, so it is put back at the end.
    auto saved = AssetRootList();
    SetAssetRoots({base / "one", base / "two"});
    EXPECT_EQ(ReadAssetFile("shared.txt").value_or(""), "first");
    EXPECT_EQ(ReadAssetFile("only.txt").value_or(""), "generated");
    EXPECT_FALSE(ReadAssetFile("missing.txt").has_value());
    EXPECT_FALSE(ReadAssetFile("../one/shared.txt").has_value());
    SetAssetRoots(saved);
    std::filesystem::remove_all(base);
}
