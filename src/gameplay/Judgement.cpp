/*
 * Holds the battle's scoring rules as free functions: a note's height gives a rating, the rating
 * gives a health change, and the score functions update the side's running totals in place.
 */
#include "gameplay/Judgement.h"

#include <algorithm>

namespace Beatclash::GamePlay {

namespace Judgement {

Rating RateNote(float noteHeight, float lineHeight) {
    const float y = noteHeight + RATING_SHIFT;
    // Both edges count as inside. The windows are tried in order and the first match decides.
    auto within = [&](float window) { return lineHeight - window <= y && y <= lineHeight + window; };
    if (within(SICK_WINDOW)) return Rating::Sick;
    if (within(GOOD_WINDOW)) return Rating::Good;
    if (within(BAD_WINDOW)) return Rating::Bad;
    return Rating::Shit;
}

float HealthChange(Rating rating, bool playerNote) {
    switch (rating) {
        case Rating::Sick:
            return playerNote ? 10.0f : -2.0f;
        case Rating::Good:
            return playerNote ? 7.0f : -1.0f;
        case Rating::Bad:
            return playerNote ? 2.0f : -1.0f;
        case Rating::Shit:
            return 0.0f;
    }
    return 0.0f;
}

static void CountRating(PlayerStat& side, Rating rating) {
    switch (rating) {
        case Rating::Sick:
            ++side.totalSicks;
            break;
        case Rating::Good:
            ++side.totalGoods;
            break;
        case Rating::Bad:
            ++side.totalBads;
            break;
        case Rating::Shit:
            ++side.totalShits;
            break;
    }
}

void ScoreTapHit(PlayerStat& side, Rating rating, int points) {
    if (rating == Rating::Shit) {
        side.currentCombo = 0;
    } else {
        ++side.currentCombo;
    }
    CountRating(side, rating);
    side.currentScore += points;
    side.highestCombo = std::max(side.highestCombo, side.currentCombo);
    ++side.hitNotes;
}

// Unlike a tap, a hold piece leaves the combo, the highest combo and the hit count alone.
void ScoreHoldPiece(PlayerStat& side, Rating rating, int points) {
    side.currentScore += points;
    CountRating(side, rating);
}

void ScoreMiss(PlayerStat& side, PlayerStat& player, int penalty) {
    side.currentScore -= penalty;
    side.currentCombo = 0;
    ++side.missedHits;
    ++side.totalNoteHits;
    // The floor applies to the player's score, whichever side missed. If both arguments are the
    // same side, 5 points less a penalty of 10 end at 0.
    if (player.currentScore < 0) player.currentScore = 0;
}

float HealthAfterPlayerMiss(float health, bool noDie) {
    // With noDie on, -3 becomes 1, so the player stays alive.
    if (health <= 0.0f) return noDie ? 1.0f : 0.0f;
    return health;
}

// Keeps the opponent from being knocked out: 0 or less becomes 1.
float HealthFloorForOpponent(float health) { return health <= 0.0f ? 1.0f : health; }

}  // namespace Judgement
}  // namespace Beatclash::GamePlay
