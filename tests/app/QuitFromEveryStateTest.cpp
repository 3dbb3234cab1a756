// Quitting the real game from every screen and panel a player can have open: the loading
// screen, the launch's ad card, each feature panel of the hub, the developer panel, a battle
// under way, paused, left by a focus loss, won and lost. Each run must end with exit 0 and
// without a memory fault (the sanitizer build reports them on standard error).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Builds one automation script per screen or panel, runs the game as a child process with it, and
// quits at the moment the wanted state appears. The string constants are script fragments that the
// case table joins into the steps leading from launch to that state. The parameterised test adds
// the final wait and the quit, then judges the run by its exit status and by what it wrote to
// standard error. Objects at namespace scope in one file are initialised from top to bottom, so
// the fragments must stay above the table that uses them.
const std::string HUB = "SceneHome/canvas/panelHomeUI/";
// The double star spans however many levels lie between, so one prefix serves panels at different
// depths, such as SceneHome/canvas/panelOptions and SceneHome/canvas/featurePanels/panelSetting.
const std::string HOME = "SceneHome/**/";
const std::string UI = "SceneGameplay/uiGameplayManager/";
const std::string TO_THE_HUB = R"({"waitVisible": "SceneHome/canvas/panelHomeUI/btnLuckyWheel", "timeout": 15},)";
// The song object appears as soon as the battle scene is up; the six further seconds let the
// battle get under way before a case pauses it or quits.
const std::string PLAY_A_SONG = R"({"click": "SceneHome/canvas/panelHomeUI/btnPlayFree"}, {"wait": 1},
    {"click": "SceneHome/canvas/popupListSongFreeMode/parentListPopup/listSong0/content/midnight/btnPlay"},
    {"waitVisible": "SceneGameplay/song", "timeout": 10}, {"wait": 6},)";
const std::string TO_A_BATTLE = TO_THE_HUB + PLAY_A_SONG;
const std::string ESCAPE = R"({"key": "Escape", "down": true}, {"key": "Escape", "down": false},)";

