// The options screens are part of the running game's home scene, reachable by their paths and
// opened from the settings panel: a player sets downscroll, rebinds a lane and calibrates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

// Drives the built game as a child process through a generated script, then examines what it left
// on disk. The script is both the input and most of the checks: it clicks through the panels and
// compares visibility, texts and stored records, and the test sees the outcome as the exit status.
// The same run writes a dump of scene objects before its first click, and the test reads that
// afterwards to look for controls by path. So the files must be written before the launch, and the
// dump read only after a good exit.
TEST(OptionsInHome, TheScreensAreInTheHomeSceneAndOpenFromTheSettingsPanel) {
    const fs::path dir = fs::path(BEATCLASH_BINARY_DIR) / "options-in-home-test";
    // Clearing the directory also removes the data directory below, so the run starts without
    // stored options. The expected records rely on that: only downscroll is true, and lane left
    // keeps "D" beside the new "A".
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.json") << R"({"steps": [
    {"waitVisible": "SceneHome/Canvas/panelHomeUI", "timeout": 60},
    {"dump": ")" << (dir / "dump.json").string()
                                       << R"("},
    {"expectHidden": "SceneHome/Canvas/PanelOptions"},
    {"click": "SceneHome/Canvas/panelHomeUI/btnSetting"},
    {"waitVisible": "SceneHome/Canvas/featurePanels/PanelSetting/btnOptions", "timeout": 5},
    {"wait": 0.6},
    {"click": "SceneHome/Canvas/featurePanels/PanelSetting/btnOptions"},
    {"waitVisible": "SceneHome/Canvas/PanelOptions/windowDisplay/downscrollToggle", "timeout": 5},
    {"click": "SceneHome/Canvas/PanelOptions/windowDisplay/downscrollToggle"},
    {"expectStore": {"key": "MiscOptions", "string": "{\"enableDownscroll\":true,\"enableMiddlescroll\":false,\"enableSongDuration\":false,\"enableLiteMode\":false,\"enableDesperateMode\":false,\"enableDebugMode\":false,\"enableGhostTapping\":false}"}},
    {"click": "SceneHome/Canvas/PanelOptions/btnKeyBindings"},
    {"waitVisible": "SceneHome/Canvas/PanelKeyBindings/laneLeft/btnKey", "timeout": 5},
    {"click": "SceneHome/Canvas/PanelKeyBindings/laneLeft/btnKey"},
    {"key": "A"},
    {"wait": 0.2},
    {"expectText": {"path": "SceneHome/Canvas/PanelKeyBindings/laneLeft/btnKey/txtKey", "equals": "A"}},
    {"expectStore": {"key": "KeyBindings", "string": "{\"lanes\":[[\"A\",\"D\"],[\"Down\",\"F\"],[\"Up\",\"J\"],[\"Right\",\"K\"]],\"pause\":\"Escape\"}"}},
    {"click": "SceneHome/Canvas/PanelKeyBindings/btnBack"},
    {"click": "SceneHome/Canvas/PanelOptions/btnOffset"},
    {"waitVisible": "SceneHome/Canvas/PanelCalibration/tapControls/btnTap", "timeout": 5},
    {"expectText": {"path": "SceneHome/Canvas/PanelCalibration/txtInputOffset", "equals": "INPUT OFFSET: 0 OF 8 TAPS"}},
    {"click": "SceneHome/Canvas/PanelCalibration/btnBack"},
    {"click": "SceneHome/Canvas/PanelOptions/btnBack"},
    {"expectHidden": "SceneHome/Canvas/PanelOptions"},
    {"expectVisible": "SceneHome/Canvas/featurePanels/PanelSetting"},
    {"quit": true}]})";
    // The launch's app-open card would take the first presses: neither ad network has one.
    std::ofstream(dir / "settings.json")
        << R"({"ads": {"mediation": {"appOpen": {"fill": 0}}, "second": {"appOpen": {"fill": 0}}}})";
    // The build tree's own game is run, not an installed one.
    const fs::path exe = fs::path(BEATCLASH_BINARY_DIR) / "src" / "app" / "beatclash";
    const std::string command = exe.string() + " --headless --seed 7 --settings " + (dir / "settings.json").string() +
                                " --data-dir " + (dir / "data").string() + " --script " +
                                (dir / "script.json").string() + " 2>" + (dir / "log.txt").string();
    // Stopping here keeps a failed run from going on to parse a dump that may not exist.
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (dir / "log.txt").string();
    std::ifstream in(dir / "dump.json");
    std::stringstream text;
    text << in.rdbuf();
    // Parsing throws on empty or malformed text, and so does an object without a string "path";
    // either fails the test.
    std::set<std::string> paths;
    for (const auto& object : nlohmann::json::parse(text.str())) paths.insert(object["path"].get<std::string>());
    // The dump was taken while PanelOptions was still hidden, so finding these paths shows that
    // the controls exist before a panel is opened.
    for (const char* path : {"SceneHome/Canvas/PanelOptions/windowDisplay/downscrollToggle",
                             "SceneHome/Canvas/PanelOptions/windowVolume/miscVolSlider",
                             "SceneHome/Canvas/PanelOptions/windowVolume/miscVolField",
                             "SceneHome/Canvas/PanelCalibration/tapControls/btnTap",
                             "SceneHome/Canvas/PanelKeyBindings/laneLeft/btnSecondKey"}) {
        // EXPECT rather than ASSERT, so one run names each missing path.
        EXPECT_TRUE(paths.count(path)) << path;
    }
}
