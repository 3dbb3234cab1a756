// Whole battles through the real game, headless, ending on the gameplay screens: a free win
// collected and left for the song list, a story week of three songs played by autoplay to its
// results, and a death followed by a replay. Each run drives the screens with an automation
// script and leaves its saved state in its own data folder, read back here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/Store.h"

namespace {

namespace fs = std::filesystem;
using namespace Beatclash;

// Runs the built game as a separate process for each test and judges it first by the script's own
// checks, which come back as an exit code and filtered error text. Two of the tests then read what
// the finished process saved. PlayWithScript writes the script, starts the game and waits for it
// to end; SavedState attaches the store from the same folder, so VariableSystem and
// CustomPlayerPrefs reads must stay within its lifetime.
const std::string UI = "SceneGameplay/uiGameplayManager/";

struct FlowRun {
    int exitCode;
    std::string errors;
    fs::path dataDir;
};

// Pastes steps unchanged between the brackets of a JSON array, so it must be a comma-separated
// list of step objects with no trailing comma. The shell splits the command at spaces, which lets
// one args string carry several options. The name becomes a folder that is emptied first, so
// coins, hearts and totals of an earlier run cannot leak in.
FlowRun PlayWithScript(const std::string& name, const std::string& args, const std::string& steps) {
    const fs::path dir = fs::path(BEATCLASH_BINARY_DIR) / "test-output" / "gameplay-flows" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.json") << R"({"steps": [)" << steps << "]}";
    const std::string command = std::string(BEATCLASH_BINARY_DIR) +
                                "/src/app/beatclash --headless --now 2024-05-01T12:00:00" + " --data-dir " +
                                (dir / "data").string() + " " + args + " --script " + (dir / "script.json").string() +
                                " 2> " + (dir / "errors.txt").string() + " > /dev/null";
    const int status = std::system(command.c_str());
    std::ifstream in(dir / "errors.txt");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only the automation's own complaints matter here, not the game's log.
    std::string errors;
    // Copies from each match to the end of its line. On a last line without a newline, find gives
    // npos and substr cuts the huge length to what is left.
    for (std::size_t at = all.find("automation:"); at != std::string::npos; at = all.find("automation:", at + 1)) {
        errors += all.substr(at, all.find('\n', at) - at) + "\n";
    }
    // No real exit status is -1, so a process that did not end normally never matches the 0 the
    // tests expect.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, errors, dir / "data"};
}

// The saved state a run left, opened as the game opens it.
class SavedState {
 public:
    explicit SavedState(const fs::path& dataDir) : store_(Platform::Store::Open(dataDir / "store.sqlite3")) {
        if (store_) CustomPlayerPrefs::AttachStore(*store_);
    }
    // The destructor body runs before store_ is destroyed, so the preferences are detached while
    // the store still exists.
    ~SavedState() {
        if (store_) CustomPlayerPrefs::DetachStore();
    }
    bool Opened() const { return store_ != nullptr; }

 private:
    std::unique_ptr<Platform::Store> store_;
};

}  // namespace

TEST(GameplayFlows, AFreeWinPaysItsCoinsAndLeavesForTheSongList) {
    const FlowRun run = PlayWithScript("free-win", "--play lanterns --autoplay", R"(
        {"store": {"key": "StoreCoin_KRT", "int": 50}},
        {"wait": 112},
        {"expectVisible": ")" + UI + R"(panelWin/panelLuckyCoin"},
        {"expectHidden": ")" + UI + R"(btnPause"},
        {"click": ")" + UI + R"(panelWin/panelLuckyCoin/imgFrame/btnBack"},
        {"wait": 6},
        {"expectHidden": ")" + UI + R"(panelWin/panelLuckyCoin"},
        {"expectVisible": ")" + UI + R"(panelWin/winFreeMode"},
        {"click": ")" + UI + R"(panelWin/winFreeMode/imgFrame/btnListSong"},
        {"wait": 0.5},
        {"expectHidden": ")" + UI + R"(panelWin"},
        {"expectVisible": "SceneHome/canvas/popupListSongFreeMode"},
        {"expectStore": {"key": "ShowListSongFreeMode", "int": 0}})");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    SavedState saved(run.dataDir);
    ASSERT_TRUE(saved.Opened());
    // Back home the run's total starts again from zero, so the pay is read from the coins.
    EXPECT_EQ(VariableSystem::TotalScore(), 0);
    // The data folder began empty, so this total belongs to the one win. With 30 earned, the
    // balance set to 50 by the first step must read 80.
    const int earned = VariableSystem::TotalCoinEarn();
    EXPECT_GT(earned, 0);
    EXPECT_EQ(VariableSystem::StoreCoin(), 50 + earned);
    EXPECT_EQ(VariableSystem::TotalSongPlayerWin(), 1);
}

