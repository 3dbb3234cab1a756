// The list's song facts: the 1-10 level from a chart's notes, where the chorus preview
// starts, and how a length is written.
#include "data/SongFacts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Beatclash::Data;

namespace {

// `count` player notes `gapMs` apart, cycling through the lanes (`lanes` of them), from `startMs`.
std::vector<ChartNote> Steady(int count, double gapMs, int lanes = 4, double startMs = 0.0) {
    std::vector<ChartNote> notes;
    for (int i = 0; i < count; ++i) notes.push_back({startMs + i * gapMs, i % lanes, 0.0, true});
    return notes;
}

}  // namespace

TEST(SongFacts, TheLevelRisesWithTheRateAndTheHardPatterns) {
    EXPECT_EQ(RateChartLevel({}), 0) << "no notes, no level";
    std::vector<ChartNote> opponentOnly = Steady(50, 200.0);
    for (ChartNote& note : opponentOnly) note.player = false;
    EXPECT_EQ(RateChartLevel(opponentOnly), 0) << "only the player's notes count";

    const int slow = RateChartLevel(Steady(30, 1500.0));    // under one note a second
    const int steady = RateChartLevel(Steady(120, 400.0));  // two and a half a second
    const int fast = RateChartLevel(Steady(300, 150.0));    // almost seven a second
    EXPECT_EQ(slow, 1);
    EXPECT_GT(steady, slow);
    EXPECT_GT(fast, steady);
    EXPECT_GE(fast, 8);
    EXPECT_EQ(RateChartLevel(Steady(2000, 20.0)), 10) << "the scale stops at 10";

    // The same rate on one lane (jacks) or in pairs (chords) rates harder than spread runs.
    const int jacks = RateChartLevel(Steady(120, 200.0, 1));
    EXPECT_GT(jacks, RateChartLevel(Steady(120, 200.0, 4)));
    std::vector<ChartNote> chords;
    for (int i = 0; i < 60; ++i) {
        chords.push_back({i * 400.0, 0, 0.0, true});
        chords.push_back({i * 400.0, 2, 0.0, true});
    }
    EXPECT_GT(RateChartLevel(chords), RateChartLevel(Steady(60, 400.0)));

    // A long rest before the notes does not make a chart easier.
    EXPECT_EQ(RateChartLevel(Steady(120, 400.0, 4, 60000.0)), steady);
}

TEST(SongFacts, TheChorusIsTheBusiestStretchWithinTheSong) {
    // A quiet verse, a dense stretch from 40 s, a quiet end.
    std::vector<ChartNote> notes = Steady(10, 3000.0);
    for (const ChartNote& note : Steady(60, 200.0, 4, 40000.0)) notes.push_back(note);
    for (const ChartNote& note : Steady(5, 3000.0, 4, 60000.0)) notes.push_back(note);
    EXPECT_DOUBLE_EQ(FindChorusStart(notes, 90.0, 12.0), 40.0);
    // Both singers count: the opponent's dense part wins over the player's sparse one.
    std::vector<ChartNote> duet = Steady(10, 2000.0);
    for (ChartNote note : Steady(40, 250.0, 4, 30000.0)) {
        note.player = false;
        duet.push_back(note);
    }
    EXPECT_DOUBLE_EQ(FindChorusStart(duet, 90.0, 12.0), 30.0);
    // A busy end still leaves a whole preview inside the song.
    EXPECT_DOUBLE_EQ(FindChorusStart(Steady(40, 100.0, 4, 85000.0), 90.0, 12.0), 78.0);
    EXPECT_DOUBLE_EQ(FindChorusStart({}, 90.0, 12.0), 0.0) << "no chart: from the start";
    EXPECT_DOUBLE_EQ(FindChorusStart(Steady(40, 100.0, 4, 5000.0), 8.0, 12.0), 0.0) << "a song shorter than a preview";
}

TEST(SongFacts, LengthsReadAsMinutesAndSeconds) {
    struct Case {
        double seconds;
        const char* want;
    };
    const Case cases[] = {{73.4, "1:13"},   {59.99, "0:59"}, {5.0, "0:05"},
                          {600.0, "10:00"}, {0.0, "-:--"},   {-3.0, "-:--"}};
    for (const auto& [seconds, want] : cases) EXPECT_EQ(FormatSongLength(seconds), want) << seconds;
}

TEST(SongFacts, ChartTextGivesItsNotesInTimeOrderAndItsTempo) {
    // Section one is the player's (lanes 0-3 theirs), section two the opponent's.
    const std::string chart = R"({"song": {"song": "x", "bpm": 128, "speed": 1, "needsVoices": false,
        "player1": "hero", "player2": "rival", "notes": [
        {"mustHitSection": true, "lengthInSteps": 16, "sectionNotes": [[500, 1, 0], [250, 6, 300]]},
        {"mustHitSection": false, "lengthInSteps": 16, "sectionNotes": [[900, 2, 0], [1000, 5, 0]]}]}})";
    int bpm = 0;
    const std::vector<ChartNote> notes = ReadChartNotes(chart, &bpm);
    EXPECT_EQ(bpm, 128);
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_DOUBLE_EQ(notes[0].timeMs, 250.0);
    EXPECT_FALSE(notes[0].player) << "lane 6 in the player's section is the opponent's";
    EXPECT_EQ(notes[0].lane, 2);
    EXPECT_DOUBLE_EQ(notes[0].holdMs, 300.0);
    EXPECT_TRUE(notes[1].player);
    EXPECT_FALSE(notes[2].player);
    EXPECT_TRUE(notes[3].player) << "lane 5 in the opponent's section is the player's";
    EXPECT_TRUE(ReadChartNotes("not a chart").empty());
}
