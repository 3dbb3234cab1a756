// The committed charts against the scores they come from.
#include "ChartBuilder.h"
#include "SongFiles.h"
#include "chart/KRTSong.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

namespace Beatclash::Content {
namespace {

using Testing::AllSongs;

// Binary mode keeps line endings as they are on disk, which the exact comparison with the written
// chart needs. A missing file reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Starts from the source directory set at build time, so the tests read the committed charts
// whatever directory they run in.
std::filesystem::path ChartPath(const std::string& song, Difficulty difficulty) {
    return std::filesystem::path(BEATCLASH_SOURCE_DIR) / "assets/Song" / song / ChartFileName(song, difficulty);
}

TEST(Charts, CommittedChartsAreTheOnesTheComposerWrites) {
    for (const auto& song : AllSongs()) {
        for (Difficulty difficulty : DIFFICULTIES) {
            auto path = ChartPath(song.description.name, difficulty);
            ASSERT_TRUE(std::filesystem::exists(path)) << path;
            // Compares the whole text, so a change in spacing or number format makes a chart stale
            // just as a moved arrow does.
            EXPECT_EQ(ReadFile(path), WriteChartJson(song.score, song.description, difficulty))
                << path << " is stale: cmake --build build --target content-charts";
        }
    }
}

TEST(Charts, TheGameReadsEveryChartWithItsArrowsOnTheRightSides) {
    for (const auto& song : AllSongs()) {
        for (Difficulty difficulty : DIFFICULTIES) {
            KRTSong chart = KRTSong::FromFile(ChartPath(song.description.name, difficulty));
            EXPECT_EQ(chart.Bpm(), song.score.bpm);
            EXPECT_FLOAT_EQ(chart.Speed(), static_cast<float>(ChartSpeed(song.description, difficulty)));
            // Every bar has its own section, even one without arrows; the position of a section is
            // what ties it to its bar.
            ASSERT_EQ(chart.Sections.size(), song.score.bars.size());
            std::map<Singer, int> read, written;
            for (const auto& section : chart.Sections) {
                for (const auto& note : section->Notes) {
                    bool lowLane = static_cast<int>(note->Type) < 4;
                    // A low lane belongs to the player only in a must-hit section. Lane 2 in
                    // another section gives true == false, so it counts for the opponent.
                    ++read[lowLane == section->MustHitSection() ? Singer::Player : Singer::Opponent];
                }
            }
            for (const ChartNote& note : SelectChartNotes(song.score, difficulty)) ++written[note.singer];
            // A side without arrows has no entry in either map, since entries appear on the first
            // count. Reading read[Singer::Player] adds one, so that check has to follow this
            // comparison.
            EXPECT_EQ(read, written) << song.description.name;
            EXPECT_GT(read[Singer::Player], 0);
        }
    }
}

TEST(Charts, EveryArrowFallsOnANoteSungByItsSide) {
    for (const auto& song : AllSongs()) {
        const Score& score = song.score;
        const double stepMs = score.MsPerBeat() / STEPS_PER_BEAT;
        for (Difficulty difficulty : DIFFICULTIES) {
            auto chart = nlohmann::json::parse(ReadFile(ChartPath(song.description.name, difficulty)));
            const auto& sections = chart["song"]["notes"];
            ASSERT_EQ(sections.size(), score.bars.size());
            EXPECT_EQ(chart["song"]["bpm"], score.bpm);
            EXPECT_EQ(chart["song"]["song"], song.description.name);
            for (std::size_t bar = 0; bar < sections.size(); ++bar) {
                bool mustHit = sections[bar]["mustHitSection"];
                EXPECT_EQ(mustHit, score.bars[bar].singer == Singer::Player) << song.description.name << " bar " << bar;
                for (const auto& entry : sections[bar]["sectionNotes"]) {
                    // An entry holds time, lane and length, in that order, with the times in
                    // milliseconds.
                    double time = entry[0], length = entry[2];
                    int lane = entry[1];
                    Singer side = (lane < 4) == mustHit ? Singer::Player : Singer::Opponent;
                    // Looks for a melody note of the same side that starts within 0.01 ms of the
                    // arrow; the slack absorbs rounding between ticks and the written number.
                    auto sung = std::find_if(score.melody.begin(), score.melody.end(), [&](const MelodyNote& note) {
                        return note.singer == side && std::abs(score.TickToMs(note.event.tick) - time) < 0.01;
                    });
                    // The found note is dereferenced below, so a failed search must end the test
                    // here.
                    ASSERT_NE(sung, score.melody.end())
                        << song.description.name << " has an arrow at " << time << " ms where its side sings nothing";
                    EXPECT_EQ(sung->bar, static_cast<int>(bar)) << song.description.name << " at " << time;
                    // Only holds have a length to check. One must last at least a straight grid
                    // step and end no later than the sung note it stands on.
                    if (length > 0) {
                        EXPECT_GE(length, stepMs) << "a hold too short to draw, at " << time;
                        EXPECT_LE(time + length, score.TickToMs(sung->event.tick + sung->event.duration))
                            << song.description.name << ": a hold outlasting its note at " << time;
                    }
                }
            }
        }
    }
}

TEST(Charts, ArrowsEndBeforeTheSongDoes) {
    for (const auto& song : AllSongs()) {
        for (Difficulty difficulty : DIFFICULTIES) {
            for (const ChartNote& note : SelectChartNotes(song.score, difficulty)) {
                // Keeps the last second clear: in a 90 second song every arrow, with its tail,
                // must end before 89000 ms.
                EXPECT_LT(note.time + note.length, song.score.LengthSeconds() * 1000.0 - 1000.0)
                    << song.description.name;
                EXPECT_GT(note.time, 2500.0) << song.description.name << ": the first arrow needs a lead-in";
            }
        }
    }
}

TEST(Charts, DensityAndSpeedRiseFromEasyToHard) {
    for (const auto& song : AllSongs()) {
        std::size_t previousCount = 0;
        double previousSpeed = 0;
        // Relies on the difficulties being listed from easy to hard, since each is compared with
        // the one before. Starting at zero, the easy chart needs some arrows and a positive speed.
        for (Difficulty difficulty : DIFFICULTIES) {
            auto notes = SelectChartNotes(song.score, difficulty);
            EXPECT_GT(notes.size(), previousCount) << song.description.name;
            EXPECT_GT(ChartSpeed(song.description, difficulty), previousSpeed) << song.description.name;
            previousCount = notes.size();
            previousSpeed = ChartSpeed(song.description, difficulty);
        }
        EXPECT_GE(SelectChartNotes(song.score, Difficulty::Easy).size(), 60u) << song.description.name;
    }
}

TEST(Charts, ArrowsNeverCrowdOneAnotherOrAHold) {
    for (const auto& song : AllSongs()) {
        // Swing shortens the sixteenth after a delayed off-beat: the closest two grid points.
        double stepMs = 1e9;
        // Measures every step of one beat, up to the start of the next, and keeps the shortest. If
        // swing splits 250 ms into 150 and 100, the limit is 100; an average step would reject
        // correctly swung notes.
        for (int s = 0; s < STEPS_PER_BEAT; ++s) {
            stepMs = std::min(stepMs, song.score.TickToMs(song.score.StepToTick(s + 1) - song.score.StepToTick(s)));
        }
        for (Difficulty difficulty : DIFFICULTIES) {
            auto notes = SelectChartNotes(song.score, difficulty);
            for (std::size_t i = 1; i < notes.size(); ++i) {
                const auto& a = notes[i - 1];
                const auto& b = notes[i];
                // Chords are handled first and skip the spacing check, which a gap of zero would
                // fail. The tap must come before the hold, and both must belong to one side in
                // different lanes.
                if (b.time == a.time) {
                    // A chord: one side's tap, then the hold of the sung note beside it.
                    EXPECT_NE(difficulty, Difficulty::Easy) << song.description.name;
                    EXPECT_EQ(a.singer, b.singer) << song.description.name << " at " << a.time;
                    EXPECT_NE(a.direction, b.direction) << song.description.name << " at " << a.time;
                    EXPECT_TRUE(a.chordPartner && a.length == 0) << song.description.name << " at " << a.time;
                    EXPECT_GT(b.length, 0) << song.description.name << " at " << a.time;
                    continue;
                }
                EXPECT_GE(b.time - a.time, stepMs - 0.01) << song.description.name;
                if (a.length > 0) {
                    // Measured from the end of the hold, not its start: after a hold at 1000
                    // lasting 400, the next arrow waits until 1400 plus the gap. The hold of a
                    // chord is covered too, because it comes second and is then compared with the
                    // arrow after it.
                    EXPECT_GE(b.time - (a.time + a.length), GAP_AFTER_HOLD_MS - 0.01) << song.description.name;
                }
            }
        }
    }
}

TEST(Charts, HardChartsOfBusySongsBurstIntoSixteenths) {
    int bursting = 0;
    for (const auto& song : AllSongs()) {
        if (song.description.energy < 0.6) continue;
        // Counted on the grid: a swung song's sixteenths are unevenly spaced in time.
        const auto& melody = song.score.melody;
        auto notes = SelectChartNotes(song.score, Difficulty::Hard);
        int run = 1, longest = 1;
        for (std::size_t i = 1; i < notes.size(); ++i) {
            // Grows the run only when the sung notes are exactly one grid step apart; any other
            // distance starts again at 1. Steps 8, 9, 10, 12 give runs of 1, 2, 3, 1, so the
            // longest is 3.
            run = melody[notes[i].melodyIndex].step - melody[notes[i - 1].melodyIndex].step == 1 ? run + 1 : 1;
            longest = std::max(longest, run);
        }
        EXPECT_GE(longest, 3) << song.description.name << " has no burst of sixteenths on hard";
        bursting += longest >= 3;
    }
    // Quiet songs are skipped above, so this makes sure that at least four songs were busy enough
    // to be tested.
    EXPECT_GE(bursting, 4);
}

}  // namespace
}  // namespace Beatclash::Content
