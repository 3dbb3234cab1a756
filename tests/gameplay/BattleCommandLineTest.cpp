// The battle from the command line: a replay played headless at 1000 fps gives the report
// the rules say, and the same report every time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

fs::path Scratch(const std::string& name) {
    const fs::path dir = fs::path(BEATCLASH_BINARY_DIR) / "battle-cli-test" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

int RunGame(const fs::path& dir, const std::string& args) {
    const fs::path exe = fs::path(BEATCLASH_BINARY_DIR) / "src" / "app" / "beatclash";
    const std::string command = exe.string() + " --headless --fps 1000 --data-dir " + (dir / "data").string() + " " +
                                args + " 2>" + (dir / "log.txt").string();
    return std::system(command.c_str());
}

nlohmann::json Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// bpm 150; four player taps and a hold of two pieces, two opponent taps.
const char* CHART = R"({"song": {"bpm": 150, "speed": 1.0, "notes": [
  {"mustHitSection": true, "sectionNotes": [[1000, 0, 0], [1500, 1, 0], [2000, 2, 200], [3000, 3, 0]]},
  {"mustHitSection": false, "sectionNotes": [[3500, 0, 0], [4000, 1, 0]]}]}})";

}  // namespace

TEST(BattleCommandLine, AReplayGivesTheReportTheRulesSay) {
    const fs::path dir = Scratch("replay");
    Write(dir / "chart.json", CHART);
    // On time, 150 ms late (Good), the hold kept down, and the last note never pressed.
    Write(dir / "replay.json", R"({"events": [
        {"t": 1000, "lane": 0, "down": true}, {"t": 1100, "lane": 0, "down": false},
        {"t": 1650, "lane": 1, "down": true}, {"t": 1700, "lane": 1, "down": false},
        {"t": 1990, "lane": 2, "down": true}, {"t": 2400, "lane": 2, "down": false}]})");
    const std::string args = "--play replaytest --chart " + (dir / "chart.json").string() + " --input " +
                             (dir / "replay.json").string() + " --report ";
    ASSERT_EQ(RunGame(dir, args + (dir / "a.json").string()), 0);
    ASSERT_EQ(RunGame(dir, args + (dir / "b.json").string()), 0);
    const nlohmann::json a = Read(dir / "a.json");
    EXPECT_EQ(a, Read(dir / "b.json"));

    EXPECT_EQ(a["result"], "win");
    EXPECT_EQ(a["difficulty"], "normal");
    const auto& p = a["player"];
    EXPECT_EQ(p["hitNotes"], 3);
    EXPECT_EQ(p["missedHits"], 1);
    EXPECT_EQ(p["totalNoteHits"], 4);
    EXPECT_EQ(p["totalSicks"], 2 + 2);  // two taps and two hold pieces
    EXPECT_EQ(p["totalGoods"], 1);
    EXPECT_EQ(p["currentCombo"], 0);
    EXPECT_EQ(p["highestCombo"], 3);
    // Normal: Sick 11, Good 8, a miss costs 11.
    EXPECT_EQ(p["currentScore"], 4 * 11 + 8 - 11);
    EXPECT_EQ(a["opponent"]["hitNotes"], 2);
    // 100 + 10 + 7 + 10 - 8 (the miss) - 2 - 2 (the opponent's Sicks).
    EXPECT_DOUBLE_EQ(a["health"].get<double>(), 115.0);
    // Rating base (4 Sicks - 1 miss) x 11 + 1 Good x 6 over 6 notes x 11.
    EXPECT_NEAR(a["ratio"].get<double>(), (3.0 * 11 + 6) / (6.0 * 11) * 100.0, 1e-3);
}

TEST(BattleCommandLine, ABrokenChartOrReplayIsRefused) {
    const fs::path dir = Scratch("broken");
    Write(dir / "chart.json", R"({"song": {"notes": [null]}})");
    EXPECT_NE(
        RunGame(dir, "--play x --chart " + (dir / "chart.json").string() + " --report " + (dir / "r.json").string()),
        0);
    EXPECT_EQ(Read(dir / "r.json")["result"], "aborted");

    Write(dir / "good.json", CHART);
    Write(dir / "replay.json", R"({"events": [{"t": 1, "lane": 9, "down": true}]})");
    EXPECT_NE(
        RunGame(dir, "--play x --chart " + (dir / "good.json").string() + " --input " + (dir / "replay.json").string()),
        0);
}
