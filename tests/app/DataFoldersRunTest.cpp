// The game's folders as a player meets them: with no --data-dir, settings land in
// ~/.config/beatclash, journals in ~/.local/state/beatclash and the saved state in
// ~/.local/share/beatclash; an older version's data folder, which held all of it, has its
// settings and journals moved at the first start, their content kept.
#include <gtest/gtest.h>

#include "support/ReadAll.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Runs the game as a user whose home is `home`, with no XDG variables set.
int RunAsUser(const fs::path& home, const std::string& args, const fs::path& log) {
    const fs::path exe = fs::path(BEATCLASH_BINARY_DIR) / "src" / "app" / "beatclash";
    const std::string command = "env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_STATE_HOME HOME=" + home.string() +
                                " " + exe.string() + " --headless " + args + " 2>>" + log.string();
    return std::system(command.c_str());
}

}  // namespace

TEST(DataFoldersRun, AnOldDataFolderIsMovedToTheDesktopsFoldersAtFirstStart) {
    const fs::path dir = fs::path(BEATCLASH_BINARY_DIR) / "data-folders-run-test";
    fs::remove_all(dir);
    const fs::path home = dir / "home";
    const fs::path old = home / ".local" / "share" / "beatclash";
    fs::create_directories(old);
    const std::string settings = "{\"environment\": \"DEV\"}\n";
    std::ofstream(old / "settings.json") << settings;
    const std::string oldLine = "{\"t\":\"2026-12-31T23:59:59.000\",\"event\":\"from the old folder\"}\n";
    std::ofstream(old / "ads.jsonl") << oldLine;

    const fs::path log = dir / "log.txt";
    ASSERT_EQ(RunAsUser(home, "--screenshot " + (dir / "shot.png").string() + " --at 3", log), 0) << ReadAll(log);

    EXPECT_EQ(ReadAll(home / ".config" / "beatclash" / "settings.json"), settings);
    const std::string ads = ReadAll(home / ".local" / "state" / "beatclash" / "ads.jsonl");
    EXPECT_EQ(ads.substr(0, oldLine.size()), oldLine);  // the old lines first, then this run's
    EXPECT_GT(ads.size(), oldLine.size());
    EXPECT_TRUE(fs::exists(home / ".local" / "state" / "beatclash" / "analytics.jsonl"));
    EXPECT_FALSE(fs::exists(old / "settings.json"));
    EXPECT_FALSE(fs::exists(old / "ads.jsonl"));
    EXPECT_TRUE(fs::exists(old / "store.sqlite3"));
    EXPECT_NE(ReadAll(log).find("moved " + (old / "settings.json").string()), std::string::npos) << ReadAll(log);

    // The second start finds everything in place and moves nothing.
    ASSERT_EQ(RunAsUser(home, "--screenshot " + (dir / "shot2.png").string() + " --at 1", dir / "log2.txt"), 0);
    EXPECT_EQ(ReadAll(dir / "log2.txt").find("moved "), std::string::npos);
    EXPECT_EQ(ReadAll(home / ".config" / "beatclash" / "settings.json"), settings);
    fs::remove_all(dir);
}
