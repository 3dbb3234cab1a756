// Reading replays and writing battle reports.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "gameplay/BattleReport.h"
#include "gameplay/Replay.h"

using namespace Beatclash::GamePlay;

// The input lists times 200, 100.5, 200, so the order checked below depends on Parse sorting by
// time. seen collects across all the Deliver calls, which makes its size a running total: an event
// delivered twice would show up as an extra entry.
TEST(BattleReplayFile, ParsesSortsAndDeliversEventsOnce) {
    std::string error;
    auto replay = Replay::Parse(R"({"events": [{"t": 200, "lane": 1, "down": false},
                                               {"t": 100.5, "lane": 1, "down": true},
                                               {"t": 200, "lane": 2, "down": true}]})",
                                error);
    ASSERT_TRUE(replay) << error;
    std::vector<ReplayEvent> seen;
    // 100.0 is just short of the earliest event at 100.5, so nothing is due yet; a time cut to
    // whole milliseconds would fire here.
    replay->Deliver(100.0, [&](const ReplayEvent& e) { seen.push_back(e); });
    EXPECT_TRUE(seen.empty());
    replay->Deliver(150.0, [&](const ReplayEvent& e) { seen.push_back(e); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].down);
    replay->Deliver(1000.0, [&](const ReplayEvent& e) { seen.push_back(e); });
    // The call at 1000 has already used up both events at 200, so this later one must add nothing
    // and the total stays at 1 + 2 = 3.
    replay->Deliver(2000.0, [&](const ReplayEvent& e) { seen.push_back(e); });
    ASSERT_EQ(seen.size(), 3u);
    // Equal times keep their order in the file.
    EXPECT_EQ(seen[1].lane, 1);
    EXPECT_EQ(seen[2].lane, 2);
    EXPECT_TRUE(replay->Finished());
}

TEST(BattleReplayFile, RejectsMalformedReplays) {
    const char* bad[] = {
        "",
        "[]",
        "{}",
        R"({"events": 3})",
        R"({"events": [1]})",
        R"({"events": [{"t": 1, "lane": 4, "down": true}]})",
        R"({"events": [{"t": "1", "lane": 0, "down": true}]})",
        R"({"events": [{"t": 1, "lane": 0}]})",
        // Lanes that would wrap round to 0 when narrowed to 32 bits, and a negative one.
        R"({"events": [{"t": 1, "lane": 4294967296, "down": true}]})",
        R"({"events": [{"t": 1, "lane": 18446744073709551615, "down": true}]})",
        R"({"events": [{"t": 1, "lane": -4294967296, "down": true}]})",
        R"({"events": [[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]})",
    };
    for (const char* text : bad) {
        // A fresh string for each text, so a message left by the previous case cannot satisfy the
        // check that this one was explained.
        std::string error;
        EXPECT_FALSE(Replay::Parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    std::string error;
    EXPECT_FALSE(Replay::Load("/nonexistent/replay.json", error));
    // A device or a FIFO is refused at once instead of being read for ever.
    EXPECT_FALSE(Replay::Load("/dev/zero", error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST(BattleReplayFile, ReportCarriesEveryCounterUnderItsName) {
    BattleReport report;
    report.song = "tutorial";
    report.difficulty = "hard";
    report.mode = "free";
    report.result = "win";
    report.player.totalSicks = 40;
    report.player.highestCombo = 41;
    report.opponent.currentScore = 300;
    report.health = 200;
    // 97.5 is exact in binary, so widening the float to double keeps it equal; a value such as
    // 97.6f would fail the double comparison below.
    report.ratio = 97.5f;
    report.frames = 1234;
    report.songClockMs = 65000.5;
    const auto j = nlohmann::json::parse(report.ToJson());
    EXPECT_EQ(j["result"], "win");
    EXPECT_EQ(j["player"]["totalSicks"], 40);
    EXPECT_EQ(j["player"]["highestCombo"], 41);
    EXPECT_EQ(j["opponent"]["currentScore"], 300);
    // Pins the number of player counters written, so adding or dropping one in the report means
    // changing this figure.
    EXPECT_EQ(j["player"].size(), 10u);
    EXPECT_EQ(j["frames"], 1234);
    EXPECT_DOUBLE_EQ(j["ratio"].get<double>(), 97.5);

    // JSON has no number for infinity; the report must still parse, with the ratio reading as
    // null.
    report.ratio = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(nlohmann::json::parse(report.ToJson())["ratio"].is_null());
}
