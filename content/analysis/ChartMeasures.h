// Measures of a song's charts as a player meets them: how dense each difficulty is, how much
// it steps up from the one below, how often two arrows come at once, how the lanes follow the
// tune and how quick repeats in one lane get.
#pragma once

#include "ChartBuilder.h"
#include "Score.h"

#include <vector>

namespace Beatclash::Content {

struct ChartFigures {
    int arrows = 0;        // both sides, every arrow of a chord counted
    int playerArrows = 0;  // the player's
    int chords = 0;        // moments where one side has two arrows at once
    // Chords per arrow: the share of arrows that are a chord's second one.
    double chordShare = 0;
    // The player's arrows per second, from the player's first arrow to the last.
    double playerArrowsPerSecond = 0;
    // An arrow in the lane of its side's arrow just before (either of a chord's), under 150 ms
    // after it.
    int jacksUnder150Ms = 0;
    // Share of all bars in which the player has at least one arrow.
    double barsWithPlayerArrows = 0;
    // Arrows per bar over the breakdown's sung bars, and the fewest in any one of them (each
    // bar counted for its own singer).
    double breakdownArrowsPerBar = 0;
    int breakdownFewestInABar = 0;
    // Over moves between consecutive arrows of one phrase whose notes differ in pitch: the
    // share whose lane moves the same way (right for higher), and the one-step moves (to the
    // next scale degree) that jump from one outer lane to the other.
    double contourShare = 0;
    int oneStepFullJumps = 0;
    int pitchMoves = 0;
    // Consecutive arrows of one phrase on one pitch, and those of them left in one lane.
    int repeatedPitches = 0;
    int repeatsInOneLane = 0;
};

// How the player's turns end in a chart: on a hold, on a chord, on a run (the last arrow comes
// an eighth or less after the one before and is short), or on a short last arrow followed by
// at least a beat of rest before the turn is over.
struct TurnEndings {
    int hold = 0, chord = 0, run = 0, rest = 0, other = 0;
    int Kinds() const { return (hold > 0) + (chord > 0) + (run > 0) + (rest > 0); }
    int Total() const { return hold + chord + run + rest + other; }
};

TurnEndings MeasureTurnEndings(const Score& score, const std::vector<ChartNote>& notes);

ChartFigures MeasureChart(const Score& score, const std::vector<ChartNote>& notes);

}  // namespace Beatclash::Content
