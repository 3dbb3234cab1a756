#include "gameplay/SongClock.h"

#include <algorithm>

namespace Beatclash::GamePlay {

void SongClock::Follow(double stopwatchMs, std::optional<double> heardMs, double frameSeconds) {
    // The clock runs on at its rate whatever is heard: a silent stretch does not stop it.
    correctionMs_ += rate_ * (stopwatchMs - lastMs_);
    lastMs_ = stopwatchMs;
    if (!heardMs) {
        hearing_ = false;  // paused, stopped, not yet at the speakers, or no device
        return;
    }
    const double wanted = *heardMs - stopwatchMs;
    if (!hearing_) {
        hearing_ = true;
        anchored_ = true;
        correctionMs_ = wanted;
        return;
    }
    const double dt = std::max(0.0, frameSeconds);
    const double gap = wanted - correctionMs_;
    const double most = MAX_SLEW_MS_PER_SECOND / 1000.0;
    rate_ = std::clamp(rate_ + RATE_GAIN * gap * dt / 1000.0, -most, most);
    // The gap's share, on top of the rate, within the slew limit.
    const double slew = std::clamp(GAP_GAIN * gap * dt, -most * 1000.0 * dt - rate_ * 1000.0 * dt,
                                   most * 1000.0 * dt - rate_ * 1000.0 * dt);
    correctionMs_ += slew;
}

}  // namespace Beatclash::GamePlay
