// Every committed chart played by the game itself, headless with autoplay: the battle is won
// and every arrow of the chart reaches the judgement line, so no thinning rule of the game
// removes a note of our songs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> SongNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(BEATCLASH_SOURCE_DIR) / "content/songs")) {
        if (entry.path().extension() == ".song") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// With exceptions turned off, parse returns a discarded value for malformed text. A file that
// cannot be opened yields empty text and ends the same way, so callers can test the result with
// is_object.
nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

class SongsInTheGame : public testing::TestWithParam<std::string> {};

TEST_P(SongsInTheGame, AutoplayWinsHittingEveryArrow) {
    const std::string song = GetParam();
    const fs::path dir = fs::path(BEATCLASH_BINARY_DIR) / "content-play-test" / song;
    // The normal chart has no suffix: its file is the song's name plus .json, while the hard one
    // adds -hard before the extension.
    for (const auto& [difficulty, suffix] : {std::pair{"easy", "-easy"}, {"normal", ""}, {"hard", "-hard"}}) {
        // Each run starts from an empty directory, so that neither a report nor game data left by
        // an earlier run can influence the result.
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path exe = fs::path(BEATCLASH_BINARY_DIR) / "src" / "app" / "beatclash";
        const std::string command = exe.string() + " --headless --autoplay --play " + song + " --difficulty " +
                                    difficulty + " --data-dir " + (dir / "data").string() + " --report " +
                                    (dir / "report.json").string() + " 2>" + (dir / "log.txt").string();
        // A failed assertion leaves the test before the final clean-up, so the log and any report
        // of that run remain on disk for a look.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const nlohmann::json report = ReadJson(dir / "report.json");
        ASSERT_TRUE(report.is_object()) << song << " " << difficulty;

        const nlohmann::json chart =
            ReadJson(fs::path(BEATCLASH_SOURCE_DIR) / "assets/Song" / song / (song + suffix + ".json"));
        // Lanes 0 to 3 belong to the side the section is for, and higher lanes to the other. An
        // arrow is the player's when both conditions agree: lane 2 with mustHitSection true, or
        // lane 5 with it false. Lane 2 with it false is the opponent's.
        int player = 0, opponent = 0;
        for (const auto& section : chart["song"]["notes"]) {
            for (const auto& entry : section["sectionNotes"]) {
                ((entry[1].get<double>() < 4) == section["mustHitSection"].get<bool>() ? player : opponent)++;
            }
        }
        EXPECT_EQ(report["result"], "win") << song << " " << difficulty;
        EXPECT_EQ(report["player"]["hitNotes"], player) << song << " " << difficulty;
        EXPECT_EQ(report["player"]["missedHits"], 0) << song << " " << difficulty;
        EXPECT_EQ(report["opponent"]["hitNotes"], opponent) << song << " " << difficulty;
    }
    fs::remove_all(dir);
}

// The song names are collected while the tests are being registered, before any of them runs, and
// each name also becomes the name of its test.
INSTANTIATE_TEST_SUITE_P(Songs, SongsInTheGame, testing::ValuesIn(SongNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
