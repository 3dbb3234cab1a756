// A player's song folder in the data directory, seen by the whole game: listed by
// --catalogue in the "My songs" tab, played by --play under its lower-case name with its own
// audio, its best score kept; a broken folder beside it is skipped with one logged line.
#include <gtest/gtest.h>

#include "support/ReadAll.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

int RunGame(const fs::path& dir, const std::string& args, const std::string& out) {
    const fs::path exe = fs::path(BEATCLASH_BINARY_DIR) / "src" / "app" / "beatclash";
    const std::string command = exe.string() + " --headless --data-dir " + (dir / "data").string() + " " + args + " >" +
                                (dir / out).string() + " 2>>" + (dir / "log.txt").string();
    return std::system(command.c_str());
}

}  // namespace

TEST(UserSongsRun, ASongFolderIsListedAndPlaysWithItsOwnAudio) {
    const fs::path dir = fs::path(BEATCLASH_BINARY_DIR) / "user-songs-run-test";
    fs::remove_all(dir);
    const fs::path song = dir / "data" / "songs" / "Night Drive";
    fs::create_directories(song);
    fs::create_directories(dir / "data" / "songs" / "broken");
    // One of our songs, dropped in as a player would: its audio and two of its charts.
    const fs::path built = fs::path(BEATCLASH_BINARY_DIR) / "assets" / "Song" / "tutorial";
    const fs::path authored = fs::path(BEATCLASH_SOURCE_DIR) / "assets" / "Song" / "tutorial";
    fs::copy_file(built / "Inst.ogg", song / "Inst.ogg");
    fs::copy_file(built / "Voices.ogg", song / "Voices.ogg");
    fs::copy_file(authored / "tutorial-easy.json", song / "easy.json");
    fs::copy_file(authored / "tutorial.json", song / "normal.json");
    std::ofstream(song / "song.json") << R"({"name": "Night Drive", "opponent": "Boss02"})";

    ASSERT_EQ(RunGame(dir, "--catalogue", "catalogue.json"), 0);
    const auto catalogue = nlohmann::json::parse(ReadAll(dir / "catalogue.json"));
    const auto& tab = catalogue["tabs"].back();
    EXPECT_EQ(tab["name"], "My songs");
    ASSERT_EQ(tab["songs"].size(), 1u);
    EXPECT_EQ(tab["songs"][0]["name"], "night drive");
    EXPECT_EQ(tab["songs"][0]["opponent"], "Boss02");
    const auto& listed = catalogue["songs"].back();
    EXPECT_EQ(listed["name"], "night drive");
    EXPECT_GT(listed["lengthSeconds"].get<double>(), 60.0) << "its own audio was found and decoded";
    EXPECT_TRUE(listed["charts"].contains("easy"));
    EXPECT_EQ(listed["charts"]["hard"], listed["charts"]["normal"]) << "no hard chart: the normal one plays";

    ASSERT_EQ(RunGame(dir, "--play \"night drive\" --difficulty easy --autoplay --report -", "report.json"), 0);
    const auto report = nlohmann::json::parse(ReadAll(dir / "report.json"));
    EXPECT_EQ(report["result"], "win");
    EXPECT_GT(report["player"]["hitNotes"].get<int>(), 20);
    EXPECT_GT(report["songClockMs"].get<double>(), 60000.0) << "played to the end of its own audio";
    ASSERT_EQ(RunGame(dir, "--play \"night drive\" --difficulty hard --autoplay --report -", "hard.json"), 0);
    EXPECT_EQ(nlohmann::json::parse(ReadAll(dir / "hard.json"))["result"], "win");

    const std::string log = ReadAll(dir / "log.txt");
    EXPECT_NE(log.find("My songs: skipped broken: no Inst.ogg"), std::string::npos) << log;
    EXPECT_EQ(log.find("playing the chart over silence"), std::string::npos) << log;
    EXPECT_EQ(log.find("Missing asset"), std::string::npos) << log;
}
