// Whole battles on the simulated clock: automatic play, key presses, holds, empty presses,
// the end of the song, death, and the hand-offs.
#include <gtest/gtest.h>

#include "BattleHarness.h"

using namespace BattleTest;

namespace {
// bpm 150: a sixteenth is 100 ms. Player taps in every lane, opponent taps, a player hold.
std::string MixedChart() {
    return MakeChart(150, 1.0f,
                     {
                         {true, {{1000, 0, 0}, {1500, 1, 0}, {2000, 2, 0}, {2500, 3, 0}, {3000, 0, 390}}},
                         {false, {{4000, 0, 0}, {4500, 1, 0}, {5000, 6, 0}}},
                     });
}
}  // namespace

TEST(BattlePlay, AutomaticPlayWinsWithoutAMiss) {
    Battle b(MixedChart(), 6.0, 1000, [](ScriptedServices& s) { s.autoPlay = true; });
    b.UntilEnded();
    ASSERT_EQ(b.ended, BattleEnding::Win);
    const PlayerStat& p = b.song->playerOneStats;
    EXPECT_EQ(p.missedHits, 0);
    // Lane 6 of the opponent's section is the player's: six taps, and three hold pieces.
    EXPECT_EQ(p.hitNotes, 6);
    EXPECT_EQ(p.totalNoteHits, 6);
    EXPECT_EQ(p.totalSicks, 6 + 3);
    EXPECT_EQ(p.highestCombo, 6);
    EXPECT_EQ(p.currentScore, 9 * 11);
    EXPECT_EQ(b.song->playerTwoStats.hitNotes, 2);
    EXPECT_EQ(b.services.handOffs, std::vector<std::string>{"win"});
    EXPECT_EQ(b.services.ratioBase, 9 * 11);
    EXPECT_FLOAT_EQ(b.song->health, 100.0f + 6 * 10 - 2 * 2);
}

TEST(BattlePlay, AKeyHeldForManyFramesAfterAHitCostsNoMiss) {
    Battle b(MakeChart(150, 1.0f, {{true, {{1000, 1, 0}, {2000, 1, 0}}}}), 4.0);
    b.UntilPlaying();
    b.UntilClock(995);
    b.Press(1);
    b.UntilClock(1600);  // held for 600 frames after the hit
    EXPECT_EQ(b.song->playerOneStats.hitNotes, 1);
    EXPECT_EQ(b.song->playerOneStats.missedHits, 0);
    EXPECT_EQ(b.song->playerOneStats.currentCombo, 1);
    // The hit disarmed the lane: the next note needs a new press, and passes as a miss
    // while the key stays down.
    b.UntilClock(2300);
    EXPECT_EQ(b.song->playerOneStats.missedHits, 1);
    EXPECT_EQ(b.song->playerOneStats.hitNotes, 1);
}

TEST(BattlePlay, AHoldIsPlayedThroughByKeepingTheKeyDown) {
    // A hold of 3.9 sixteenths: three pieces, judged as they pass just below the line.
    {
        Battle b(MakeChart(150, 1.0f, {{true, {{1000, 2, 390}}}}), 3.0);
        b.UntilPlaying();
        b.UntilClock(990);
        b.Press(2);
        b.UntilClock(1500);
        const PlayerStat& p = b.song->playerOneStats;
        EXPECT_EQ(p.hitNotes, 1);
        EXPECT_EQ(p.totalSicks, 1 + 3);
        EXPECT_EQ(p.missedHits, 0);
        EXPECT_EQ(p.currentScore, 4 * 11);
        EXPECT_TRUE(b.song->player1NotesObjects[2].empty());
    }

    // Released early, the remaining pieces pass the line: each breaks the combo, none
    // counts as a missed tap.
    Battle early(MakeChart(150, 1.0f, {{true, {{1000, 2, 390}}}}), 3.0);
    early.UntilPlaying();
    early.UntilClock(990);
    early.Press(2);
    early.UntilClock(1150);
    early.Release(2);
    early.UntilClock(1800);
    EXPECT_EQ(early.song->playerOneStats.totalSicks, 1 + 1);
    EXPECT_EQ(early.song->playerOneStats.currentCombo, 0);
    EXPECT_EQ(early.song->playerOneStats.missedHits, 0);
    EXPECT_TRUE(early.song->player1NotesObjects[2].empty());
}

