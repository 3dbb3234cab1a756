// Charts from the score: the arrows of each difficulty are a selection of the sung melody's
// notes, so every arrow falls on a note the listener hears. Opponent phrases go to the
// opponent's lanes, answers to the player's; long notes become holds.
#pragma once

#include "Score.h"
#include "SongDescription.h"

#include <string>
#include <vector>

namespace Beatclash::Content {

enum class Difficulty { Easy, Normal, Hard };
constexpr Difficulty DIFFICULTIES[] = {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard};

// After a hold ends, the next arrow comes at least this much later (so no thinning window of
// the game, at most 120 ms, ever mistakes it for a note crowding the hold).
constexpr double GAP_AFTER_HOLD_MS = 130.0;
// A hold never starts this soon after another hold head of the same side and lane.
constexpr double HOLD_REPEAT_MS = 300.0;

struct ChartNote {
    double time = 0;    // ms from the song start
    int direction = 0;  // 0 left, 1 down, 2 up, 3 right
    double length = 0;  // hold length in ms, 0 for a tap
    Singer singer = Singer::Opponent;
    int bar = 0;  // the chart section it belongs to
    int melodyIndex = 0;
    bool chordPartner = false;  // the arrow added beside a sung note to make a chord
};

std::vector<ChartNote> SelectChartNotes(const Score& score, Difficulty difficulty);

double ChartSpeed(const SongDescription& song, Difficulty difficulty);

// "name-easy.json", "name.json", "name-hard.json"
std::string ChartFileName(const std::string& name, Difficulty difficulty);

// The chart text: one section per bar, written one section per line for readable diffs.
std::string WriteChartJson(const Score& score, const SongDescription& song, Difficulty difficulty);

}  // namespace Beatclash::Content
