// The ads in a whole headless game: a fresh data folder, the launch's app-open card at the end
// of the loading bar, a free song won by autoplay, the interstitial of the win in ads.jsonl,
// and the win screens going on once it has closed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/Store.h"

namespace {

namespace fs = std::filesystem;
using namespace Beatclash;

// Plays one scripted game in a child process and judges it by what it leaves behind: the exit
// status, the automation lines on stderr, the ad log and the preference store. The script must
// finish cleanly before the log is read, and the log is then searched forwards, from the launch
// card to the win's card to its closing. The store is opened last, once the game has ended.
const std::string UI = "SceneGameplay/uiGameplayManager/";
const std::string LIST = "SceneHome/canvas/popupListSongFreeMode/parentListPopup/listSong0/content/";

TEST(AdsRun, AFreeWinShowsItsInterstitialAndTheWinScreensGoOnAfterIt) {
    const fs::path dir = fs::path(BEATCLASH_BINARY_DIR) / "test-output" / "ads-run";
    // The closing checks expect exactly one win and a counter of 0, so a store left by an earlier
    // run must not survive.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete on disk before the game starts. Autoplay is stored before the song is opened, and
    // the long timeout of 400 covers playing it through.
    std::ofstream(dir / "script.json") << R"({"steps": [
        {"waitVisible": "Persistent/houseAds/houseAdCard", "timeout": 15},
        {"wait": 8},
        {"expectHidden": "Persistent/houseAds/houseAdCard"},
        {"store": {"key": "AutoPlay_KRT", "int": 1}},
        {"click": "SceneHome/canvas/panelHomeUI/btnPlayFree"},
        {"wait": 1},
        {"click": ")" + LIST + R"(midnight/btnPlay"},
        {"waitVisible": "Persistent/houseAds/houseAdCard", "timeout": 400},
        {"expectVisible": "Persistent/houseAds/houseAdCard/imgFrame/btnClose"},
        {"wait": 7},
        {"expectHidden": "Persistent/houseAds/houseAdCard"},
        {"expectHidden": "Persistent/panelLoadingAOA"},
        {"expectVisible": ")" + UI + R"(panelWin/panelLuckyCoin"},
        {"click": ")" + UI + R"(panelWin/panelLuckyCoin/imgFrame/btnBack"},
        {"wait": 6},
        {"expectVisible": ")" + UI + R"(panelWin/winFreeMode"},
        {"click": ")" + UI + R"(panelWin/winFreeMode/imgFrame/btnListSong"},
        {"wait": 2},
        {"expectVisible": "SceneHome/canvas/popupListSongFreeMode"},
        {"quit": true}]})";
    const std::string command = std::string(BEATCLASH_BINARY_DIR) +
                                "/src/app/beatclash --headless --now 2024-05-01T12:00:00 --data-dir " +
                                (dir / "data").string() + " --script " + (dir / "script.json").string() + " 2> " +
                                (dir / "errors.txt").string();
    // Blocks until the game has exited, so the files read below are no longer being written.
    const int status = std::system(command.c_str());
    std::ifstream errors(dir / "errors.txt");
    std::string automation;
    for (std::string line; std::getline(errors, line);) {
        // rfind with position 0 tests for a prefix; the kept lines serve as the message if the
        // exit status is wrong.
        if (line.rfind("automation:", 0) == 0) automation += line + "\n";
    }
    // The exit status means something only if the process ended normally, so this comes first.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << automation;

    std::vector<nlohmann::json> lines;
    std::ifstream log(dir / "data" / "ads.jsonl");
    for (std::string line; std::getline(log, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_FALSE(lines.empty());
    // Returns lines.size() when nothing matches, so a result must be checked before it is used as
    // an index. The search includes the line at from.
    auto find = [&](const std::string& event, const std::string& format, std::size_t from = 0) {
        for (std::size_t i = from; i < lines.size(); ++i) {
            if (lines[i].value("event", "") == event && lines[i].value("format", "") == format) return i;
        }
        return lines.size();
    };
    const std::size_t appOpen = find("displayed", "appOpen");
    ASSERT_LT(appOpen, lines.size()) << "the launch's app-open card";
    // Starting at the launch card proves the order as well: an interstitial displayed before it
    // would not be found.
    const std::size_t inter = find("displayed", "interstitial", appOpen);
    ASSERT_LT(inter, lines.size()) << "the win's interstitial";
    EXPECT_EQ(lines[inter]["network"], "mediation");
    EXPECT_EQ(lines[inter]["placement"], "Inter_WinGame_FreeMode");
    const std::size_t hidden = find("hidden", "interstitial", inter);
    ASSERT_LT(hidden, lines.size());
    // The game was paused under the card: its seconds on screen passed on the real clock only.
    const double realOnScreen = lines[hidden]["realTime"].get<double>() - lines[inter]["realTime"].get<double>();
    const double gameOnScreen = lines[hidden]["gameTime"].get<double>() - lines[inter]["gameTime"].get<double>();
    EXPECT_NEAR(realOnScreen, 5.0, 0.1);
    EXPECT_LT(gameOnScreen, 0.1);
    EXPECT_EQ(find("displayFailed", "interstitial"), lines.size());

    auto store = Platform::Store::Open(dir / "data" / "store.sqlite3");
    ASSERT_NE(store, nullptr);
    // The VariableSystem getters take no store, so they are read between attaching this one and
    // detaching it, which must happen while the store still exists.
    CustomPlayerPrefs::AttachStore(*store);
    EXPECT_EQ(VariableSystem::CountMatchShowAds(), 0) << "counted, shown, back to 0";
    EXPECT_EQ(VariableSystem::TotalSongPlayerWin(), 1);
    CustomPlayerPrefs::DetachStore();
}

}  // namespace
