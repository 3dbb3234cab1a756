// Downscroll as a player sees it in the real game, headless: with it the receptor row stands
// near the bottom of the frame, without it near the top, read from the dump's boxes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

const fs::path DIR = fs::path(BEATCLASH_BINARY_DIR) / "test-output" / "downscroll";

// Returns the game's exit code, or -1 if the process did not end normally. Messages go to a file
// beside the data folder, not inside it.
int RunGame(const fs::path& data, const std::string& args) {
    const std::string command = std::string(BEATCLASH_BINARY_DIR) + "/src/app/beatclash --headless --data-dir " +
                                data.string() + " " + args + " 2> " + (data.string() + ".err") + " > /dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The receptors' boxes [x, y, w, h] a few seconds into a battle played with the setting.
std::vector<nlohmann::json> ReceptorBoxes(bool downscroll) {
    // Each setting has its own data folder, so the two battles share no saved state.
    const fs::path data = DIR / (downscroll ? "down" : "up");
    fs::create_directories(data);
    const nlohmann::json misc = {{"enableDownscroll", downscroll}, {"enableMiddlescroll", false},
                                 {"enableSongDuration", false},    {"enableLiteMode", false},
                                 {"enableDesperateMode", false},   {"enableDebugMode", false},
                                 {"enableGhostTapping", false}};
    // The options are stored as a string that itself holds JSON, hence misc.dump() inside the
    // outer object. The script becomes {"steps": [{"store": {...}}, {"wait": 0.2}]}.
    const nlohmann::json store = {
        {"steps", {{{"store", {{"key", "MiscOptions"}, {"string", misc.dump()}}}}, {{"wait", 0.2}}}}};
    std::ofstream(data.string() + "-store.json") << store.dump();
    // This launch only saves the setting. The battle below is a second process that picks it up
    // from the same data folder, so the order matters.
    EXPECT_EQ(RunGame(data, "--script " + data.string() + "-store.json"), 0);
    const fs::path dump = data.string() + "-dump.json";
    // string() is needed because streaming a path adds quotes of its own, which would double those
    // in the JSON. The quit step ends the run after the dump, without waiting for the song to
    // finish.
    std::ofstream(data.string() + "-play.json")
        << R"({"steps": [{"wait": 6}, {"dump": ")" << dump.string() << R"("}, {"quit": true}]})";
    EXPECT_EQ(RunGame(data, "--play sunrise --autoplay --script " + data.string() + "-play.json"), 0);
    std::ifstream in(dump);
    const nlohmann::json objects = nlohmann::json::parse(in, nullptr, false);
    std::vector<nlohmann::json> boxes;
    // Looping over the names first fixes the order as left, down, up, right, whatever the order in
    // the dump, so an index means the same lane in both results.
    for (const char* name : {"player1Left", "player1Down", "player1Up", "player1Right"}) {
        for (const auto& entry : objects) {
            if (entry["path"] == std::string("SceneGameplay/song/receptors/") + name) boxes.push_back(entry["rect"]);
        }
    }
    return boxes;
}

}  // namespace

TEST(DownscrollRun, TheReceptorRowMovesFromTheTopToTheBottomOfTheFrame) {
    // Clears both data folders, so it has to come before either battle.
    fs::remove_all(DIR);
    const auto up = ReceptorBoxes(false);
    const auto down = ReceptorBoxes(true);
    // A receptor missing from the dump shortens its list, and these stop the test before the loop
    // indexes past the end.
    ASSERT_EQ(up.size(), 4u);
    ASSERT_EQ(down.size(), 4u);
    for (std::size_t lane = 0; lane < 4; ++lane) {
        // A box is [x, y, w, h], so the centre is y + h / 2: a top of 100 and a height of 120 give
        // 160. In a frame 1280 high, the limits below come to 426, 853 and 320.
        const int upCentre = up[lane][1].get<int>() + up[lane][3].get<int>() / 2;
        const int downCentre = down[lane][1].get<int>() + down[lane][3].get<int>() / 2;
        EXPECT_LT(upCentre, 1280 / 3) << "without downscroll the row is in the top third";
        EXPECT_GT(downCentre, 1280 * 2 / 3) << "with downscroll the row is in the bottom third";
        EXPECT_GE(downCentre - upCentre, 1280 / 4) << "the row moves by at least a quarter of the frame";
        EXPECT_EQ(up[lane][0], down[lane][0]) << "the lanes keep their places across";
    }
}
