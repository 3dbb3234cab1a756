// The home scene played through the real game, headless, from launch: the hub, a free song
// started from its tab, a locked song bought, a story week started, the heart pop-up, and the
// developer panel's gesture.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Starts the built game at its loading screen for each test, lets a JSON script press buttons and
// check the screen and the store, and turns the outcome into an exit code and the automation's
// messages. RunFromLaunch puts a wait for the hub before the given steps, writes the settings next
// to the script and blocks until the game ends. The tests hold almost all their checks inside the
// scripts, where starting values are stored first and compared after the presses. The last test
// also expects one run to fail.
struct FlowRun {
    int exitCode;
    std::string errors;  // the automation's own verdicts
};

// Runs the game from the loading screen with `steps`, after waiting for the hub.
FlowRun RunFromLaunch(const std::string& name, const std::string& steps, const std::string& settings = "{}") {
    const fs::path dir = fs::path(BEATCLASH_BINARY_DIR) / "test-output" / "home-flows" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The hub wait ends in a comma, so steps must hold at least one step and neither begin nor end
    // with a comma. The temporary stream closes at the end of the statement, so the script is
    // fully on disk before the game reads it.
    std::ofstream(dir / "script.json")
        << R"({"steps": [{"waitVisible": "SceneHome/canvas/panelHomeUI", "timeout": 15},)" << steps << "]}";
    // The launch's app-open card would take the first presses: these flows script both ad
    // networks to have no app-open ad.
    nlohmann::json values = nlohmann::json::parse(settings);
    // Nested pairs that start with a string become JSON objects, giving {"ads": {"mediation":
    // {"appOpen": {"fill": 0}}, "second": {"appOpen": {"fill": 0}}}}. The assignment replaces an
    // "ads" entry passed in settings, while other keys, such as developerPanel, are kept.
    values["ads"] = {{"mediation", {{"appOpen", {{"fill", 0}}}}}, {"second", {{"appOpen", {{"fill", 0}}}}}};
    std::ofstream(dir / "settings.json") << values.dump();
    const std::string command =
        std::string(BEATCLASH_BINARY_DIR) + "/src/app/beatclash --headless --now 2024-05-01T12:00:00" + " --data-dir " +
        (dir / "data").string() + " --settings " + (dir / "settings.json").string() + " --script " +
        (dir / "script.json").string() + " 2> " + (dir / "errors.txt").string() + " > /dev/null";
    const int status = std::system(command.c_str());
    std::ifstream in(dir / "errors.txt");
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string errors;
    // The search goes on one character after each match, so several messages are gathered in the
    // order they were written, one per line.
    for (std::size_t at = all.find("automation:"); at != std::string::npos; at = all.find("automation:", at + 1)) {
        errors += all.substr(at, all.find('\n', at) - at) + "\n";
    }
    // An abnormal end gives -1, which differs both from the 0 of a passed script and from the 1
    // the last test expects of a failed one.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, errors};
}

// The number in listSong1 goes with tab1, and listSong3 below with tab3; a script has to press
// that tab before it uses the row.
const std::string CHILL_ROW = "SceneHome/canvas/popupListSongFreeMode/parentListPopup/listSong1/content/lanterns";
const std::string RUSH_ROW = "SceneHome/canvas/popupListSongFreeMode/parentListPopup/listSong3/content/static";

