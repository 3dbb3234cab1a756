// The figures of all three charts of every song, held to what makes a chart feel written for
// its song: real steps from easy to hard, chords on accents, no quick repeats of one key below
// hard, a busy breakdown, lanes that follow the tune. A failure names the song, the chart and
// the figure.
#include "ChartMeasures.h"
#include "SongFiles.h"

#include <gtest/gtest.h>

#include <map>

namespace Beatclash::Content {
namespace {

using Testing::AllSongs;

const char* Name(Difficulty difficulty) {
    static const char* names[] = {"easy", "normal", "hard"};
    return names[static_cast<int>(difficulty)];
}

TEST(ChartFigures, EveryChartOfEverySongKeepsToItsFigures) {
    for (const auto& song : AllSongs()) {
        std::vector<ChartFigures> figures;
        for (Difficulty difficulty : DIFFICULTIES) {
            figures.push_back(MeasureChart(song.score, SelectChartNotes(song.score, difficulty)));
        }
        for (Difficulty difficulty : DIFFICULTIES) {
            const ChartFigures& f = figures[static_cast<int>(difficulty)];
            const std::string what = song.description.name + " " + Name(difficulty) + ": ";
            switch (difficulty) {
                case Difficulty::Easy:
                    EXPECT_EQ(f.chords, 0) << what << "chords";
                    EXPECT_EQ(f.jacksUnder150Ms, 0) << what << "jacks under 150 ms";
                    break;
                case Difficulty::Normal:
                    EXPECT_GT(f.chords, 0) << what << "chords";
                    EXPECT_LT(f.chordShare, figures[2].chordShare) << what << "chord share not under hard's";
                    EXPECT_EQ(f.jacksUnder150Ms, 0) << what << "jacks under 150 ms";
                    EXPECT_LE(f.repeatsInOneLane, f.repeatedPitches / 10) << what << "repeated pitches in one lane";
                    break;
                case Difficulty::Hard:
                    EXPECT_GE(f.chordShare, 0.03) << what << "chord share";
                    EXPECT_LE(f.chordShare, 0.08) << what << "chord share";
                    EXPECT_LE(f.jacksUnder150Ms, 4) << what << "jacks under 150 ms";
                    if (song.description.bpm >= 150) {
                        EXPECT_GE(f.playerArrowsPerSecond, 2.5) << what << "player arrows per second";
                        EXPECT_LE(f.playerArrowsPerSecond, 4.0) << what << "player arrows per second";
                    }
                    break;
            }
            if (difficulty != Difficulty::Easy) {
                const double step = static_cast<double>(f.arrows) / figures[static_cast<int>(difficulty) - 1].arrows;
                EXPECT_GE(step, 1.4) << what << "arrows over the chart below";
                EXPECT_LE(step, 2.0) << what << "arrows over the chart below";
                EXPECT_GE(f.breakdownFewestInABar, 1) << what << "a breakdown bar without arrows";
            }
            EXPECT_GE(f.contourShare, 0.75) << what << "lane moves with the pitch";
            EXPECT_EQ(f.oneStepFullJumps, 0) << what << "one-step moves thrown across all four lanes";
        }
    }
}

// The player's turns end in more than one way in every song, and every way is heard across
// the songs: a hold, a chord, a run into a short last note, a short note and a rest.
TEST(ChartFigures, TurnsEndInDifferentWays) {
    std::map<std::string, int> songsWith;
    for (const auto& song : AllSongs()) {
        const TurnEndings e = MeasureTurnEndings(song.score, SelectChartNotes(song.score, Difficulty::Hard));
        EXPECT_GE(e.Kinds(), 2) << song.description.name << ": every turn ends the same way";
        songsWith["hold"] += e.hold > 0;
        songsWith["chord"] += e.chord > 0;
        songsWith["run"] += e.run > 0;
        songsWith["rest"] += e.rest > 0;
    }
    for (const auto& [kind, songs] : songsWith) EXPECT_GE(songs, 4) << "turns ending on a " << kind;
}

// The figures themselves, on a small score whose answers are known.
TEST(ChartFigures, CountChordsJacksAndContourAsAPlayerMeetsThem) {
    Score score;
    score.bpm = 120;  // a sixteenth is 125 ms
    for (int b = 0; b < 2; ++b) {
        Bar bar;
        bar.index = b;
        bar.startTick = b * score.TicksPerBar();
        bar.block = b == 0 ? Block::Verse : Block::Breakdown;
        bar.singer = Singer::Player;
        score.bars.push_back(bar);
    }
    score.endTick = 2 * score.TicksPerBar();
    for (int pitch : {60, 62, 64, 62, 62}) {
        MelodyNote note;
        note.singer = Singer::Player;
        note.event.pitch = pitch;
        note.degree = pitch == 60 ? 0 : pitch == 62 ? 1 : 2;
        note.phraseStart = score.melody.empty();
        score.melody.push_back(note);
    }
    auto arrow = [](double time, int lane, int melody, bool partner = false) {
        ChartNote note;
        note.time = time;
        note.direction = lane;
        note.singer = Singer::Player;
        note.melodyIndex = melody;
        note.chordPartner = partner;
        return note;
    };
    // Lanes 0 -> 1 -> 3 rise with the tune, 3 -> 0 falls one step across all four lanes, then
    // a chord in the breakdown bar and a repeat of its hold's lane 100 ms later.
    std::vector<ChartNote> notes{arrow(0, 0, 0), arrow(500, 1, 1), arrow(1000, 3, 2), arrow(1500, 0, 3)};
    notes.push_back(arrow(2000, 2, 4, true));
    notes.back().bar = 1;
    notes.push_back(arrow(2000, 1, 4));
    notes.back().bar = 1;
    notes.push_back(arrow(2100, 1, 4));
    notes.back().bar = 1;
    const ChartFigures f = MeasureChart(score, notes);
    EXPECT_EQ(f.arrows, 7);
    EXPECT_EQ(f.chords, 1);
    EXPECT_NEAR(f.chordShare, 1.0 / 7, 1e-9);
    EXPECT_EQ(f.jacksUnder150Ms, 1);  // lane 1 at 2000 and 2100 ms
    EXPECT_EQ(f.pitchMoves, 3);       // the repeated 62 is no move ...
    EXPECT_EQ(f.repeatedPitches, 2);  // ... but two repeats, one of them in the same lane
    EXPECT_EQ(f.repeatsInOneLane, 1);
    EXPECT_NEAR(f.contourShare, 1.0, 1e-9);
    EXPECT_EQ(f.oneStepFullJumps, 1);
    EXPECT_EQ(f.breakdownFewestInABar, 3);
    EXPECT_NEAR(f.playerArrowsPerSecond, 7 / 2.1, 1e-9);  // from 0 to 2100 ms
}

}  // namespace
}  // namespace Beatclash::Content
