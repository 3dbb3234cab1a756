// The whole game, headless, with ad networks that never have a rewarded video, an
// interstitial or an app-open ad to show: the screens that ask for a video keep working.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

const std::string TO_THE_HUB = R"({"waitVisible": "SceneHome/canvas/panelHomeUI/btnLuckyWheel", "timeout": 15})";
// The medium rectangle is not listed here, so these settings do not turn it off; the pause test
// below relies on it being shown.
const std::string NO_FILL = R"({"ads": {"mediation": {"appOpen": {"fill": 0}, "rewarded": {"fill": 0},
    "interstitial": {"fill": 0}}, "second": {"appOpen": {"fill": 0}, "interstitial": {"fill": 0}}}})";

// Besides the result, it carries the run's folder, so a test can go on to read the game's log or
// its ad log.
struct GameRun {
    // -1 when the command did not exit normally.
    int exitCode;
    std::string errors;  // the automation's failure lines
    fs::path dir;
};

fs::path RunDir(const std::string& name) { return fs::path(BEATCLASH_BINARY_DIR) / "test-output" / "no-fill" / name; }

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the game from launch on a fresh data folder with `steps` and no ad fill.
GameRun RunGame(const std::string& name, const std::string& steps, const std::string& settings = NO_FILL) {
    const fs::path dir = RunDir(name);
    // Every run starts without saved data, and a second run under the same name would erase the
    // first one's files.
    fs::remove_all(dir);
    // An output stream does not create missing folders, so this must come before the two files are
    // written.
    fs::create_directories(dir);
    // The steps go in unchanged, separated by commas with none after the last.
    std::ofstream(dir / "script.json") << R"({"steps": [)" << steps << "]}";
    std::ofstream(dir / "settings.json") << settings;
    const std::string command = std::string(BEATCLASH_BINARY_DIR) +
                                "/src/app/beatclash --headless --seed 7 --now 2024-05-01T12:00:00 --data-dir " +
                                (dir / "data").string() + " --settings " + (dir / "settings.json").string() +
                                " --script " + (dir / "script.json").string() + " 2> " + (dir / "log.txt").string() +
                                " > /dev/null";
    // Returns once the game has ended, so the log read next is complete.
    const int status = std::system(command.c_str());
    const std::string all = ReadFile(dir / "log.txt");
    std::string errors;
    // Each failure is cut from its marker to the end of the line; the search then moves on by one
    // character to find the next marker.
    for (std::size_t at = all.find("automation:"); at != std::string::npos; at = all.find("automation:", at + 1)) {
        errors += all.substr(at, all.find('\n', at) - at) + "\n";
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, errors, dir};
}

}  // namespace

TEST(NoFillRun, AStoryTrialWithoutAVideoLeavesPlayWorking) {
    const std::string story = "SceneHome/canvas/popupListSongStoryMode/";
    // Three presses on the next button lead from week 0 to week 3, where the trial is asked for.
    // One step back reaches week 2, whose play button must still start a battle and store 2 as the
    // current week.
    const GameRun run = RunGame("story", TO_THE_HUB + R"(,
        {"store": {"key": "StoreHeart_KRT", "int": 3}},
        {"click": "SceneHome/canvas/panelHomeUI/btnStoryMode"},
        {"waitVisible": ")" + story + R"(parentList/week0", "timeout": 1},
        {"click": ")" + story + R"(btnNext"}, {"wait": 0.6},
        {"click": ")" + story + R"(btnNext"}, {"wait": 0.6},
        {"click": ")" + story + R"(btnNext"}, {"wait": 0.6},
        {"click": ")" + story + R"(parentList/week3/btnTry"},
        {"wait": 0.5},
        {"click": ")" + story + R"(btnBack"}, {"wait": 0.6},
        {"click": ")" + story + R"(parentList/week2/btnPlay"},
        {"waitVisible": "SceneGameplay/player", "timeout": 3},
        {"expectStore": {"key": "CurrentWeek_KRT", "int": 2}})");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // The exit code alone would not show that a video was requested. This log line proves the
    // trial took that path.
    EXPECT_NE(ReadFile(run.dir / "log.txt").find("Show Reward Ads : False"), std::string::npos)
        << "the trial asked for a video and none was ready";
}