// Two presses of next and one of back leave the difficulty one step past NORMAL, at HARD, and the
// stored TypePlay_KRT must agree with the label. Starting the battle takes one heart, 5 to 4, and
// raises the level counter from 7 to 8. Both are stored by the script first, so the results do not
// depend on a new game's defaults.
TEST(HomeFlows, AFreeSongIsPickedFromItsTabAndStartsTheBattleForOneHeart) {
    const FlowRun run = RunFromLaunch("free-play", R"(
        {"expectHidden": "SceneHome/canvas/popupListSongFreeMode"},
        {"store": {"key": "LevelCurrent_KRT", "int": 7}},
        {"store": {"key": "StoreHeart_KRT", "int": 5}},
        {"click": "SceneHome/canvas/panelHomeUI/btnPlayFree"},
        {"waitVisible": "SceneHome/canvas/popupListSongFreeMode", "timeout": 1},
        {"expectHidden": "SceneHome/canvas/panelHomeUI"},
        {"click": "SceneHome/**/parentList/tab1"},
        {"waitVisible": ")" + CHILL_ROW + R"(", "timeout": 1},
        {"expectText": {"path": ")" + CHILL_ROW + R"(/txtNameSong", "equals": "LANTERNS"}},
        {"expectText": {"path": ")" + CHILL_ROW + R"(/objDifficul/txtDifficul", "equals": "NORMAL"}},
        {"click": ")" + CHILL_ROW + R"(/objDifficul/btnNextDifficul"},
        {"expectText": {"path": ")" + CHILL_ROW + R"(/objDifficul/txtDifficul", "equals": "HARD"}},
        {"click": ")" + CHILL_ROW + R"(/objDifficul/btnNextDifficul"},
        {"click": ")" + CHILL_ROW + R"(/objDifficul/btnBackDifficul"},
        {"expectText": {"path": ")" + CHILL_ROW + R"(/objDifficul/txtDifficul", "contains": "HARD"}},
        {"click": ")" + CHILL_ROW + R"(/btnPlay"},
        {"wait": 0.2},
        {"expectVisible": "SceneGameplay/player"},
        {"expectStore": {"key": "StoreHeart_KRT", "int": 4}},
        {"expectStore": {"key": "LevelCurrent_KRT", "int": 8}},
        {"expectStore": {"key": "NameSong_KRT", "string": "lanterns"}},
        {"expectStore": {"key": "TypePlay_KRT", "string": "Hard"}},
        {"expectStore": {"key": "IdTabSelected_KRT", "int": 1}})");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

TEST(HomeFlows, AFreeSongPlayedThroughComesBackToTheHomeScene) {
    // Cutting CHILL_ROW at its last slash leaves the list's content path, to which the tutorial
    // row is added. Autoplay is stored before the battle starts so that the song reaches its win
    // without input. Leaving by btnBackHome must show the hub with the song list closed.
    const FlowRun run = RunFromLaunch("free-round", R"(
        {"store": {"key": "AutoPlay_KRT", "int": 1}},
        {"click": "SceneHome/canvas/panelHomeUI/btnPlayFree"},
        {"click": "SceneHome/**/parentList/tab1"},
        {"click": ")" + CHILL_ROW.substr(0, CHILL_ROW.rfind('/')) +
                                                        R"(/tutorial/btnPlay"},
        {"waitVisible": "SceneGameplay/player", "timeout": 2},
        {"waitVisible": "SceneGameplay/**/panelLuckyCoin/imgFrame/btnBack", "timeout": 120},
        {"wait": 8},
        {"click": "SceneGameplay/**/panelLuckyCoin/imgFrame/btnBack"},
        {"waitVisible": "SceneGameplay/**/winFreeMode/imgFrame/btnBackHome", "timeout": 10},
        {"click": "SceneGameplay/**/winFreeMode/imgFrame/btnBackHome"},
        {"waitVisible": "SceneHome/canvas/panelHomeUI", "timeout": 10},
        {"expectHidden": "SceneHome/canvas/popupListSongFreeMode"})");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

TEST(HomeFlows, ALockedSongIsRefusedWithoutTheCoinsAndBoughtWithThem) {
    // The first balance, 1199, is one coin short of the 1200 price, so the press must open the
    // pop-up and leave the coins alone. With 1500 the same press leaves 300. The spent total of
    // exactly 1200 also shows that the refused press was not counted.
    const FlowRun run = RunFromLaunch("free-buy", R"(
        {"store": {"key": "StoreCoin_KRT", "int": 1199}},
        {"click": "SceneHome/canvas/panelHomeUI/btnPlayFree"},
        {"click": "SceneHome/**/parentList/tab3"},
        {"waitVisible": ")" + RUSH_ROW + R"(/btnBuy", "timeout": 1},
        {"expectText": {"path": ")" + RUSH_ROW + R"(/btnBuy/txtCoin", "equals": "1200"}},
        {"click": ")" + RUSH_ROW + R"(/btnBuy"},
        {"wait": 1},
        {"expectStore": {"key": "StoreCoin_KRT", "int": 1199}},
        {"expectVisible": "SceneHome/canvas/popupNotEnough/imgFrame/btnAdsCoin"},
        {"click": "SceneHome/canvas/popupNotEnough/imgFrame/btnHide"},
        {"wait": 0.1},
        {"expectVisible": ")" + RUSH_ROW + R"(/btnBuy"},
        {"expectHidden": ")" + RUSH_ROW + R"(/btnPlay"},
        {"store": {"key": "StoreCoin_KRT", "int": 1500}},
        {"click": ")" + RUSH_ROW + R"(/btnBuy"},
        {"expectStore": {"key": "StoreCoin_KRT", "int": 300}},
        {"expectStore": {"key": "TotalCoinSpent_KRT", "int": 1200}},
        {"waitVisible": ")" + RUSH_ROW + R"(/btnPlay", "timeout": 3},
        {"expectHidden": ")" + RUSH_ROW + R"(/btnBuy"},
        {"expectStore": {"key": "static_FreeMode_IsUnLock", "int": 1}})");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

TEST(HomeFlows, AStoryWeekIsPickedFromItsPagesAndPlayed) {
    const std::string story = "SceneHome/canvas/popupListSongStoryMode";
    // Weeks count from zero in paths and in the store but from one on screen, so week0 reads WEEK
    // 1. Going to the next page and back before playing checks that paging does not change which
    // week starts. The start costs one heart, 3 to 2.
    const FlowRun run = RunFromLaunch("story-play", R"(
        {"store": {"key": "StoreHeart_KRT", "int": 3}},
        {"click": "SceneHome/canvas/panelHomeUI/btnStoryMode"},
        {"waitVisible": ")" + story + R"(/parentList/week0", "timeout": 1},
        {"expectHidden": "SceneHome/canvas/panelCoinHeart"},
        {"expectText": {"path": ")" + story + R"(/parentList/week0/txtNameSong", "equals": "WEEK 1"}},
        {"click": ")" + story + R"(/btnNext"},
        {"wait": 0.5},
        {"expectText": {"path": ")" + story + R"(/parentList/week1/txtNameSong", "equals": "WEEK 2"}},
        {"click": ")" + story + R"(/btnBack"},
        {"wait": 0.5},
        {"click": ")" + story + R"(/parentList/week0/btnPlay"},
        {"wait": 0.2},
        {"expectVisible": "SceneGameplay/player"},
        {"expectStore": {"key": "StoreHeart_KRT", "int": 2}},
        {"expectStore": {"key": "CurrentWeek_KRT", "int": 0}},
        {"expectStore": {"key": "NameSong_KRT", "string": "sunrise"}},
        {"expectStore": {"key": "TypeMode_KRT", "string": "StoryMode"}})");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

TEST(HomeFlows, WithoutHeartsPlayingOpensTheHeartPopUpAndSpendsNothing) {
    // The level counter must stay at 3, although a started battle raises it, so the refusal has to
    // come before any of the start's bookkeeping. The half-second wait gives a late scene change
    // time to show before the player is checked as hidden.
    const FlowRun run = RunFromLaunch("no-hearts", R"(
        {"store": {"key": "StoreHeart_KRT", "int": 0}},
        {"store": {"key": "LevelCurrent_KRT", "int": 3}},
        {"click": "SceneHome/canvas/panelHomeUI/btnPlayFree"},
        {"click": "SceneHome/**/parentList/tab1"},
        {"click": ")" + CHILL_ROW + R"(/btnPlay"},
        {"waitVisible": "SceneHome/canvas/popupGetHeart", "timeout": 1},
        {"expectText": {"path": "SceneHome/canvas/popupGetHeart/imgFrame/txtContent", "contains": "OUT OF HEARTS"}},
        {"expectText": {"path": "SceneHome/**/btnWatch/txtValueHeart_Inbutton", "equals": "+1"}},
        {"wait": 0.5},
        {"expectHidden": "SceneGameplay/player"},
        {"expectStore": {"key": "StoreHeart_KRT", "int": 0}},
        {"expectStore": {"key": "LevelCurrent_KRT", "int": 3}},
        {"click": "SceneHome/canvas/popupGetHeart/imgFrame/btnBack"},
        {"expectHidden": "SceneHome/canvas/popupGetHeart"})");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

TEST(HomeFlows, TheDeveloperPanelOpensByItsGestureAndTwoCoinPressesAddFortyThousand) {
    // The gesture is coin, heart three times, then coin twice. The panel is checked as hidden
    // after the fifth press, so only the sixth may open it. The text ends without a comma, so it
    // can run alone or be extended with more steps.
    const std::string gesture = R"(
        {"store": {"key": "StoreCoin_KRT", "int": 5}},
        {"click": "SceneHome/canvas/panelCoinHeart/coin"},
        {"click": "SceneHome/canvas/panelCoinHeart/heart"},
        {"click": "SceneHome/canvas/panelCoinHeart/heart"},
        {"click": "SceneHome/canvas/panelCoinHeart/heart"},
        {"click": "SceneHome/canvas/panelCoinHeart/coin"},
        {"expectHidden": "SceneHome/canvas/panelHack"},
        {"click": "SceneHome/canvas/panelCoinHeart/coin"},
        {"waitVisible": "SceneHome/canvas/panelHack", "timeout": 1})";
    // Each press adds 20000, so 5 becomes 40005. The store is checked right after the presses, but
    // the label only after 1.5 seconds.
    const FlowRun run = RunFromLaunch("developer-panel", gesture + R"(,
        {"click": "SceneHome/**/panelHack/**/btnHackCoin"},
        {"click": "SceneHome/**/panelHack/**/btnHackCoin"},
        {"expectStore": {"key": "StoreCoin_KRT", "int": 40005}},
        {"wait": 1.5},
        {"expectText": {"path": "SceneHome/canvas/panelCoinHeart/coin/txtCoin", "equals": "40005"}},
        {"click": "SceneHome/**/panelHack/**/btnExit"},
        {"expectHidden": "SceneHome/canvas/panelHack"})");
    EXPECT_EQ(run.exitCode, 0) << run.errors;

    // The setting that turns the gesture off leaves the panel closed.
    const FlowRun off = RunFromLaunch("developer-panel-off", gesture, R"({"developerPanel": false})");
    // The same gesture now has to fail: its closing waitVisible runs out of time because the panel
    // stays shut, and the script's failure becomes exit code 1.
    EXPECT_EQ(off.exitCode, 1);
    EXPECT_NE(off.errors.find("waitVisible"), std::string::npos) << off.errors;
}

}  // namespace
