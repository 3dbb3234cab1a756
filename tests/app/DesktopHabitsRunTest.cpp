// Desktop habits in the real game, headless: Escape closes the panel on top as its back
// button would and does nothing while that button is disabled, and the hub's quit button
// saves and ends the game with exit code 0.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

const std::string HUB = "SceneHome/canvas/panelHomeUI/";
const std::string WHEEL = "SceneHome/**/panelLuckyWheel/";

struct GameRun {
    int exitCode;
    std::string errors;
};

// Each test case has a folder of its own: cases run in parallel.
// `fresh` starts from no saved state; otherwise the folder's last run goes on.
GameRun PlayHome(const std::string& name, const std::string& steps, bool fresh = true) {
    const fs::path dir = fs::path(BEATCLASH_BINARY_DIR) / "test-output" / "desktop-habits" / name;
    if (fresh) fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.json") << R"({"steps": [)" << steps << "]}";
    // No app-open card at launch: it would take the first presses.
    std::ofstream(dir / "settings.json")
        << R"({"ads": {"mediation": {"appOpen": {"fill": 0}}, "second": {"appOpen": {"fill": 0}}}})";
    const std::string command = std::string(BEATCLASH_BINARY_DIR) +
                                "/src/app/beatclash --headless --seed 7 --now 2024-05-01T12:00:00 --data-dir " +
                                (dir / "data").string() + " --settings " + (dir / "settings.json").string() +
                                " --script " + (dir / "script.json").string() + " 2> " + (dir / "errors.txt").string() +
                                " > /dev/null";
    const int status = std::system(command.c_str());
    std::ifstream in(dir / "errors.txt");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = all.find("automation:");
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, at == std::string::npos ? "" : all.substr(at)};
}

const std::string TO_THE_HUB = R"({"waitVisible": ")" + HUB + R"(btnLuckyWheel", "timeout": 15}, {"wait": 0.5})";

}  // namespace

TEST(DesktopHabitsRun, EscapeClosesThePanelOnTopButNotWhileItsBackButtonIsDisabled) {
    // While the wheel turns its back button is disabled: Escape leaves the panel open.
    const GameRun run = PlayHome("escape", TO_THE_HUB + R"(,
        {"click": ")" + HUB + R"(btnLuckyWheel"},
        {"waitVisible": ")" + WHEEL + R"(btnSpin", "timeout": 3},
        {"key": "Escape"}, {"wait": 0.3},
        {"expectHidden": ")" + WHEEL + R"(btnSpin"},
        {"expectVisible": ")" + HUB + R"(btnLuckyWheel"},
        {"click": ")" + HUB + R"(btnLuckyWheel"},
        {"waitVisible": ")" + WHEEL + R"(btnSpin", "timeout": 3},
        {"click": ")" + WHEEL + R"(btnSpin"}, {"wait": 0.3},
        {"key": "Escape"}, {"wait": 0.3},
        {"expectVisible": ")" + WHEEL + R"(btnSpin"})");
    EXPECT_EQ(run.exitCode, 0) << run.errors;

    // Settings over the hub, the options over the settings: each Escape goes back one.
    const GameRun nested = PlayHome("nested", TO_THE_HUB + R"(,
        {"click": ")" + HUB + R"(btnSetting"},
        {"waitVisible": "SceneHome/**/panelSetting", "timeout": 3},
        {"click": "SceneHome/**/panelSetting/**/btnOptions"},
        {"waitVisible": "SceneHome/**/panelOptions", "timeout": 3},
        {"key": "Escape"}, {"wait": 0.3},
        {"expectHidden": "SceneHome/**/panelOptions"},
        {"key": "Escape"}, {"wait": 0.3},
        {"expectHidden": "SceneHome/**/panelSetting"},
        {"expectVisible": ")" + HUB + R"(btnLuckyWheel"})");
    EXPECT_EQ(nested.exitCode, 0) << nested.errors;
}

TEST(DesktopHabitsRun, TheQuitButtonSavesAndExitsZero) {
    const GameRun quit = PlayHome("quit", TO_THE_HUB + R"(,
        {"store": {"key": "QuitCheck", "int": 7}},
        {"click": ")" + HUB + R"(btnQuit"},
        {"wait": 5},
        {"expectVisible": "SceneHome/NoSuchObject"})");
    EXPECT_EQ(quit.exitCode, 0) << "the quit button ended the run before the failing step: " << quit.errors;
    const GameRun after = PlayHome("quit", R"({"expectStore": {"key": "QuitCheck", "int": 7}})", false);
    EXPECT_EQ(after.exitCode, 0) << after.errors;
}

// The mouse wheel turned over a song list scrolls it a row's step per notch.
TEST(DesktopHabitsRun, TheWheelScrollsASongList) {
    const fs::path dir = fs::path(BEATCLASH_BINARY_DIR) / "test-output" / "desktop-habits" / "wheel";
    const std::string list = "SceneHome/canvas/popupListSongFreeMode/";
    const std::string before = (dir / "before.json").string(), after = (dir / "after.json").string();
    const GameRun run = PlayHome("wheel", TO_THE_HUB + R"(,
        {"click": ")" + HUB + R"(btnPlayFree"}, {"wait": 1},
        {"click": ")" + list + R"(imgTabBar/parentList/tab1"}, {"wait": 1},
        {"dump": ")" + before + R"("},
        {"wheel": ")" + list + R"(parentListPopup", "dy": -2}, {"wait": 0.2},
        {"dump": ")" + after + R"("},
        {"wheel": ")" + list + R"(parentListPopup", "dy": 5}, {"wait": 0.2},
        {"dump": ")" + (dir / "back.json").string() +
                                              R"("})");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The first row's top edge in frame pixels, in each dump.
    auto firstRowTop = [&](const std::string& file) {
        std::ifstream in(file);
        for (const auto& entry : nlohmann::json::parse(in)) {
            const std::string path = entry["path"];
            if (path.find("/listSong1/content/") != std::string::npos && path.ends_with("/imgFrame"))
                return entry["rect"][1].get<int>();
        }
        return -1;
    };
    const int top = firstRowTop(before);
    ASSERT_GT(top, 0);
    // Two notches down move the rows up by two of the list's steps (a 150-unit row and its gap).
    EXPECT_EQ(top - firstRowTop(after), 2 * 158);
    EXPECT_EQ(firstRowTop((dir / "back.json").string()), top) << "turned back up, the list stops at its start";
}
