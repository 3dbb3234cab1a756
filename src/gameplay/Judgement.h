// The rules that turn one judged note into rating, score, combo and health changes.
// Heights are world units along the scroll axis; the same line serves all four lanes.
#pragma once

#include "economy/Rating.h"
#include "gameplay/PlayerStat.h"

namespace Beatclash::GamePlay::Judgement {

// The note is rated a quarter unit above where it stands, so a hold piece judged
// 0.25 below the line rates Sick.
constexpr float RATING_SHIFT = 0.25f;
constexpr float SICK_WINDOW = 0.4f;
constexpr float GOOD_WINDOW = 0.75f;
constexpr float BAD_WINDOW = 1.0f;

constexpr float MAX_HEALTH = 200.0f;
constexpr float START_HEALTH = 100.0f;
constexpr float MISS_HEALTH = 8.0f;

Rating RateNote(float noteHeight, float lineHeight);

// Health change of a rated tap note; the player's hits heal, the opponent's hurt.
float HealthChange(Rating rating, bool playerNote);

// A rated tap note: combo, rating total, score, best combo and hit count of its side.
// totalNoteHits is counted by the caller before the rating, as the battle does.
void ScoreTapHit(PlayerStat& side, Rating rating, int points);

// A rated hold piece: score and rating total only, never health or combo.
void ScoreHoldPiece(PlayerStat& side, Rating rating, int points);

// A missed tap note (or an empty press) charged to `side`. The player's score never
// goes below zero, whichever side was charged.
void ScoreMiss(PlayerStat& side, PlayerStat& player, int penalty);

// Health after a player miss: at or below zero it is 0, or 1 when the player cannot die.
float HealthAfterPlayerMiss(float health, bool noDie);

// Neither an opponent's hit nor an opponent's miss can finish the player.
float HealthFloorForOpponent(float health);

}  // namespace Beatclash::GamePlay::Judgement
