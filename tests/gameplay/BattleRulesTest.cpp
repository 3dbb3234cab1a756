// The pure arithmetic of a battle: sides and lanes, spawn timing, hold pieces, note height,
// rating windows and the scoring of hits and misses.
#include <gtest/gtest.h>

#include "gameplay/Judgement.h"
#include "gameplay/NoteRules.h"
#include "gameplay/SongDurationText.h"

using namespace Beatclash::GamePlay;

TEST(BattleRules, SideAndDirectionOfAChartLane) {
    struct Case {
        bool mustHit;
        double lane;
        bool player;
        int direction;
    };
    const Case cases[] = {
        {true, 0, true, 0},
        {true, 3, true, 3},
        {true, 4, false, 0},
        {true, 6, false, 2},
        {false, 1, false, 1},
        {false, 7, true, 3},
        {false, 5, true, 1},
        // Out-of-range lanes fall back to the left lane; a negative remainder stays negative.
        {true, -1, true, 0},
        {true, 8, false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NoteRules::IsPlayerNote(c.mustHit, c.lane), c.player) << c.lane << " " << c.mustHit;
        EXPECT_EQ(NoteRules::Direction(c.lane), c.direction) << c.lane;
    }
}

TEST(BattleRules, TimingOfBeatsStepsAndSpawns) {
    EXPECT_EQ(NoteRules::WholeBeatsPerSecond(150), 2);  // not 2.5
    EXPECT_EQ(NoteRules::WholeBeatsPerSecond(59), 0);
    EXPECT_FLOAT_EQ(NoteRules::StepCrochet(150), 100.0f);
    EXPECT_FLOAT_EQ(NoteRules::BeatLength(120), 0.5f);

    // A note spawns once the song clock is within 4 s of its time.
    EXPECT_FALSE(NoteRules::IsDue(5000.0, 999));
    EXPECT_TRUE(NoteRules::IsDue(5000.0, 1000));
    EXPECT_TRUE(NoteRules::IsDue(300.0, 0));

    const float step = NoteRules::StepCrochet(150);
    EXPECT_EQ(NoteRules::HoldPieceCount(3.9 * step, step), 3);
    EXPECT_EQ(NoteRules::HoldPieceCount(0.99 * step, step), 0);  // shorter than a step: a tap
    EXPECT_EQ(NoteRules::HoldPieceCount(0, step), 0);
    EXPECT_EQ(NoteRules::HoldPieceCount(-400, step), 0);
}

TEST(BattleRules, NoteHeightMeetsTheReceptorAtItsTime) {
    const float speed = -1.0f / 100.0f;  // chart speed 1
    // Up-scroll row at 0: the note is exactly on the line at its time and falls 0.005 per ms.
    EXPECT_FLOAT_EQ(NoteRules::NoteHeight(0, 0, 2000, 2000, 0, speed, 0), 0.0f);
    EXPECT_FLOAT_EQ(NoteRules::NoteHeight(0, 0, 1000, 2000, 0, speed, 0), 5.0f);
    EXPECT_FLOAT_EQ(NoteRules::NoteHeight(0, 0, 2001, 2000, 0, speed, 0), -0.005f);
    // Down-scroll row at 4.45 with the top at 8.9.
    EXPECT_FLOAT_EQ(NoteRules::NoteHeight(8.9f, 4.45f, 2000, 2000, 0, speed, 0), 4.45f);
    // The visual offset delays where the note is drawn.
    EXPECT_FLOAT_EQ(NoteRules::NoteHeight(0, 0, 2000, 2000, 100, speed, 0), 0.5f);
    // Chart speed 2 moves twice as fast.
    EXPECT_FLOAT_EQ(NoteRules::NoteHeight(0, 0, 1000, 2000, 0, -0.02f, 0), 10.0f);
    // 4 s ahead at speed 1 the note stands 20 units above the line: well off screen.
    EXPECT_GE(NoteRules::NoteHeight(0, 0, 0, 4000, 0, speed, 0), 8.0f);

    EXPECT_TRUE(NoteRules::OverlapsHitArea(1.25f, 0));
    EXPECT_FALSE(NoteRules::OverlapsHitArea(1.26f, 0));
    EXPECT_TRUE(NoteRules::OverlapsHitArea(4.45f - 1.25f, 4.45f));
    EXPECT_FALSE(NoteRules::OverlapsHitArea(-1.3f, 0));
}

TEST(BattleRules, ReceptorRowLayout) {
    EXPECT_FALSE(NoteRules::IsWide(0.5f));
    EXPECT_TRUE(NoteRules::IsWide(0.5625f));
    EXPECT_FLOAT_EQ(NoteRules::ReceptorX(0, true), -2.0f);
    EXPECT_FLOAT_EQ(NoteRules::ReceptorX(2, false), 0.55f);
    EXPECT_FLOAT_EQ(NoteRules::ReceptorScale(false), 0.65f);
    EXPECT_FLOAT_EQ(NoteRules::ReceptorRowHeight(true), 4.45f);
}

