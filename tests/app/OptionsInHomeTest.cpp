// The options screens are part of the running game's home scene, reachable by their paths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

TEST(OptionsInHome, TheHomeSceneHoldsTheOptionsCalibrationAndKeyScreensHidden) {
  const fs::path dir = fs::path(BEATCLASH_BINARY_DIR) / "options-in-home-test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "script.json") << R"({"steps": [
    {"waitVisible": "SceneHome/Canvas/panelHomeUI", "timeout": 60},
    {"dump": ")" << (dir / "dump.json").string() << R"("},
    {"expectHidden": "SceneHome/Canvas/PanelOptions"},
    {"quit": true}]})";
  const fs::path exe = fs::path(BEATCLASH_BINARY_DIR) / "src" / "app" / "beatclash";
  const std::string command = exe.string() + " --headless --data-dir " + (dir / "data").string() + " --script " +
                              (dir / "script.json").string() + " 2>" + (dir / "log.txt").string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(dir / "dump.json");
  std::stringstream text;
  text << in.rdbuf();
  std::set<std::string> paths;
  for (const auto& object : nlohmann::json::parse(text.str())) paths.insert(object["path"].get<std::string>());
  for (const char* path : {"SceneHome/Canvas/PanelOptions/windowDisplay/downscrollToggle",
                           "SceneHome/Canvas/PanelOptions/windowVolume/miscVolSlider",
                           "SceneHome/Canvas/PanelOptions/windowVolume/miscVolField",
                           "SceneHome/Canvas/PanelCalibration/tapControls/btnTap",
                           "SceneHome/Canvas/PanelKeyBindings/laneLeft/btnSecondKey"}) {
    EXPECT_TRUE(paths.count(path)) << path;
  }
}
