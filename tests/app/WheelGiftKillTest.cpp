// The lucky wheel's gift survives the game ending between the spin and the collect: the game
// is killed at random moments after the spin (and, once, quits cleanly with the gift pop-up
// open); whatever the moment, the saved state afterwards is one of "no spin", "spun, gift
// waiting" or "collected", and the next opening pays a waiting gift exactly once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/Store.h"

namespace {

namespace fs = std::filesystem;
using Beatclash::Platform::Store;
using Clock = std::chrono::steady_clock;

const fs::path ROOT = fs::path(BEATCLASH_BINARY_DIR) / "test-output" / "wheel-kill";
const std::string WHEEL = "SceneHome/**/panelLuckyWheel/";
const std::string HUB_WHEEL = "SceneHome/canvas/panelHomeUI/btnLuckyWheel";
const std::string CLAIM = WHEEL + "popupGiftLuckyWheel/obj/btnClaim";
const std::string TO_THE_HUB = R"({"waitVisible": ")" + HUB_WHEEL + R"(", "timeout": 15})";
const std::string OPEN_WHEEL =
    R"({"click": ")" + HUB_WHEEL + R"("}, {"waitVisible": ")" + WHEEL + R"(btnSpin", "timeout": 2})";

// The saved figures a spin and its gift move.
struct Saved {
    int spins = 0;
    bool giftWaiting = false;
    int coins = 0;
    int hearts = 0;
    bool operator==(const Saved&) const = default;
};

std::string Describe(const Saved& s) {
    return "spins " + std::to_string(s.spins) + (s.giftWaiting ? ", gift waiting" : ", no gift waiting") + ", coins " +
           std::to_string(s.coins) + ", hearts " + std::to_string(s.hearts);
}

Saved Read(const fs::path& data) {
    auto store = Store::Open(data / "store.sqlite3");
    const auto gift = store->PeekString("PendingGiftLuckyWheel_KRT");
    return {store->GetInt("AmountFreeSpinLuckyWheel_KRT", 1), gift && !gift->empty(),
            store->GetInt("StoreCoin_KRT", -1), store->GetInt("StoreHeart_KRT", -1)};
}

std::string Script(const fs::path& dir, const std::string& name, const std::string& steps) {
    const fs::path file = dir / (name + ".json");
    std::ofstream(file) << R"({"steps": [)" << steps << "]}";
    return file.string();
}

// Starts the game on `data` with `script`, its output in `log`.
pid_t Launch(const fs::path& data, const std::string& script, const fs::path& log) {
    const std::string game = std::string(BEATCLASH_BINARY_DIR) + "/src/app/beatclash";
    const std::string settings = (ROOT / "settings.json").string();
    std::vector<std::string> args = {
        game,         "--headless",  "--seed",     "7",      "--now",    "2024-05-01T12:00:00",
        "--data-dir", data.string(), "--settings", settings, "--script", script};
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(game.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

int Finish(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunToEnd(const fs::path& data, const std::string& script, const fs::path& log) {
    return Finish(Launch(data, script, log));
}

}  // namespace

TEST(WheelGiftKill, KilledOrClosedBetweenSpinAndCollectTheGiftIsPaidExactlyOnce) {
    fs::remove_all(ROOT);
    fs::create_directories(ROOT);
    // No app-open or interstitial card takes the presses.
    std::ofstream(ROOT / "settings.json")
        << R"({"ads": {"mediation": {"appOpen": {"fill": 0}, "interstitial": {"fill": 0}},
                       "second": {"appOpen": {"fill": 0}, "interstitial": {"fill": 0}}}})";

    // A saved state to start every run from: one free spin, known balances.
    const fs::path start = ROOT / "start";
    ASSERT_EQ(RunToEnd(start, Script(ROOT, "setup", TO_THE_HUB + R"(,
                           {"store": {"key": "StoreCoin_KRT", "int": 50}},
                           {"store": {"key": "StoreHeart_KRT", "int": 5}},
                           {"store": {"key": "AmountFreeSpinLuckyWheel_KRT", "int": 1}},
                           {"quit": true})"),
                       ROOT / "setup.log"),
              0);
    const Saved before = Read(start);
    ASSERT_EQ(before, (Saved{1, false, 50, 5})) << "hearts full: no refill while the pop-up waits";

    // Spins, marks the moment with a dump into `data`, leaves the pop-up open for a long
    // while, collects.
    auto spinAndCollect = [&](const fs::path& data) {
        return Script(data, "spin",
                      TO_THE_HUB + "," + OPEN_WHEEL + R"(,
        {"click": ")" + WHEEL +
                          R"(btnSpin"},
        {"dump": ")" + (data / "SPUN").string() +
                          R"("},
        {"waitVisible": ")" +
                          CLAIM + R"(", "timeout": 8},
        {"wait": 3000},
        {"click": ")" + CLAIM +
                          R"("},
        {"wait": 2},
        {"quit": true})");
    };
    const std::string reopenAndCollect = Script(ROOT, "collect", TO_THE_HUB + "," + OPEN_WHEEL + R"(,
        {"waitVisible": ")" + CLAIM + R"(", "timeout": 2},
        {"wait": 0.6},
        {"expectText": {"path": ")" + WHEEL + R"(popupGiftLuckyWheel/obj/txtGift", "contains": "+"}},
        {"click": ")" + CLAIM + R"("},
        {"wait": 2},
        {"click": ")" + WHEEL + R"(btnExit"},
        {"waitVisible": ")" + HUB_WHEEL + R"(", "timeout": 2},
        )" + OPEN_WHEEL + R"(,
        {"wait": 1},
        {"expectHidden": ")" + CLAIM + R"("},
        {"quit": true})");
    const std::string reopenIdle = Script(ROOT, "idle", TO_THE_HUB + "," + OPEN_WHEEL + R"(,
        {"wait": 1},
        {"expectHidden": ")" + CLAIM + R"("},
        {"quit": true})");
    auto copyOfStart = [&](const std::string& name) {
        const fs::path data = ROOT / name;
        fs::copy(start, data, fs::copy_options::recursive);
        return data;
    };

    // The run left alone: what "collected" looks like, and how long the run lasts after the spin.
    const fs::path reference = copyOfStart("reference");
    const pid_t pid = Launch(reference, spinAndCollect(reference), ROOT / "reference.log");
    while (!fs::exists(reference / "SPUN")) std::this_thread::sleep_for(std::chrono::microseconds(200));
    const auto spun = Clock::now();
    ASSERT_EQ(Finish(pid), 0);
    const auto afterSpin = Clock::now() - spun;
    const Saved collected = Read(reference);
    ASSERT_EQ(collected.spins, 0);
    ASSERT_FALSE(collected.giftWaiting);
    ASSERT_GT(collected.coins - before.coins + collected.hearts - before.hearts, 0) << "the seed draws a paying gift";
    const Saved spunOnly{0, true, before.coins, before.hearts};

    // Killed at random moments from the spin to a little past the end of the run.
    std::mt19937 random(20270103);
    std::uniform_int_distribution<long long> killAfterUs(
        0, std::chrono::duration_cast<std::chrono::microseconds>(afterSpin).count() * 11 / 10);
    constexpr int KILLS = 8;
    std::map<std::string, int> outcomes;
    for (int run = 0; run <= KILLS; ++run) {
        const bool cleanQuit = run == KILLS;
        const std::string name = cleanQuit ? "quit" : "kill" + std::to_string(run);
        SCOPED_TRACE(name);
        const fs::path data = copyOfStart(name);
        if (cleanQuit) {
            // Closed cleanly with the pop-up open.
            ASSERT_EQ(RunToEnd(data,
                               Script(ROOT, "quit",
                                      TO_THE_HUB + "," + OPEN_WHEEL + R"(,
                                   {"click": ")" +
                                          WHEEL + R"(btnSpin"},
                                   {"waitVisible": ")" +
                                          CLAIM + R"(", "timeout": 8},
                                   {"quit": true})"),
                               ROOT / (name + ".log")),
                      0);
        } else {
            const pid_t game = Launch(data, spinAndCollect(data), ROOT / (name + ".log"));
            while (!fs::exists(data / "SPUN")) std::this_thread::sleep_for(std::chrono::microseconds(200));
            std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(random)));
            kill(game, SIGKILL);
            Finish(game);
        }
        const Saved after = Read(data);
        std::string outcome;
        if (after == before)
            outcome = "no spin saved";
        else if (after == spunOnly)
            outcome = "spun, gift waiting";
        else if (after == collected)
            outcome = "collected";
        ASSERT_FALSE(outcome.empty()) << "a state the wheel can lose or double a gift from: " << Describe(after);
        ++outcomes[outcome];
        if (cleanQuit) {
            EXPECT_EQ(outcome, "spun, gift waiting");
        }

        // The next run: a waiting gift is offered and paid once, otherwise the wheel is idle.
        const bool waiting = after == spunOnly;
        EXPECT_EQ(RunToEnd(data, waiting ? reopenAndCollect : reopenIdle, ROOT / (name + "-next.log")), 0);
        const Saved next = Read(data);
        EXPECT_EQ(next, after == before ? before : collected) << Describe(next);
    }
    std::string figures;
    for (const auto& [outcome, count] : outcomes) figures += outcome + ": " + std::to_string(count) + "; ";
    RecordProperty("outcomes", figures);
    std::printf("wheel kill outcomes over %d kills and a clean quit: %s\n", KILLS, figures.c_str());
}
