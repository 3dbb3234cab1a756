// What a battle played from the command line leaves in the saved state: the best score of an
// unlocked song, kept when a later try scores lower, and nothing for a song played on trial.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/FreeMode.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/DataDirectory.h"
#include "platform/Store.h"

namespace {

namespace fs = std::filesystem;
using namespace Beatclash;

fs::path Scratch(const std::string& name) {
    const fs::path dir = fs::path(BEATCLASH_BINARY_DIR) / "battle-progress-test" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

nlohmann::json Play(const fs::path& dir, const std::string& args) {
    const fs::path exe = fs::path(BEATCLASH_BINARY_DIR) / "src" / "app" / "beatclash";
    const std::string command = exe.string() + " --headless --fps 1000 --data-dir " + (dir / "data").string() + " " +
                                args + " --report " + (dir / "report.json").string() + " 2>" +
                                (dir / "log.txt").string();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(dir / "report.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// The position of a song in the free-mode tabs.
std::pair<int, int> TabPlace(const std::string& song) {
    const auto& tabs = Data::FreeMode::GetListSongGeneral();
    for (std::size_t t = 0; t < tabs.size(); ++t) {
        for (std::size_t i = 0; i < tabs[t].listModeContain.size(); ++i) {
            if (tabs[t].listModeContain[i].nameSong == song) return {static_cast<int>(t), static_cast<int>(i)};
        }
    }
    ADD_FAILURE() << song << " is in no tab";
    return {0, 0};
}

// Reads the saved state the runs left behind.
struct SavedState {
    explicit SavedState(const fs::path& dir)
        : store(Platform::Store::Open(Platform::DataDirectory(dir / "data").StoreFile())) {
        CustomPlayerPrefs::AttachStore(*store);
    }
    ~SavedState() { CustomPlayerPrefs::DetachStore(); }
    std::unique_ptr<Platform::Store> store;
};

}  // namespace

TEST(BattleProgress, AnUnlockedSongKeepsItsBestScore) {
    const fs::path dir = Scratch("unlocked");
    const nlohmann::json won = Play(dir, "--play tutorial --autoplay");
    ASSERT_EQ(won["result"], "win");
    const int best = won["player"]["currentScore"];
    ASSERT_GT(best, 0);
    // A second try without a single press loses: the best score stays.
    const nlohmann::json lost = Play(dir, "--play tutorial");
    ASSERT_EQ(lost["result"], "dead");
    SavedState saved(dir);
    const auto [tab, place] = TabPlace("tutorial");
    EXPECT_EQ(Data::FreeMode::GetScoreSong(tab, place, Data::TypePlay::Normal), best);
    EXPECT_EQ(Data::FreeMode::GetScoreSong(tab, place, Data::TypePlay::Hard), 0) << "another difficulty is untouched";
    EXPECT_EQ(VariableSystem::TotalScore(), lost["player"]["currentScore"].get<int>());
}

TEST(BattleProgress, ASongOnTrialStoresNoBestScoreAndReturnsToTheSongList) {
    const fs::path dir = Scratch("trial");
    const nlohmann::json won = Play(dir, "--play clockwork --difficulty easy --autoplay");
    ASSERT_EQ(won["result"], "win");
    SavedState saved(dir);
    const auto [tab, place] = TabPlace("clockwork");
    EXPECT_EQ(Data::FreeMode::GetScoreSong(tab, place, Data::TypePlay::Easy), 0);
    EXPECT_FALSE(Data::FreeMode::CheckSongUnlock("clockwork"));
    EXPECT_TRUE(VariableSystem::ShowListSong());
}
