// Spawning chart notes 4 s ahead into the lane lists, and the rules that thin crowded charts.
#include <gtest/gtest.h>

#include "BattleHarness.h"

using namespace BattleTest;

namespace {
std::size_t Count(const Song::LaneLists& side) {
    std::size_t n = 0;
    for (const auto& lane : side) n += lane.size();
    return n;
}
void CutNotes(ScriptedServices& s, int window) {
    s.selection.isCutNote = true;
    s.selection.offsetCutNote = window;
}
}  // namespace

TEST(BattleNoteGeneration, NotesSpawnFourSecondsAheadIntoTheirSidesLanes) {
    Battle b(MakeChart(150, 1.0f, {{true, {{6000, 2, 0}, {6000, 5, 0}}}}), 8.0);
    b.UntilPlaying();
    b.UntilClock(1999);
    EXPECT_EQ(Count(b.song->player1NotesObjects), 0u);
    b.UntilClock(2000);
    b.Frame();
    ASSERT_EQ(b.song->player1NotesObjects[2].size(), 1u);
    ASSERT_EQ(b.song->player2NotesObjects[1].size(), 1u);
    const NoteObject& n = *b.song->player1NotesObjects[2][0];
    EXPECT_TRUE(n.mustHit);
    EXPECT_FALSE(n.dummyNote);
    EXPECT_EQ(n.layer, 1);
    EXPECT_FLOAT_EQ(n.ScrollSpeed(), -1.0f);
    // It stands 4 s of scrolling (0.005 per ms) above the line, in its receptor's column.
    EXPECT_NEAR(n.Height(), (6000.0 - b.song->SongClockMs()) * 0.005, 0.01);
    EXPECT_FLOAT_EQ(n.GetTransform().LocalPosition().x, b.song->ReceptorX(2));
    EXPECT_EQ(b.song->player2NotesObjects[1][0]->layer, 1);  // the section's flag, not the side
}

TEST(BattleNoteGeneration, AHoldMakesOnePiecePerWholeSixteenth) {
    Battle b(MakeChart(150, 1.0f, {{true, {{1000, 3, 390}}}}), 4.0);
    b.UntilPlaying();
    b.Frame();
    const auto& lane = b.song->player1NotesObjects[3];
    ASSERT_EQ(lane.size(), 4u);
    EXPECT_TRUE(lane[0]->isBeginNote);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(lane[static_cast<std::size_t>(i)]->susNote);
        EXPECT_FLOAT_EQ(lane[static_cast<std::size_t>(i)]->strumTime, 1000.0f + 100.0f * static_cast<float>(i));
        EXPECT_EQ(lane[static_cast<std::size_t>(i)]->lastSusNote, i == 3);
    }
    EXPECT_EQ(lane[3]->image, NoteImage::HoldEnd);
}

// A hold stating far more than the song reaches to the song's end only: the pieces made stay
// in step with the song's length, not the hold's (a hold of 2^32 ms once ran out of memory).
TEST(BattleNoteGeneration, AHoldEndsWithTheSong) {
    for (double length : {1e9, 4294967296.0, 1e25}) {
        Battle b(MakeChart(150, 1.0f, {{true, {{1000, 3, length}}}}), 4.0);
        b.UntilPlaying();
        b.Frame();
        const auto& lane = b.song->player1NotesObjects[3];
        // 3 s of song after the head at 100 ms a piece: the head and 30 pieces.
        ASSERT_EQ(lane.size(), 31u) << length;
        EXPECT_TRUE(lane.back()->lastSusNote) << length;
        EXPECT_LE(lane.back()->strumTime, 4000.0f) << length;
    }
}

TEST(BattleNoteGeneration, TheCloseNoteCutAndItsExceptions) {
    struct Case {
        const char* what;
        std::vector<std::array<double, 3>> notes;
        bool cut;
        int window;
        std::size_t playerNotes;
    };
    const Case cases[] = {
        {"a chord with the cut on loses its second note", {{1000, 0, 0}, {1000, 1, 0}}, true, 0, 1},
        {"a chord with the cut off keeps both", {{1000, 0, 0}, {1000, 1, 0}}, false, 0, 2},
        {"notes further apart than the window stay", {{1000, 0, 0}, {1100, 1, 0}}, true, 50, 2},
        {"a note within the window goes", {{1000, 0, 0}, {1040, 1, 0}}, true, 50, 1},
        {"a duplicate in the same whole millisecond is kept", {{200.2, 0, 0}, {200.9, 0, 0}}, true, 10, 2},
        // A tap while the pieces of a player hold (ending later) are still in play is cut
        // whatever the window: the test is one-sided.
        {"a tap during a hold is cut", {{1000, 0, 400}, {1200, 2, 0}}, true, 0, 5},
    };
    for (const auto& c : cases) {
        Battle b(MakeChart(150, 1.0f, {{true, c.notes}}), 4.0, 1000, [&](ScriptedServices& s) {
            if (c.cut) CutNotes(s, c.window);
        });
        b.UntilPlaying();
        b.Frame();
        b.Frame();
        EXPECT_EQ(Count(b.song->player1NotesObjects), c.playerNotes) << c.what;
    }
}

