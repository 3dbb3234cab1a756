// The player's stored options reach a battle started from the command line: the display
// switches change what the battle draws, and stored key bindings leave a replay's report alone.
#include <gtest/gtest.h>

#include "support/ReadAll.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Gives a test an empty folder, since stored values and log lines left by an earlier run would
// otherwise be read as this run's. Each test needs its own name, because the folder is wiped.
fs::path Scratch(const std::string& name) {
    const fs::path dir = fs::path(BEATCLASH_BINARY_DIR) / "stored-options-test" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The temporary stream closes at the end of the statement, so the text is written out before a
// game started next reads it.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

// Runs the game to its end on `dataDir`. Error output is appended to log.txt beside that folder,
// so data folders with the same parent share one log. The paths go into the shell command unquoted
// and must hold no spaces. On POSIX the result is a wait status, not the plain exit code, so the
// tests only compare it with 0.
int RunGame(const fs::path& dataDir, const std::string& args) {
    const fs::path exe = fs::path(BEATCLASH_BINARY_DIR) / "src" / "app" / "beatclash";
    const std::string command = exe.string() + " --headless --data-dir " + dataDir.string() + " " + args + " 2>>" +
                                (dataDir.parent_path() / "log.txt").string();
    return std::system(command.c_str());
}

// Writes one stored text the way the game's own store step does, in a run that quits at once.
void Store(const fs::path& dataDir, const std::string& key, const std::string& json) {
    std::string escaped;
    for (char c : json) {
        // The JSON becomes a string inside the script's own JSON: {"a": 1} goes in as {\"a\": 1}.
        // Line breaks are not escaped, so `json` must be a single line.
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    const fs::path script = dataDir.parent_path() / ("store-" + key + ".json");
    Write(script,
          R"({"steps": [{"store": {"key": ")" + key + R"(", "string": ")" + escaped + R"("}}, {"quit": true}]})");
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(RunGame(dataDir, "--script " + script.string()), 0);
}

}  // namespace

TEST(StoredOptions, AStoredDownscrollShowsInTheBattle) {
    const fs::path dir = Scratch("downscroll");
    // Sixteen seconds into the tutorial, played by itself: a hold is on its way and two
    // ratings are up, both drawn differently with downscroll.
    const std::string shot = "--play tutorial --autoplay --at 16 --screenshot ";
    Store(dir / "down", "MiscOptions", R"({"enableDownscroll": true})");
    Store(dir / "off", "MiscOptions",
          R"({"enableDownscroll": false, "enableMiddlescroll": false, "enableLiteMode": false})");
    // Nothing was stored in `fresh`, so its picture shows the defaults the other two are compared
    // with.
    ASSERT_EQ(RunGame(dir / "fresh", shot + (dir / "fresh.png").string()), 0);
    ASSERT_EQ(RunGame(dir / "down", shot + (dir / "down.png").string()), 0);
    ASSERT_EQ(RunGame(dir / "off", shot + (dir / "off.png").string()), 0);

    const std::string fresh = ReadAll(dir / "fresh.png");
    // Two empty reads would compare equal below, so the reference picture must have content.
    ASSERT_FALSE(fresh.empty());
    EXPECT_NE(ReadAll(dir / "down.png"), fresh) << "the stored downscroll was not applied";
    EXPECT_EQ(ReadAll(dir / "off.png"), fresh) << "a stored record with every switch off draws as a fresh game";
}

TEST(StoredOptions, AReplayGivesTheSameReportWhateverTheKeysAreBoundTo) {
    const fs::path dir = Scratch("bindings");
    Write(dir / "chart.json", R"({"song": {"bpm": 150, "speed": 1.0, "notes": [
    {"mustHitSection": true, "sectionNotes": [[1000, 0, 0], [1500, 1, 0], [2000, 2, 200], [3000, 3, 0]]}]}})");
    // Lane 0 is pressed on time, lane 1 150 ms late, lane 2 10 ms early and held past the hold's
    // end at 2200. The note in lane 3 gets no press, hence 3 hits out of 4.
    Write(dir / "replay.json", R"({"events": [
    {"t": 1000, "lane": 0, "down": true}, {"t": 1100, "lane": 0, "down": false},
    {"t": 1650, "lane": 1, "down": true}, {"t": 1700, "lane": 1, "down": false},
    {"t": 1990, "lane": 2, "down": true}, {"t": 2400, "lane": 2, "down": false}]})");
    Store(dir / "rebound", "KeyBindings", R"({"lanes":[["A",""],["S",""],["W",""],["L",""]],"pause":"Q"})");
    const std::string args = "--fps 1000 --play replaytest --chart " + (dir / "chart.json").string() + " --input " +
                             (dir / "replay.json").string() + " --report ";
    ASSERT_EQ(RunGame(dir / "default", args + (dir / "default.json").string()), 0);
    ASSERT_EQ(RunGame(dir / "rebound", args + (dir / "rebound.json").string()), 0);
    const std::string report = ReadAll(dir / "default.json");
    EXPECT_NE(report.find("\"hitNotes\": 3"), std::string::npos) << report;
    EXPECT_EQ(ReadAll(dir / "rebound.json"), report);
    // The log gathers the output of each run in this folder, so it is searched only after both
    // replays.
    EXPECT_EQ(ReadAll(dir / "log.txt").find("key bindings"), std::string::npos)
        << "the stored bindings were read as valid";

    // The lane buttons name the keys that play them.
    Write(dir / "look.json", R"({"steps": [
    {"waitVisible": "SceneGameplay/battleCanvas/btnClick/btnClick0/txtKeys", "timeout": 5},
    {"expectText": {"path": "SceneGameplay/battleCanvas/btnClick/btnClick0/txtKeys", "equals": "A"}},
    {"expectText": {"path": "SceneGameplay/battleCanvas/btnClick/btnClick3/txtKeys", "equals": "L"}},
    {"quit": true}]})");
    EXPECT_EQ(RunGame(dir / "rebound", "--play tutorial --script " + (dir / "look.json").string()), 0);
    Write(dir / "look-default.json", R"({"steps": [
    {"waitVisible": "SceneGameplay/battleCanvas/btnClick/btnClick1/txtKeys", "timeout": 5},
    {"expectText": {"path": "SceneGameplay/battleCanvas/btnClick/btnClick1/txtKeys", "equals": "Down / F"}},
    {"quit": true}]})");
    // Nothing was stored in `default`, so lane 1 shows its built-in keys.
    EXPECT_EQ(RunGame(dir / "default", "--play tutorial --script " + (dir / "look-default.json").string()), 0);
}
