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

// Drives the real game headless through a script it writes, first dumping the hub while the
// options panel is still closed, then clicking through settings, options, key bindings and
// calibration and back again. The steps depend on their order: each click needs the panel the
// previous one opened, and the store checks compare whole strings, so a change to any default
// option or binding breaks them. After the run ends cleanly, the test reads the dump and looks up
// the paths of the options controls, which shows that they exist before anyone opens the panel.
TEST(OptionsInHome, TheScreensAreInTheHomeSceneAndOpenFromTheSettingsPanel) {
    const fs::path dir = fs::path(BEATCLASH_BINARY_DIR) / "options-in-home-test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.json") << R"({"steps": [
    {"waitVisible": "SceneHome/canvas/panelHomeUI", "timeout": 60},
    {"dump": ")" << (dir / "dump.json").string()
                                       << R"("},
    {"expectHidden": "SceneHome/canvas/panelOptions"},
    {"click": "SceneHome/canvas/panelHomeUI/btnSetting"},
    {"waitVisible": "SceneHome/canvas/featurePanels/panelSetting/btnOptions", "timeout": 5},
    {"wait": 0.6},
    {"click": "SceneHome/canvas/featurePanels/panelSetting/btnOptions"},
    {"waitVisible": "SceneHome/canvas/panelOptions/windowDisplay/downscrollToggle", "timeout": 5},
    {"click": "SceneHome/canvas/panelOptions/windowDisplay/downscrollToggle"},
    {"expectStore": {"key": "MiscOptions", "string": "{\"enableDownscroll\":true,\"enableMiddlescroll\":false,\"enableSongDuration\":false,\"enableLiteMode\":false,\"enableDesperateMode\":false,\"enableDebugMode\":false,\"enableGhostTapping\":false}"}},
    {"click": "SceneHome/canvas/panelOptions/btnKeyBindings"},
    {"waitVisible": "SceneHome/canvas/panelKeyBindings/laneLeft/btnKey", "timeout": 5},
    {"click": "SceneHome/canvas/panelKeyBindings/laneLeft/btnKey"},
    {"key": "A"},
    {"wait": 0.2},
    {"expectText": {"path": "SceneHome/canvas/panelKeyBindings/laneLeft/btnKey/txtKey", "equals": "A"}},
    {"expectStore": {"key": "KeyBindings", "string": "{\"lanes\":[[\"A\",\"D\"],[\"Down\",\"F\"],[\"Up\",\"J\"],[\"Right\",\"K\"]],\"pause\":\"Escape\"}"}},
    {"click": "SceneHome/canvas/panelKeyBindings/btnBack"},
    {"click": "SceneHome/canvas/panelOptions/btnOffset"},
    {"waitVisible": "SceneHome/canvas/panelCalibration/tapControls/btnTap", "timeout": 5},
    {"expectText": {"path": "SceneHome/canvas/panelCalibration/txtInputOffset", "equals": "INPUT OFFSET: 0 OF 8 TAPS"}},
    {"click": "SceneHome/canvas/panelCalibration/btnBack"},
    {"click": "SceneHome/canvas/panelOptions/btnBack"},
    {"expectHidden": "SceneHome/canvas/panelOptions"},
    {"expectVisible": "SceneHome/canvas/featurePanels/panelSetting"},
    {"quit": true}]})";
    // The launch's app-open card would take the first presses: neither ad network has one.
    std::ofstream(dir / "settings.json")
        << R"({"ads": {"mediation": {"appOpen": {"fill": 0}}, "second": {"appOpen": {"fill": 0}}}})";
    const fs::path exe = fs::path(BEATCLASH_BINARY_DIR) / "src" / "app" / "beatclash";
    // The data folder lies inside the directory wiped above, so the game starts with no saved
    // options. The exact store strings rely on that: a lane rebound in an earlier run would show
    // up beside the A set here.
    const std::string command = exe.string() + " --headless --seed 7 --settings " + (dir / "settings.json").string() +
                                " --data-dir " + (dir / "data").string() + " --script " +
                                (dir / "script.json").string() + " 2>" + (dir / "log.txt").string();
    // This has to be an ASSERT: a run that stopped early may leave no dump, and parsing empty text
    // throws instead of giving a readable failure. The log path in the message leads to the step
    // that went wrong.
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (dir / "log.txt").string();
    std::ifstream in(dir / "dump.json");
    std::stringstream text;
    text << in.rdbuf();
    std::set<std::string> paths;
    for (const auto& object : nlohmann::json::parse(text.str())) paths.insert(object["path"].get<std::string>());
    // The volume slider, the volume field and the second key button are touched by no script step,
    // so this lookup is their only check. Matching is on the full path, so moving a control to
    // another parent fails here.
    for (const char* path : {"SceneHome/canvas/panelOptions/windowDisplay/downscrollToggle",
                             "SceneHome/canvas/panelOptions/windowVolume/miscVolSlider",
                             "SceneHome/canvas/panelOptions/windowVolume/miscVolField",
                             "SceneHome/canvas/panelCalibration/tapControls/btnTap",
                             "SceneHome/canvas/panelKeyBindings/laneLeft/btnSecondKey"}) {
        EXPECT_TRUE(paths.count(path)) << path;
    }
}