TEST(NoFillRun, TheWheelsExitWorksWithinASecondOfAVideoSpinWithoutAVideo) {
    const std::string wheel = "SceneHome/**/panelLuckyWheel/";
    // With the free spins set to 0, the spin has to ask for a video. Exit is pressed straight
    // after it, and the hub must be back within the timeout of 1.
    const GameRun run = RunGame("wheel", TO_THE_HUB + R"(,
        {"store": {"key": "AmountFreeSpinLuckyWheel_KRT", "int": 0}},
        {"click": "SceneHome/canvas/panelHomeUI/btnLuckyWheel"},
        {"waitVisible": ")" + wheel + R"(btnSpin", "timeout": 2},
        {"click": ")" + wheel + R"(btnSpin"},
        {"click": ")" + wheel + R"(btnExit"},
        {"waitVisible": "SceneHome/canvas/panelHomeUI/btnLuckyWheel", "timeout": 1},
        {"expectHidden": ")" + wheel + R"(btnSpin"})");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

TEST(NoFillRun, TheMediumRectangleShowsOverThePausePanelAndGoesAtContinue) {
    const std::string game = "SceneGameplay/uiGameplayManager/";
    const std::string row = "SceneHome/canvas/popupListSongFreeMode/parentListPopup/listSong1/content/lanterns/";
    const std::string mrec = "Persistent/houseAds/houseAdMrec";
    // The first pause looks for the rectangle after 0.3 s, when it must be hidden, and after 0.7
    // s, when it must be visible. Continue comes 2.0 s after the pause, and the 1.5 s on show
    // checked below puts its start at about 0.5 s. The second pause lasts 0.2 s, short of that
    // delay.
    const GameRun run = RunGame("mrec", TO_THE_HUB + R"(,
        {"click": "SceneHome/canvas/panelHomeUI/btnPlayFree"},
        {"click": "SceneHome/**/parentList/tab1"},
        {"waitVisible": ")" + row + R"(btnPlay", "timeout": 2},
        {"click": ")" + row + R"(btnPlay"},
        {"waitVisible": ")" + game + R"(btnPause", "timeout": 10},
        {"wait": 3},
        {"click": ")" + game + R"(btnPause"},
        {"wait": 0.3},
        {"expectHidden": ")" + mrec + R"("},
        {"wait": 0.4},
        {"expectVisible": ")" + mrec + R"("},
        {"expectVisible": ")" + game + R"(panelPause/imgFrame/btnContinue"},
        {"wait": 1.3},
        {"click": ")" + game + R"(panelPause/imgFrame/btnContinue"},
        {"expectHidden": ")" + mrec + R"("},
        {"wait": 5},
        {"click": ")" + game + R"(btnPause"},
        {"wait": 0.2},
        {"click": ")" + game + R"(panelPause/imgFrame/btnContinue"},
        {"wait": 2},
        {"expectHidden": ")" + mrec + R"("})");
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    // The ad log: shown once, while game time stood still, and hidden at the press of Continue
    // 1.5 s of real time later; the second pause, left within the delay, shows nothing.
    std::vector<nlohmann::json> lines;
    // The ad log holds one JSON object per line, in the order the events were written.
    std::ifstream log(run.dir / "data" / "ads.jsonl");
    for (std::string line; std::getline(log, line);) {
        const auto event = nlohmann::json::parse(line);
        // value() with a default lets lines without these keys pass by instead of throwing. Other
        // formats and other events of the rectangle are left out.
        if (event.value("format", "") == "mrec" &&
            (event.value("event", "") == "displayed" || event.value("event", "") == "hidden"))
            lines.push_back(event);
    }
    // Exactly one showing and one hiding: a rectangle shown by the second pause would add lines
    // here. The assertion also guards the indexing below.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "displayed");
    EXPECT_EQ(lines[1]["event"], "hidden");
    // Equal game times mean that the game's clock did not move between the two events, although
    // real time did.
    EXPECT_DOUBLE_EQ(lines[0]["gameTime"].get<double>(), lines[1]["gameTime"].get<double>()) << "while paused";
    // The tolerance of 0.02 s allows for the press being handled on a frame slightly before or
    // after the exact moment.
    EXPECT_NEAR(lines[1]["realTime"].get<double>() - lines[0]["realTime"].get<double>(), 1.5, 0.02);
}
