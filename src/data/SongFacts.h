// What the free-mode list tells of a song before it is played: its length, its tempo, a 1-10
// difficulty level per chart, and where its chorus starts (the preview plays from there).
// Worked out once per catalogue load, the first time any song is asked for, from the charts
// and the audio headers (no audio is decoded).
#pragma once

#include "persistence/DataEnums.h"

#include <array>
#include <string>
#include <vector>

namespace Beatclash::Data {

// One note of a chart as the level and chorus rules see it.
struct ChartNote {
    double timeMs = 0.0;
    int lane = 0;  // 0-3 of the side that sings it
    double holdMs = 0.0;
    bool player = true;
};

struct SongFacts {
    double lengthSeconds = 0.0;  // 0 when the song's audio is missing
    int bpm = 0;
    std::array<int, 3> level{};  // by TypePlay; 0 where the song has no such chart
    double chorusStartSeconds = 0.0;
};

// The notes of a chart's text in time order; empty when the text is not a chart.
std::vector<ChartNote> ReadChartNotes(const std::string& chartText, int* bpm = nullptr);

// 1 (a few slow notes) to 10 (dense runs, chords and jacks), from the player's notes: their
// average and peak rate, and how many are chords, repeated lanes in quick succession and
// holds. 0 for a chart without player notes.
int RateChartLevel(const std::vector<ChartNote>& notes);

// The start of the busiest `windowSeconds` of the chart (both singers' notes), taken as the
// chorus: full choruses are where both sides sing the most. Kept within the song's length.
double FindChorusStart(const std::vector<ChartNote>& notes, double lengthSeconds, double windowSeconds);

// "1:13" for 73.4 s (seconds rounded down), "-:--" for an unknown length.
std::string FormatSongLength(double seconds);

class SongFactsTable {
 public:
    static constexpr double PREVIEW_SECONDS = 12.0;

    SongFactsTable() = delete;
    // The facts of the catalogue's song `idSong` (DataSong ids); empty facts for an unknown id.
    static const SongFacts& Of(int idSong);
    static const SongFacts& Of(const std::string& nameSong);
    // Forgets the table, so the next use works it out again (with the catalogue's reload).
    static void Unload();
};

}  // namespace Beatclash::Data