TEST(GameplayFlows, AStoryWeekOfThreeSongsPlaysThroughToItsResults) {
    // The waits add up to checks at 60, 140, 245 and 345 seconds: one in each song, then the win
    // panel. Changing a song's length or the pauses between songs can move a check into the wrong
    // song.
    const FlowRun run = PlayWithScript(
        "story-week", "--play sunrise --mode story --week 0 --autoplay",
        R"(
        {"wait": 60},
        {"expectText": {"path": "SceneGameplay/battleCanvas/PanelInforSong/rectFrameSong/txtNameSong", "equals": "SUNRISE"}},
        {"wait": 80},
        {"expectText": {"path": "SceneGameplay/battleCanvas/PanelInforSong/rectFrameSong/txtNameSong", "equals": "LANTERNS"}},
        {"wait": 105},
        {"expectText": {"path": "SceneGameplay/battleCanvas/PanelInforSong/rectFrameSong/txtNameSong", "equals": "MARIGOLD"}},
        {"wait": 100},
        {"expectVisible": ")" +
            UI + R"(panelWin/panelLuckyCoin"},
        {"click": ")" +
            UI + R"(panelWin/panelLuckyCoin/imgFrame/btnBack"},
        {"wait": 6},
        {"expectVisible": ")" +
            UI + R"(panelWin/winStoryMode"},
        {"expectText": {"path": ")" +
            UI +
            R"(panelWin/winStoryMode/imgFrame/scrollView/parentSpawn/elementTotalScoreStoryMode2/txtNameSong", "equals": "MARIGOLD"}},
        {"expectText": {"path": ")" +
            UI +
            R"(panelWin/winStoryMode/imgFrame/scrollView/parentSpawn/elementTotalScoreStoryMode3/txtNameSong", "equals": "TOTAL SCORE"}},
        {"click": ")" +
            UI + R"(panelWin/winStoryMode/imgFrame/btnBackHome"},
        {"wait": 0.5},
        {"expectHidden": ")" +
            UI + R"(panelWin"})");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    SavedState saved(run.dataDir);
    ASSERT_TRUE(saved.Opened());
    VariableSystem::TypeMode(Data::NameMode::StoryMode);
    // Songs count from zero, so 2 is the third and last of the week.
    EXPECT_EQ(VariableSystem::CurrentSong(), 2);
    EXPECT_FALSE(VariableSystem::ShowListSong()) << "home goes to the hub";
    const int week = CustomPlayerPrefs::GetInt("sunrise_StoryMode_Score_TMP", 0) +
                     CustomPlayerPrefs::GetInt("lanterns_StoryMode_Score_TMP", 0) +
                     CustomPlayerPrefs::GetInt("marigold_StoryMode_Score_TMP", 0);
    EXPECT_GT(CustomPlayerPrefs::GetInt("lanterns_StoryMode_Score_TMP", 0), 0);
    EXPECT_EQ(VariableSystem::TotalScore(), 0) << "home starts the next run from zero";
    // Integer division drops the remainder: a week of 10003 points pays 2500 coins. No step gives
    // coins beforehand, so the balance is the pay alone.
    EXPECT_EQ(VariableSystem::StoreCoin(), week / 4);
    EXPECT_EQ(VariableSystem::StoreHeart(), VariableSystem::MaxHeart()) << "no heart for the week's later songs";
}

TEST(GameplayFlows, ADeathEndsOnTheLoseScreenAndAReplayCostsAHeart) {
    // Leaving out --autoplay is what brings the death: the script sends no playing input during
    // its first 40 seconds. Every check sits in the script because the run stops in the middle of
    // the replayed song, so the exit code is the whole verdict.
    const FlowRun run = PlayWithScript("death-replay", "--play lanterns", R"(
        {"wait": 40},
        {"expectVisible": ")" + UI + R"(panelLose/btnReplay"},
        {"expectVisible": ")" + UI + R"(panelLose/btnSongList"},
        {"click": ")" + UI + R"(panelLose/btnReplay"},
        {"wait": 1},
        {"expectHidden": ")" + UI + R"(panelLose"},
        {"expectStore": {"key": "StoreHeart_KRT", "int": 4}},
        {"wait": 4},
        {"expectVisible": "SceneGameplay/song"},
        {"expectText": {"path": "SceneGameplay/battleCanvas/PanelInforSong/rectFrameSong/txtNameSong", "equals": "LANTERNS"}})");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
}

// A story week's running total near the top of its range stops there after the next song
// instead of wrapping to a large negative number.
TEST(GameplayFlows, AStoryTotalNearItsLimitSaturates) {
    // The stored total starts 647 below 2147483647, the largest 32-bit signed value. A first song
    // worth 1000 points would pass it, so the total must read exactly that limit once the second
    // song is on.
    const FlowRun run = PlayWithScript("story-total-limit", "--play sunrise --mode story --week 0 --autoplay", R"(
        {"store": {"key": "TotalScore_KRT", "int": 2147483000}},
        {"wait": 140},
        {"expectText": {"path": "SceneGameplay/battleCanvas/PanelInforSong/rectFrameSong/txtNameSong", "equals": "LANTERNS"}},
        {"expectStore": {"key": "TotalScore_KRT", "int": 2147483647}})");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}
