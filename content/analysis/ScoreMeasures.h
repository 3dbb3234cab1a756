// Measures of a composed score: how much the player's answers repeat the opponent's calls.
#pragma once

#include "Score.h"

namespace Beatclash::Content {

struct AnswerEcho {
    int answerBars = 0;
    int sameRhythm = 0;  // answer bars whose onsets and lengths are the call bar's
    int sameNotes = 0;   // ... and whose scale degrees are too
};

// Compares every bar of the player's answers with the bar at the same place in the call
// before it.
AnswerEcho MeasureAnswerEcho(const Score& score);

}  // namespace Beatclash::Content
