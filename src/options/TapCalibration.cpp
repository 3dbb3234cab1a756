/*
 * Keeps each tap's signed distance from its nearest beat, positive when late, and reduces the list
 * with medians: the first pass finds the centre and spread, the second takes the median of the
 * taps kept.
 */
#include "options/TapCalibration.h"

#include <algorithm>
#include <cmath>

namespace {

// Needs at least one value, and takes a copy because nth_element reorders it. For 10, 20, 30, 40
// the upper middle is 30 and the lower 20, giving 25.
double Median(std::vector<double> values) {
    const std::size_t n = values.size();
    std::nth_element(values.begin(), values.begin() + static_cast<long>(n / 2), values.end());
    const double upper = values[n / 2];
    if (n % 2 == 1) return upper;
    const double lower = *std::max_element(values.begin(), values.begin() + static_cast<long>(n / 2));
    return (lower + upper) / 2.0;
}

}  // namespace

long TapCalibration::NearestBeat(double timeMs) const {
    // With beats every 600 ms from 1000, a tap at 1650 gives 1.08, so beat 1 and an offset of 50.
    const double beats = std::round((timeMs - firstBeatMs_) / beatMs_);
    return std::max(0L, static_cast<long>(beats));
}

void TapCalibration::Tap(double timeMs) { offsets_.push_back(timeMs - BeatTime(NearestBeat(timeMs))); }

TapOffsetResult TapCalibration::Result() const { return FromOffsets(offsets_); }

TapOffsetResult TapCalibration::FromOffsets(std::vector<double> offsets) {
    TapOffsetResult result;
    if (offsets.empty()) return result;
    const double first = Median(offsets);
    std::vector<double> spread;
    spread.reserve(offsets.size());
    for (double o : offsets) spread.push_back(std::fabs(o - first));
    // 1.4826 scales the median absolute deviation to a standard deviation for normal jitter.
    const double window = std::max(OUTLIER_WINDOW_MS, 3.0 * 1.4826 * Median(spread));
    std::vector<double> kept;
    for (double o : offsets) {
        if (std::fabs(o - first) <= window) kept.push_back(o);
    }
    result.used = static_cast<int>(kept.size());
    result.dropped = static_cast<int>(offsets.size() - kept.size());
    if (result.used >= MIN_TAPS) result.offsetMs = static_cast<float>(Median(kept));
    return result;
}