TEST(BattleRules, RatingWindowsAroundTheLine) {
    struct Case {
        float height;
        float line;
        Rating want;
    };
    // The note is rated 0.25 above its height: a height of 0.15 rates at 0.4.
    const Case cases[] = {
        {0.15f, 0, Rating::Sick},
        {0.16f, 0, Rating::Good},
        {-0.65f, 0, Rating::Sick},
        {-0.66f, 0, Rating::Good},
        {0.5f, 0, Rating::Good},
        {0.51f, 0, Rating::Bad},
        {0.75f, 0, Rating::Bad},
        {0.76f, 0, Rating::Shit},
        {-1.25f, 0, Rating::Bad},
        {-1.26f, 0, Rating::Shit},
        {-0.25f, 0, Rating::Sick},
        {4.45f + 0.15f, 4.45f, Rating::Sick},
        {4.45f + 0.16f, 4.45f, Rating::Good},
    };
    for (const auto& c : cases) EXPECT_EQ(Judgement::RateNote(c.height, c.line), c.want) << c.height;
}

TEST(BattleRules, TapHitsCountComboTotalsAndScore) {
    PlayerStat s;
    Judgement::ScoreTapHit(s, Rating::Sick, 12);
    Judgement::ScoreTapHit(s, Rating::Good, 9);
    Judgement::ScoreTapHit(s, Rating::Bad, 3);
    EXPECT_EQ(s.currentCombo, 3);
    EXPECT_EQ(s.highestCombo, 3);
    EXPECT_EQ(s.currentScore, 24);
    EXPECT_EQ(s.hitNotes, 3);
    EXPECT_EQ(s.totalSicks + s.totalGoods + s.totalBads, 3);

    // Shit breaks the combo, adds nothing, and counts as a Shit; the best combo stays.
    Judgement::ScoreTapHit(s, Rating::Shit, 0);
    EXPECT_EQ(s.currentCombo, 0);
    EXPECT_EQ(s.highestCombo, 3);
    EXPECT_EQ(s.currentScore, 24);
    EXPECT_EQ(s.totalShits, 1);
    EXPECT_EQ(s.hitNotes, 4);
    EXPECT_FLOAT_EQ(Judgement::HealthChange(Rating::Shit, true), 0.0f);

    // Hold pieces score and count their rating, nothing else.
    const PlayerStat before = s;
    Judgement::ScoreHoldPiece(s, Rating::Sick, 12);
    EXPECT_EQ(s.currentScore, before.currentScore + 12);
    EXPECT_EQ(s.totalSicks, before.totalSicks + 1);
    EXPECT_EQ(s.currentCombo, before.currentCombo);
    EXPECT_EQ(s.hitNotes, before.hitNotes);
    EXPECT_EQ(s.totalNoteHits, before.totalNoteHits);
}

TEST(BattleRules, MissesChargeScoreAndNeverGoBelowZero) {
    PlayerStat player;
    player.currentScore = 5;
    player.currentCombo = 7;
    Judgement::ScoreMiss(player, player, 12);  // a miss on hard
    EXPECT_EQ(player.currentScore, 0);         // not -7
    EXPECT_EQ(player.currentCombo, 0);
    EXPECT_EQ(player.missedHits, 1);
    EXPECT_EQ(player.totalNoteHits, 1);

    // An opponent's miss is charged to the opponent; only the player's score is clamped.
    PlayerStat opponent;
    Judgement::ScoreMiss(opponent, player, 10);
    EXPECT_EQ(opponent.currentScore, -10);
    EXPECT_EQ(player.currentScore, 0);

    struct HealthCase {
        float health;
        bool noDie;
        float want;
    };
    const HealthCase cases[] = {{5 - 8, false, 0}, {5 - 8, true, 1}, {0, false, 0}, {12, false, 12}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Judgement::HealthAfterPlayerMiss(c.health, c.noDie), c.want) << c.health;
    // An opponent's Sick on health 1 leaves 1, never 0.
    EXPECT_FLOAT_EQ(Judgement::HealthFloorForOpponent(1 + Judgement::HealthChange(Rating::Sick, false)), 1.0f);
}

TEST(BattleRules, RemainingTimeLabel) {
    EXPECT_EQ(FormatRemainingTime(65.9, ":"), "1:05");
    EXPECT_EQ(FormatRemainingTime(600.0, " : "), "10 : 00");
    EXPECT_EQ(FormatRemainingTime(9.99, " : "), "0 : 09");
}
