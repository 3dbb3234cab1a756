// Runs the built game headless several times on one data folder, each run starting later
// (--now), and checks through automation scripts that hearts and free spins refill while
// the game is closed and while it runs.
#include "platform/DataDirectory.h"
#include "platform/Store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode;
    std::string errors;
};

class RefillAcrossRunsTest : public ::testing::Test {
 protected:
    void SetUp() override {
        dir = fs::path(BEATCLASH_BINARY_DIR) / "test-output" / "refill-across-runs";
        fs::remove_all(dir);
        fs::create_directories(dir);
    }

    GameRun Run(const std::string& name, const std::string& now, const std::string& script) {
        const fs::path scriptFile = dir / (name + ".json");
        const fs::path errFile = dir / (name + ".err");
        std::ofstream(scriptFile) << script;
        const std::string command = std::string(BEATCLASH_BINARY_DIR) + "/src/app/beatclash --headless --now " + now +
                                    " --data-dir " + (dir / "data").string() + " --script " + scriptFile.string() +
                                    " 2> " + errFile.string();
        const int status = std::system(command.c_str());
        std::ifstream in(errFile);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
    }

    fs::path dir;
};

}  // namespace

TEST_F(RefillAcrossRunsTest, HeartsAndSpinsRefillWhileTheGameIsClosedAndWhileItRuns) {
    // Played down to 2 hearts and no free spin; closed at 12:00:05.
    const GameRun first = Run("first", "2024-05-01T12:00:00", R"({"steps": [
      {"store": {"key": "StoreHeart_KRT", "int": 2}},
      {"store": {"key": "CountTimeGetHeart_KRT", "int": 30}},
      {"store": {"key": "AmountFreeSpinLuckyWheel_KRT", "int": 0}},
      {"store": {"key": "CountTimeGetSpinFree_KRT", "int": 3600}},
      {"wait": 5.5},
      {"expectStore": {"key": "StoreHeart_KRT", "int": 2}},
      {"expectStore": {"key": "TimeEndGame_KRT", "string": "2024-05-01 12:00:05"}},
      {"quit": true}]})");
    ASSERT_EQ(first.exitCode, 0) << first.errors;

    // 150 s later: two and a half periods of 60 s bring two hearts; the spin is still far off.
    // The countdown left (about 25 s) then brings the fifth heart while this run plays.
    const GameRun second = Run("second", "2024-05-01T12:02:35", R"({"steps": [
      {"wait": 0.5},
      {"expectStore": {"key": "StoreHeart_KRT", "int": 4}},
      {"expectStore": {"key": "AmountFreeSpinLuckyWheel_KRT", "int": 0}},
      {"wait": 30},
      {"expectStore": {"key": "StoreHeart_KRT", "int": 5}},
      {"expectStore": {"key": "CountTimeGetHeart_KRT", "int": 60}},
      {"quit": true}]})");
    ASSERT_EQ(second.exitCode, 0) << second.errors;

    // Two hours later the free spin is back; with the spin used up and a minute left, it
    // comes back while the run plays.
    const GameRun third = Run("third", "2024-05-01T14:05:00", R"({"steps": [
      {"wait": 0.5},
      {"expectStore": {"key": "AmountFreeSpinLuckyWheel_KRT", "int": 1}},
      {"expectStore": {"key": "CountTimeGetSpinFree_KRT", "int": 7200}},
      {"store": {"key": "AmountFreeSpinLuckyWheel_KRT", "int": 0}},
      {"store": {"key": "CountTimeGetSpinFree_KRT", "int": 60}},
      {"wait": 62},
      {"expectStore": {"key": "AmountFreeSpinLuckyWheel_KRT", "int": 1}},
      {"quit": true}]})");
    ASSERT_EQ(third.exitCode, 0) << third.errors;

    // A last-seen time damaged while the game was closed never stops it from starting: it
    // reads as long ago, which fills the hearts.
    {
        auto store = Beatclash::Platform::Store::Open(Beatclash::Platform::DataDirectory(dir / "data").StoreFile());
        store->SetString("TimeEndGame_KRT", "31/31/2024 25:61");
        store->SetInt("StoreHeart_KRT", 1);
        store->Close();
    }
    const GameRun damaged = Run("damaged", "2024-05-02T09:00:00", R"({"steps": [
      {"wait": 0.2},
      {"expectStore": {"key": "StoreHeart_KRT", "int": 5}},
      {"expectStore": {"key": "TimeEndGame_KRT", "string": "2024-05-02 09:00:00"}},
      {"quit": true}]})");
    EXPECT_EQ(damaged.exitCode, 0) << damaged.errors;
}
