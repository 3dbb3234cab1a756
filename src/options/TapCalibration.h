// Timing calibration: the click track's beats, and the player's taps along with it turned
// into an input offset. Each tap is measured from the nearest beat; the median of those
// distances, after the taps far from the rest (a missed beat, a double tap) are dropped, is
// how late the player hears and answers the clicks.
#pragma once

#include <optional>
#include <vector>

struct TapOffsetResult {
    std::optional<float> offsetMs;  // nothing until enough taps agree
    int used = 0;                   // taps the figure is made of
    int dropped = 0;                // taps left out as outliers
};

class TapCalibration {
 public:
    static constexpr double DEFAULT_BPM = 100.0;
    // Taps the figure needs, after outliers are dropped.
    static constexpr int MIN_TAPS = 8;
    // A tap is an outlier when it lies further than this from the first median, or further than
    // three robust deviations when the taps are spread wider than that.
    static constexpr double OUTLIER_WINDOW_MS = 30.0;

    TapCalibration(double firstBeatMs, double bpm = DEFAULT_BPM) : firstBeatMs_(firstBeatMs), beatMs_(60000.0 / bpm) {}

    double BeatMs() const { return beatMs_; }
    double FirstBeatMs() const { return firstBeatMs_; }
    // The time of beat `index` (0 = the first).
    double BeatTime(long index) const { return firstBeatMs_ + beatMs_ * static_cast<double>(index); }
    // The beat nearest to `timeMs` (never before the first).
    long NearestBeat(double timeMs) const;

    // A tap at a key event's own time, on the same clock as the beats.
    void Tap(double timeMs);
    void Clear() { offsets_.clear(); }
    int TapCount() const { return static_cast<int>(offsets_.size()); }

    TapOffsetResult Result() const;
    // The same rule over signed distances from the beats.
    static TapOffsetResult FromOffsets(std::vector<double> offsets);

 private:
    double firstBeatMs_;
    double beatMs_;
    std::vector<double> offsets_;
};
