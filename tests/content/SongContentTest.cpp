// Musical checks over every song of the game: lengths, keys, ranges, singers and timing.
#include "ChartBuilder.h"
#include "MelodyWriter.h"
#include "ScoreMeasures.h"
#include "SongFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace Beatclash::Content {
namespace {

using Testing::AllSongs;

// The remainder of a negative number is negative in C++, so a second pass brings it into range: -3
// modulo 12 goes from -3 to 9. The modulus must be positive.
int Mod(int value, int modulus) { return ((value % modulus) + modulus) % modulus; }

bool Contains(const std::vector<int>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

TEST(SongContent, TheCatalogueHasSixteenDistinctSongsStartingWithTheTutorial) {
    ASSERT_GE(AllSongs().size(), 16u);
    std::set<std::string> names;
    for (const auto& song : AllSongs()) {
        // insert reports whether the name was new, so a second song of the same name fails here.
        EXPECT_TRUE(names.insert(song.description.name).second) << "two songs named " << song.description.name;
        // The file is named after its song. With no slash in the path, npos + 1 wraps to 0 and the
        // whole path is compared.
        EXPECT_EQ(song.path.substr(song.path.rfind('/') + 1), song.description.name + ".song");
    }
    EXPECT_TRUE(names.count("tutorial"));
    EXPECT_TRUE(names.count("midnight"));
    for (const auto& song : AllSongs()) {
        if (song.description.name != "tutorial") continue;
        EXPECT_LE(song.description.bpm, 110) << "the tutorial is slow";
        EXPECT_LE(song.description.energy, 0.2) << "the tutorial is simple";
    }
}

TEST(SongContent, AnyTwoSongsDifferInTempoKeyStyleAndSound) {
    const auto& songs = AllSongs();
    for (std::size_t a = 0; a < songs.size(); ++a) {
        for (std::size_t b = a + 1; b < songs.size(); ++b) {
            const auto& x = songs[a].description;
            const auto& y = songs[b].description;
            // Each comparison adds 0 or 1, six in all, so two songs may share two traits at most.
            // Tempos count as different from 6 beats a minute on, so 120 and 125 are alike, and a
            // change of both tonic and mode counts once.
            int differences = (x.style != y.style) + (std::abs(x.bpm - y.bpm) >= 6) +
                              (x.key.tonic != y.key.tonic || x.key.mode != y.key.mode) +
                              (x.opponentVoice != y.opponentVoice) + (x.playerVoice != y.playerVoice) +
                              (x.chords != y.chords);
            EXPECT_GE(differences, 4) << x.name << " and " << y.name << " are too alike";
        }
    }
}

// The singers sound different from song to song: many patches, and no two songs with the same
// pair of singers.
TEST(SongContent, SongsAreSungByManyPairsOfVoices) {
    std::set<int> patches;
    std::map<std::pair<int, int>, std::string> pairs;
    for (const auto& song : AllSongs()) {
        const auto& d = song.description;
        patches.insert(d.opponentVoice);
        patches.insert(d.playerVoice);
        // Putting the smaller patch first makes the pair independent of who sings which side: 5
        // against 9 equals 9 against 5.
        const auto pair = std::minmax(d.opponentVoice, d.playerVoice);
        // emplace leaves an existing entry as it is, so on a clash the iterator names the earlier
        // song with this pair.
        auto [at, fresh] = pairs.emplace(pair, d.name);
        EXPECT_TRUE(fresh) << d.name << " and " << at->second << " share both singers";
    }
    // Sixteen songs have 32 singing roles, so a patch serves two of them on average at most.
    EXPECT_GE(patches.size(), AllSongs().size()) << "distinct singer patches";
}

TEST(SongContent, SongsLastBetweenOneAndTwoAndAHalfMinutes) {
    for (const auto& song : AllSongs()) {
        EXPECT_GE(song.score.LengthSeconds(), 60.0) << song.description.name;
        EXPECT_LE(song.score.LengthSeconds(), 150.0) << song.description.name;
        EXPECT_GE(song.description.bpm, 90);
        EXPECT_LE(song.description.bpm, 200);
    }
}

// Holds notes to two levels of strictness. Every note must be in the scale and must not clash with
// its chord, while notes that stand out must be chord tones; short ones between them may pass
// through other degrees.
TEST(SongContent, MelodiesStayInKeyWithChordTonesOnStrongBeats) {
    for (const auto& song : AllSongs()) {
        const Score& score = song.score;
        for (const MelodyNote& note : score.melody) {
            const Chord& chord = score.bars[note.bar].chord;
            // Measured in the song's key: a key change lifts every part alike.
            int pc = Mod(note.event.pitch - score.bars[note.bar].lift, 12);
            EXPECT_TRUE(score.key.InScale(pc))
                << song.description.name << " bar " << note.bar << " pitch " << note.event.pitch;
            EXPECT_FALSE(chord.Avoids(note.degree))
                << song.description.name << " bar " << note.bar << ": clashes with " << chord.numeral;
            // Steps count from the start of the song, so multiples of a bar's steps fall on beat
            // one.
            bool downbeat = note.step % score.StepsPerBar() == 0;
            bool long_ = note.lengthSteps >= STEPS_PER_BEAT;
            if (downbeat || long_ || note.phraseEnd) {
                EXPECT_TRUE(Contains(chord.pitchClasses, pc)) << song.description.name << " bar " << note.bar << ": "
                                                              << note.event.pitch << " over " << chord.numeral;
            }
        }
    }
}

// Looks only at the last note of each phrase: the player has to land on the root of the chord
// beneath it, the opponent on some other degree, which leaves the call open.
TEST(SongContent, PhrasesEndAsQuestionsAndAnswersComeHome) {
    for (const auto& song : AllSongs()) {
        const Score& score = song.score;
        for (const MelodyNote& note : score.melody) {
            if (!note.phraseEnd) continue;
            const Chord& chord = score.bars[note.bar].chord;
            bool onRoot = DegreeClass(note.degree) == chord.root;
            if (note.singer == Singer::Player)
                EXPECT_TRUE(onRoot) << song.description.name << " bar " << note.bar;
            else
                EXPECT_FALSE(onRoot) << song.description.name << " bar " << note.bar;
        }
    }
}

// Walks the melody once, remembering the last note of each singer apart, so notes of different
// singers are not compared with each other.
TEST(SongContent, EachSingerKeepsToItsRangeItsBarsAndOneNoteAtATime) {
    for (const auto& song : AllSongs()) {
        const Score& score = song.score;
        const auto& d = song.description;
        std::map<Singer, const MelodyNote*> previous;
        for (const MelodyNote& note : score.melody) {
            // The range moves with the singer's octave and with the bar's lift, so a lifted last
            // chorus is measured against equally lifted bounds.
            int tonic = SingerTonicPitch(d.key, note.singer == Singer::Opponent ? d.opponentOctave : d.playerOctave) +
                        score.bars[note.bar].lift;
            EXPECT_GE(note.event.pitch, d.key.PitchOfDegree(MELODY_LOW_DEGREE, tonic)) << d.name;
            EXPECT_LE(note.event.pitch, d.key.PitchOfDegree(MELODY_HIGH_DEGREE, tonic)) << d.name;
            // Fixed bounds on top of the relative ones, whatever key and octave a description asks
            // for.
            EXPECT_GE(note.event.pitch, 43) << d.name;
            EXPECT_LE(note.event.pitch, 96) << d.name;
            EXPECT_EQ(score.bars[note.bar].singer, note.singer) << d.name << " bar " << note.bar;
            // A note may ring into the next bar only while that bar is the same singer's.
            std::int64_t end = note.event.tick + note.event.duration;
            // The end is exclusive, so the last tick that sounds is end - 1. With 1920 ticks a
            // bar, a note ending at 1920 gives 1919 / 1920 = 0 and still belongs to the first bar.
            int endBar = static_cast<int>((end - 1) / score.TicksPerBar());
            EXPECT_EQ(score.bars[endBar].singer, note.singer) << d.name << " bar " << note.bar;
            // The map yields a null pointer for a singer not heard yet, which skips the check on
            // the first note. Notes may touch but not overlap.
            if (const MelodyNote* last = previous[note.singer]) {
                EXPECT_LE(last->event.tick + last->event.duration, note.event.tick) << d.name << " bar " << note.bar;
            }
            previous[note.singer] = &note;
        }
    }
}

TEST(SongContent, TheOpponentCallsAndThePlayerAnswersInTurn) {
    for (const auto& song : AllSongs()) {
        const auto& bars = song.score.bars;
        // Neighbouring bars of one singer are folded into one run with its length in bars, so the
        // form reads as None, Opponent, Player and so on, ending in None.
        std::vector<std::pair<Singer, int>> runs;  // consecutive bars of one singer
        for (const Bar& bar : bars) {
            if (runs.empty() || runs.back().first != bar.singer) runs.push_back({bar.singer, 0});
            ++runs.back().second;
        }
        // Intro, one call, one answer and outro are the least a song can have. Stopping here also
        // keeps runs[1] below in range.
        ASSERT_GE(runs.size(), 4u) << song.description.name;
        EXPECT_EQ(runs.front().first, Singer::None) << "an intro first";
        EXPECT_EQ(runs.back().first, Singer::None) << "an outro last";
        // The intro sits at index 0, so odd runs are calls and even ones answers, each as long as
        // the first call.
        for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
            EXPECT_EQ(runs[i].first, i % 2 ? Singer::Opponent : Singer::Player) << song.description.name;
            EXPECT_EQ(runs[i].second, runs[1].second) << song.description.name << ": phrases of one length";
        }
        // Intro and outro make two and each exchange adds two more. Five runs would mean a call
        // left without its answer.
        EXPECT_EQ(runs.size() % 2, 0u) << song.description.name << ": every call is answered";
    }
}

TEST(SongContent, AccompanimentPlaysInTimeAndOnTheChord) {
    for (const auto& song : AllSongs()) {
        const Score& score = song.score;
        // The ticks at which a step begins, up to and including the end of the last bar. They come
        // from StepToTick, so whatever spacing it gives the steps is what counts as in time.
        std::set<std::int64_t> grid;
        for (std::int64_t step = 0; step <= score.StepsPerBar() * static_cast<std::int64_t>(score.bars.size());
             ++step) {
            grid.insert(score.StepToTick(step));
        }
        for (const Part& part : score.instrumental) {
            ASSERT_FALSE(part.notes.empty()) << song.description.name << " " << part.name;
            for (const NoteEvent& note : part.notes) {
                EXPECT_TRUE(grid.count(note.tick))
                    << song.description.name << " " << part.name << " off the grid at " << note.tick;
                EXPECT_LE(note.tick + note.duration, score.endTick);
            }
            if (part.name != "bass") continue;
            for (const NoteEvent& note : part.notes) {
                EXPECT_GE(note.pitch, 28) << song.description.name;
                EXPECT_LE(note.pitch, 60) << song.description.name;
                // Only bass notes exactly on a bar line are tied to the chord's first pitch class.
                // Later ones in the bar may move, as long as they keep to the range and the grid.
                if (note.tick % score.TicksPerBar() == 0) {
                    const Bar& bar = score.bars[note.tick / score.TicksPerBar()];
                    EXPECT_EQ(Mod(note.pitch - bar.lift, 12), bar.chord.pitchClasses[0])
                        << song.description.name << " bass on beat one";
                }
            }
        }
    }
}

// Reduces the bars to their sections in order. A bar opens a section when its block differs from
// the one before or when it is marked as a start, so two verses back to back count as two.
std::vector<Block> BlockOrder(const Score& score) {
    std::vector<Block> order;
    for (const Bar& bar : score.bars) {
        if (order.empty() || order.back() != bar.block || bar.blockStart) order.push_back(bar.block);
    }
    return order;
}

TEST(SongContent, SongsRiseThroughVersesAndChorusesDropIntoABreakdownAndEndOnTheLastChorus) {
    for (const auto& song : AllSongs()) {
        const Score& score = song.score;
        const std::string& name = song.description.name;
        const std::vector<Block> order = BlockOrder(score);
        // Guards the lookups below, which reach back to the third section from the end.
        ASSERT_GE(order.size(), 5u) << name;
        EXPECT_EQ(order.front(), Block::Intro) << name;
        EXPECT_EQ(order[order.size() - 1], Block::Outro) << name;
        EXPECT_EQ(order[order.size() - 2], Block::LastChorus) << name;
        EXPECT_EQ(order[order.size() - 3], Block::Breakdown) << name;
        EXPECT_NE(std::find(order.begin(), order.end(), Block::Verse), order.end()) << name;
        EXPECT_NE(std::find(order.begin(), order.end(), Block::Chorus), order.end()) << name;
        EXPECT_EQ(score.bars.back().block, Block::Outro);
        // Since the last bar is the outro, a last chorus just before it means the outro is one bar
        // long.
        EXPECT_EQ(score.bars[score.bars.size() - 2].block, Block::LastChorus) << name << ": one bar of ending";

        // Each bar overwrites its block's entry, so what is compared is the expression of the last
        // bar of each kind of section.
        std::map<Block, int> level;
        for (const Bar& bar : score.bars) level[bar.block] = bar.expression;
        EXPECT_LT(level[Block::Breakdown], level[Block::Verse]) << name;
        EXPECT_LT(level[Block::Verse], level[Block::Chorus]) << name;
        // The last chorus may equal the other choruses, whereas the steps up from breakdown to
        // verse to chorus must be real ones.
        EXPECT_LE(level[Block::Chorus], level[Block::LastChorus]) << name;
    }
}

TEST(SongContent, SongsFollowAtLeastThreeSectionPlans) {
    // Holds whole section orders, so two songs with the same plan take up one entry.
    std::set<std::vector<Block>> plans;
    for (const auto& song : AllSongs()) {
        const auto order = BlockOrder(song.score);
        plans.insert(order);
        for (std::size_t i = 1; i < order.size(); ++i) {
            EXPECT_FALSE(order[i] == Block::Breakdown && order[i - 1] == Block::Breakdown)
                << song.description.name << ": two breakdowns in a row";
        }
    }
    EXPECT_GE(plans.size(), 3u);
    // Index 1 is the section right after the intro. The two iterators come from separate calls,
    // which works only while AllSongs returns a reference to one and the same container.
    const bool chorusFirst = std::any_of(AllSongs().begin(), AllSongs().end(),
                                         [](const auto& song) { return BlockOrder(song.score)[1] == Block::Chorus; });
    const bool twoBreakdowns = std::any_of(AllSongs().begin(), AllSongs().end(), [](const auto& song) {
        const auto order = BlockOrder(song.score);
        return std::count(order.begin(), order.end(), Block::Breakdown) >= 2;
    });
    EXPECT_TRUE(chorusFirst) << "no song goes from its intro into a chorus";
    EXPECT_TRUE(twoBreakdowns) << "no song has two breakdowns";
}

TEST(SongContent, SomeSongsChangeKeyForTheLastChorusAndEndInTheNewKey) {
    int lifted = 0;
    for (const auto& song : AllSongs()) {
        const Score& score = song.score;
        // The last bar stands for the whole ending: its lift is what the last chorus and outro
        // must carry throughout, while earlier bars must have none.
        const int lift = score.bars.back().lift;
        lifted += lift > 0;
        EXPECT_TRUE(lift == 0 || lift == 1 || lift == 2) << song.description.name << ": lifts " << lift;
        for (const Bar& bar : score.bars) {
            const bool ending = bar.block == Block::LastChorus || bar.block == Block::Outro;
            EXPECT_EQ(bar.lift, ending ? lift : 0) << song.description.name << " bar " << bar.index;
        }
        if (lift == 0) continue;
        // The lift is heard: the last chorus sings its degrees a lift above where the song's
        // key puts them, and its bass sounds the chords' roots a lift up.
        const auto& d = song.description;
        for (const MelodyNote& note : score.melody) {
            if (score.bars[note.bar].block != Block::LastChorus) continue;
            // The tonic is taken without the lift, so the comparison adds it by hand. Using the
            // lifted tonic would count it twice.
            const int tonic =
                SingerTonicPitch(d.key, note.singer == Singer::Opponent ? d.opponentOctave : d.playerOctave);
            EXPECT_EQ(note.event.pitch, d.key.PitchOfDegree(note.degree, tonic) + lift)
                << d.name << " bar " << note.bar;
        }
        for (const Part& part : score.instrumental) {
            if (part.name != "bass") continue;
            for (const NoteEvent& note : part.notes) {
                const Bar& bar = score.bars[note.tick / score.TicksPerBar()];
                // The first note of the bar is the one compared with the root; what the bass plays
                // later in the bar is left free.
                if (bar.block != Block::LastChorus || note.tick != bar.startTick) continue;
                // The sum can pass the octave: a root of 11 lifted by 2 is 13, which wraps to 1.
                EXPECT_EQ(Mod(note.pitch, 12), Mod(bar.chord.pitchClasses[0] + lift, 12)) << song.description.name;
            }
        }
    }
    EXPECT_GE(lifted, 3) << "songs that change key for their last chorus";
}

// Compares averages per bar, since sections differ in length and a long verse would otherwise seem
// busier than a short chorus. Repeated sections of one kind are pooled.
TEST(SongContent, ChartsThinOutInTheBreakdownAndAreBusiestInTheLastChorus) {
    for (const auto& song : AllSongs()) {
        const Score& score = song.score;
        std::map<Block, int> bars;
        for (const Bar& bar : score.bars) ++bars[bar.block];
        for (Difficulty difficulty : DIFFICULTIES) {
            std::map<Block, double> perBar;
            for (const ChartNote& note : SelectChartNotes(score, difficulty)) perBar[score.bars[note.bar].block] += 1;
            // Eight notes over four bars become 2. The divisor cannot be zero, as a block gets
            // here only through a note in one of its bars.
            for (auto& [block, count] : perBar) count /= bars[block];
            const std::string what =
                song.description.name + " difficulty " + std::to_string(static_cast<int>(difficulty));
            // A breakdown without any notes has no entry, and the lookup then gives 0, which still
            // counts as thinner than a verse with notes.
            EXPECT_LT(perBar[Block::Breakdown], perBar[Block::Verse]) << what;
            EXPECT_LT(perBar[Block::Breakdown], perBar[Block::Chorus]) << what;
            // The easier charts keep beats or eighths only, where a chorus full of them cannot
            // get busier: the runs of the last chorus show on hard.
            if (difficulty != Difficulty::Hard) continue;
            EXPECT_GT(perBar[Block::LastChorus], perBar[Block::Verse]) << what;
            EXPECT_GT(perBar[Block::LastChorus], perBar[Block::Chorus]) << what;
        }
    }
}

TEST(SongContent, AnswersKeepTheCallsFirstHalfAndSayTheSecondAnotherWay) {
    for (const auto& song : AllSongs()) {
        const Score& score = song.score;
        const std::string& name = song.description.name;
        // Each phrase's notes as (step from the phrase's first note, length).
        std::vector<std::vector<std::pair<std::int64_t, int>>> phrases;
        std::int64_t first = 0;
        for (const MelodyNote& note : score.melody) {
            // The first melody note has to be marked as a phrase start, because the line that
            // stores notes needs a phrase to add to.
            if (note.phraseStart) {
                phrases.emplace_back();
                first = note.step;
            }
            phrases.back().emplace_back(note.step - first, note.lengthSteps);
        }
        ASSERT_EQ(phrases.size() % 2, 0u) << name;
        // Phrases are two bars long below 150 beats a minute and four from there on. At 16 steps a
        // bar and 140 beats a minute that makes 32 steps, so the first half covers steps 0 to 15.
        const int phraseSteps = static_cast<int>(score.StepsPerBar()) * (score.bpm < 150 ? 2 : 4);
        // Keeps the onsets and drops the lengths, so an answer may hold a note of the first half
        // longer or shorter than its call did.
        auto firstHalfOnsets = [&](const auto& notes) {
            std::vector<std::int64_t> onsets;
            for (const auto& note : notes) {
                if (note.first < phraseSteps / 2) onsets.push_back(note.first);
            }
            return onsets;
        };
        // Even phrases are calls and the odd ones after them their answers, hence the steps of
        // two.
        for (std::size_t p = 0; p + 1 < phrases.size(); p += 2) {
            EXPECT_EQ(firstHalfOnsets(phrases[p]), firstHalfOnsets(phrases[p + 1])) << name << " phrase " << p;
            // Here lengths and the second half count too, so the answer must differ from its call
            // somewhere in rhythm.
            EXPECT_NE(phrases[p], phrases[p + 1]) << name << " phrase " << p << ": the answer echoes its call";
        }
        const AnswerEcho echo = MeasureAnswerEcho(score);
        ASSERT_GT(echo.answerBars, 0) << name;
        // Of 20 answer bars at most 11 may repeat the rhythm of their call bar.
        EXPECT_LE(echo.sameRhythm, echo.answerBars * 0.55) << name << ": answer bars repeating their call bar";
    }
}

TEST(SongContent, SongsEndWithAFinalHitWithinThreeSecondsOfTheLastArrow) {
    for (const auto& song : AllSongs()) {
        const Score& score = song.score;
        const std::string& name = song.description.name;
        const double endMs = score.LengthSeconds() * 1000.0;
        for (Difficulty difficulty : DIFFICULTIES) {
            // Copied by value, so it does not depend on the list of chart notes staying alive.
            const ChartNote last = SelectChartNotes(score, difficulty).back();
            // Bounds the ending from both sides, in milliseconds. In a song of 90000 ms, a last
            // arrow at 87500 held for 500 leaves 2500 after its start and 2000 after its release,
            // and passes both checks.
            EXPECT_LE(endMs - last.time, 3000.0) << name;
            EXPECT_GE(endMs - (last.time + last.length), 800.0) << name << ": the last hold ends before the music";
        }
        const Bar& outro = score.bars.back();
        for (const Part& part : score.instrumental) {
            // The arpeggio is exempt from both checks: it may miss the hit or play on through the
            // outro.
            if (part.name == "arpeggio") continue;
            const bool hits = std::any_of(part.notes.begin(), part.notes.end(),
                                          [&](const NoteEvent& note) { return note.tick == outro.startTick; });
            EXPECT_TRUE(hits) << name << ": the " << part.name << " misses the final hit";
            for (const NoteEvent& note : part.notes) {
                if (note.tick < outro.startTick) continue;
                // A note may start on the outro's first tick but not after it, so the ending is
                // one struck chord left to ring.
                EXPECT_EQ(note.tick, outro.startTick)
                    << name << " " << part.name << ": only the hit after the last phrase";
            }
        }
    }
}

}  // namespace
}  // namespace Beatclash::Content
