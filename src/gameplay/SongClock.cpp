/*
 * Keeps a running correction for the stopwatch: the first heard position after silence sets it
 * outright, and later ones pull it gradually towards the measured difference.
 */
#include "gameplay/SongClock.h"

#include <algorithm>

namespace Beatclash::GamePlay {

void SongClock::Follow(double stopwatchMs, std::optional<double> heardMs, double frameSeconds) {
    if (!heardMs) {
        hearing_ = false;  // paused, stopped, or not yet at the speakers
        return;
    }
    const double wanted = *heardMs - stopwatchMs;
    if (!hearing_) {
        hearing_ = true;
        anchored_ = true;
        correctionMs_ = wanted;
        return;
    }
    // A 0.5 s frame allows 2 ms of change either way.
    const double most = MAX_SLEW_MS_PER_SECOND * std::max(0.0, frameSeconds);
    correctionMs_ += std::clamp(wanted - correctionMs_, -most, most);
}

}  // namespace Beatclash::GamePlay