TEST(BattlePlay, EmptyPressesChargeOneMissPerPressUntilReleased) {
    Battle b(MakeChart(150, 1.0f, {{true, {{6000, 0, 0}}}}), 8.0);
    b.UntilPlaying();
    b.UntilClock(500);
    const float before = b.song->health;
    b.Press(3);
    b.UntilClock(900);  // a long press with nothing to hit: one miss
    const PlayerStat& p = b.song->playerOneStats;
    EXPECT_EQ(p.missedHits, 1);
    EXPECT_FLOAT_EQ(b.song->health, before - 8.0f);

    // Every lane now counts as charged: a first press in another lane costs nothing...
    b.Release(3);
    b.Frame();
    b.Press(1);
    b.UntilClock(1000);
    EXPECT_EQ(p.missedHits, 1);
    // ...and that lane's next press, after a release, does.
    b.Release(1);
    b.Frame();
    b.Press(1);
    b.UntilClock(1100);
    EXPECT_EQ(p.missedHits, 2);
    EXPECT_EQ(p.currentCombo, 0);
    EXPECT_EQ(p.currentScore, 0);
}

TEST(BattlePlay, TwoEmptyPressesTogetherChargeAMissEach) {
    Battle b(MakeChart(150, 1.0f, {{true, {{6000, 0, 0}}}}), 8.0);
    b.UntilPlaying();
    b.UntilClock(500);
    b.Press(0);
    b.Press(2);
    b.Frame();
    EXPECT_EQ(b.song->playerOneStats.missedHits, 2);
    EXPECT_EQ(b.song->playerOneStats.totalNoteHits, 2);
}

TEST(BattlePlay, OpponentHitsNeverFinishThePlayer) {
    std::vector<std::array<double, 3>> opponent;
    for (int i = 0; i < 80; ++i) opponent.push_back({500.0 + i * 50.0, 0, 0});
    Battle b(MakeChart(150, 1.0f, {{false, opponent}}), 6.0, 1000, [](ScriptedServices& s) { s.autoPlay = true; });
    b.UntilEnded();
    EXPECT_EQ(b.ended, BattleEnding::Win);
    EXPECT_EQ(b.song->playerTwoStats.totalSicks, 80);
    EXPECT_FLOAT_EQ(b.song->health, 1.0f);
}

TEST(BattlePlay, MissesKillUnlessThePlayerCannotDie) {
    // Thirteen unplayed notes: 100 - 13 x 8 < 0.
    std::vector<std::array<double, 3>> taps;
    for (int i = 0; i < 13; ++i) taps.push_back({500.0 + i * 100.0, 0, 0});
    Battle dies(MakeChart(150, 1.0f, {{true, taps}}), 4.0);
    dies.UntilEnded();
    EXPECT_EQ(dies.ended, BattleEnding::Dead);
    EXPECT_TRUE(dies.song->isDead);
    EXPECT_EQ(dies.song->playerOneStats.missedHits, 13);
    EXPECT_FLOAT_EQ(dies.song->health, 0.0f);
    EXPECT_EQ(dies.services.handOffs, std::vector<std::string>{"lose"});
    EXPECT_EQ(dies.services.inters, std::vector<std::string>{"Inter_LoseGame_FreeMode"});
    EXPECT_EQ(dies.services.statusReports, std::vector<bool>{false});

    Battle lives(MakeChart(150, 1.0f, {{true, taps}}), 4.0, 1000, [](ScriptedServices& s) { s.noDie = true; });
    lives.UntilEnded();
    EXPECT_EQ(lives.ended, BattleEnding::Win);
    EXPECT_FLOAT_EQ(lives.song->health, 1.0f);
}

TEST(BattlePlay, TheStoredChannelVolumesReachTheBattlesSources) {
    Battle b(MakeChart(150, 1.0f, {{true, {{1000, 0, 0}}}}), 2.0, 1000, [](ScriptedServices& s) {
        s.volumes = {0.4f, 0.2f, 0.1f};
    });
    b.Frame();
    EXPECT_FLOAT_EQ(b.audios["music"]->volume, 0.4f);
    EXPECT_FLOAT_EQ(b.audios["voices"]->volume, 0.2f);
    EXPECT_FLOAT_EQ(b.audios["oops"]->volume, 0.1f);
}