struct QuitCase {
    const char* name;
    std::string steps;       // from launch to the state, each step followed by a comma
    std::string shown;       // an object that proves the state is reached
    bool appOpenAd = false;  // the launch's ad card, which the other runs script away
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// QuitCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const QuitCase& c, std::ostream* out) { *out << c.name; }

class QuitFromEveryState : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitFromEveryState, ExitsZeroWithoutAMemoryFault) {
    const QuitCase& c = GetParam();
    // Each case has its own folder, wiped first, so no saved coins, settings or autoplay flag
    // passes from one case to another.
    const fs::path dir = fs::path(BEATCLASH_BINARY_DIR) / "test-output" / "quit-from" / c.name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    // With empty steps the array simply begins with this wait, so Loading quits as soon as its
    // panel is visible. Any other steps must end in a comma to keep the JSON valid.
    std::ofstream(dir / "script.json") << R"({"steps": [)" << c.steps << R"({"waitVisible": ")" << c.shown
                                       << R"(", "timeout": 300}, {"quit": true}]})";
    std::ofstream(dir / "settings.json")
        << (c.appOpenAd ? "{}"
                        : R"({"ads": {"mediation": {"appOpen": {"fill": 0}}, "second": {"appOpen": {"fill": 0}}}})");
    // The timeout command turns a hang on quitting into a failure: it ends the game after 300
    // seconds and exits with 124, which the status check rejects.
    const std::string command = "timeout 300 " + std::string(BEATCLASH_BINARY_DIR) +
                                "/src/app/beatclash --headless --seed 3 --now 2024-05-01T12:00:00 --data-dir " +
                                (dir / "data").string() + " --settings " + (dir / "settings.json").string() +
                                " --script " + (dir / "script.json").string() + " > /dev/null 2> " +
                                (dir / "errors.txt").string();
    const int status = std::system(command.c_str());
    std::ifstream in(dir / "errors.txt");
    const std::string errors((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Keeps the last 3000 characters: a log of 5000 is cut from 2000 on, one of 800 is shown
    // whole. The size test matters because the subtraction is unsigned and would wrap on a short
    // log.
    auto tail = [&errors] { return errors.substr(errors.size() > 3000 ? errors.size() - 3000 : 0); };
    ASSERT_TRUE(WIFEXITED(status)) << "killed by a signal; the end of its log:\n" << tail();
    EXPECT_EQ(WEXITSTATUS(status), 0) << tail();
    // The log is searched as well as the status, since the undefined behaviour sanitizer by
    // default prints its "runtime error:" line and carries on, which can still end in exit 0.
    EXPECT_EQ(errors.find("AddressSanitizer"), std::string::npos) << tail();
    EXPECT_EQ(errors.find("runtime error:"), std::string::npos) << tail();
}

// Lost presses no keys and waits for the defeat, while Won and BetweenStorySongs store the
// autoplay flag before the song starts so that it is played for them. BetweenStorySongs has no
// wait of its own for the song; the closing 300 second wait covers it.
const QuitCase CASES[] = {
    {"Loading", "", "SceneBegin/canvas/panelLoadingStartGame"},
    {"AppOpenAdCard", "", "Persistent/houseAds/houseAdCard", true},
    {"Hub", TO_THE_HUB, HUB + "btnLuckyWheel"},
    {"FreeSongList", TO_THE_HUB + R"({"click": ")" + HUB + R"(btnPlayFree"},)",
     "SceneHome/canvas/popupListSongFreeMode"},
    {"StoryWeeks", TO_THE_HUB + R"({"click": ")" + HUB + R"(btnStoryMode"},)",
     "SceneHome/canvas/popupListSongStoryMode"},
    {"DailyGift", TO_THE_HUB + R"({"click": ")" + HUB + R"(btnDailyGift"},)", HOME + "panelDailygift"},
    {"LuckyWheel", TO_THE_HUB + R"({"click": ")" + HUB + R"(btnLuckyWheel"},)", HOME + "panelLuckyWheel"},
    {"Quests", TO_THE_HUB + R"({"click": ")" + HUB + R"(btnDailyQuest"},)", HOME + "panelQuest"},
    {"ShopSkin", TO_THE_HUB + R"({"click": ")" + HUB + R"(btnShopSkin"},)", HOME + "panelShopSkin"},
    {"Setting", TO_THE_HUB + R"({"click": ")" + HUB + R"(btnSetting"},)", HOME + "panelSetting"},
    {"Options",
     TO_THE_HUB + R"({"click": ")" + HUB + R"(btnSetting"}, {"wait": 1}, {"click": ")" + HOME +
         R"(panelSetting/btnOptions"},)",
     HOME + "panelOptions"},
    {"Rate", TO_THE_HUB + R"({"click": ")" + HUB + R"(btnRate"},)", HOME + "panelRate"},
    {"MoreGames", TO_THE_HUB + R"({"click": ")" + HUB + R"(btnMoreGamesList"},)", HOME + "panelMoreGames"},
    {"DeveloperPanel",
     TO_THE_HUB +
         R"({"click": "SceneHome/canvas/panelCoinHeart/heart"}, {"click": "SceneHome/canvas/panelCoinHeart/heart"},
        {"click": "SceneHome/canvas/panelCoinHeart/heart"}, {"click": "SceneHome/canvas/panelCoinHeart/coin"},
        {"click": "SceneHome/canvas/panelCoinHeart/coin"},)",
     "SceneHome/canvas/panelHack"},
    {"Battle", TO_A_BATTLE, "SceneGameplay/song"},
    {"Paused", TO_A_BATTLE + ESCAPE, UI + "panelPause"},
    {"FocusLost", TO_A_BATTLE + R"({"focus": false}, {"wait": 1},)", UI + "panelPause"},
    {"Lost", TO_A_BATTLE + R"({"wait": 60},)", UI + "panelLose"},
    {"Won", TO_THE_HUB + R"({"store": {"key": "AutoPlay_KRT", "int": 1}},)" + PLAY_A_SONG + R"({"wait": 140},)",
     UI + "panelWin/panelLuckyCoin"},
    {"BetweenStorySongs",
     TO_THE_HUB + R"({"store": {"key": "AutoPlay_KRT", "int": 1}}, {"click": ")" + HUB + R"(btnStoryMode"},
        {"waitVisible": "SceneHome/canvas/popupListSongStoryMode/parentList/week0", "timeout": 1},
        {"click": "SceneHome/canvas/popupListSongStoryMode/parentList/week0/btnPlay"},)",
     UI + "panelNextSong"},
};

// The case name replaces the default index in the test name, giving for example
// Game/QuitFromEveryState.ExitsZeroWithoutAMemoryFault/Paused. Names must therefore be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Game, QuitFromEveryState, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

}  // namespace