TEST(BattleNoteGeneration, ANewHoldSoonAfterAnEarlierOneInItsLaneReplacesIt) {
    // Two player holds in lane 1, 200 ms apart: the earlier (head and three pieces) goes.
    Battle b(MakeChart(150, 1.0f, {{true, {{1000, 1, 300}, {1200, 1, 300}}}}), 4.0, 1000,
             [](ScriptedServices& s) { CutNotes(s, 0); });
    b.UntilPlaying();
    b.Frame();
    b.Frame();
    const auto& lane = b.song->player1NotesObjects[1];
    ASSERT_EQ(lane.size(), 4u);
    EXPECT_FLOAT_EQ(lane[0]->strumTime, 1200.0f);
    EXPECT_TRUE(lane[0]->isBeginNote);

    // More than 300 ms apart, both stay.
    Battle apart(MakeChart(150, 1.0f, {{true, {{1000, 1, 200}, {1301, 1, 200}}}}), 4.0, 1000,
                 [](ScriptedServices& s) { CutNotes(s, 0); });
    apart.UntilPlaying();
    apart.Frame();
    EXPECT_EQ(apart.song->player1NotesObjects[1].size(), 6u);
}

TEST(BattleNoteGeneration, CrowdedNotesAboveTheScreenAreCleanedUpForModSongs) {
    // Three player taps 10 ms apart in different lanes, all spawned above the screen: the
    // cleanup keeps the first two (within 0.1 of each other) and drops the crowded third...
    // unless the song is not of the modded kind.
    const std::vector<std::array<double, 3>> taps{{6000, 0, 0}, {6010, 1, 0}, {6100, 2, 0}, {6110, 3, 0}};
    Battle mod(MakeChart(150, 1.0f, {{true, taps}}), 8.0, 1000, [](ScriptedServices& s) {
        s.selection.typeSong = Data::TypeSong::Mod;
        s.selection.isCutNoteHorizon = true;
        s.selection.offsetHorizon = 1.0f;
    });
    mod.UntilPlaying();
    mod.UntilClock(2400);
    const std::size_t left = Count(mod.song->player1NotesObjects);
    EXPECT_LT(left, taps.size());
    EXPECT_GE(left, 1u);

    Battle plain(MakeChart(150, 1.0f, {{true, taps}}), 8.0, 1000,
                 [](ScriptedServices& s) { s.selection.isCutNoteHorizon = true; });
    plain.UntilPlaying();
    plain.UntilClock(2400);
    EXPECT_EQ(Count(plain.song->player1NotesObjects), taps.size());
}

// Two crowded holds above the screen, the first filed in one lane but naming another: the
// cleanup cannot find it there and removes nothing from that other lane.
TEST(BattleNoteGeneration, TheHorizonCleanupLeavesALaneAloneWhenTheHoldIsNotInIt) {
    Battle b(MakeChart(150, 1.0f, {{true, {{5000, 1, 0}, {6000, 0, 400}, {6010, 0, 400}}}}), 8.0, 1000,
             [](ScriptedServices& s) { s.selection.isCutNote = false; });
    b.UntilPlaying();
    b.UntilClock(2400);
    ASSERT_EQ(b.song->player1NotesObjects[1].size(), 1u);
    NoteObject* firstHead = b.song->player1NotesObjects[0].front();
    ASSERT_TRUE(firstHead->isBeginNote);
    ASSERT_GE(firstHead->Height(), 8.0f);
    firstHead->type = 1;  // filed in lane 0, naming lane 1
    b.song->DestroyNoteHorizon(1.0f);
    EXPECT_EQ(b.song->player1NotesObjects[1].size(), 1u) << "the tap in lane 1 is left alone";
    EXPECT_EQ(b.song->player1NotesObjects[1].front()->strumTime, 5000.0f);
}

TEST(BattleNoteGeneration, AChartTheModelRefusesNeverStarts) {
    Battle b("{\"song\": {\"notes\": [null]}}", 4.0);
    for (int i = 0; i < 3000; ++i) b.Frame();
    EXPECT_TRUE(b.song->setupFailed);
    EXPECT_FALSE(b.song->songSetupDone);
    EXPECT_TRUE(b.audios["sound"]->oneShots.empty());  // no start sound
}
