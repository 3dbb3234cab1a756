// Keeps the battle's song clock on what is heard. The stopwatch alone runs ahead of the sound
// by the device's delay and drifts from the sound card's own clock; windowed, the audio says
// where in the song the speakers are, and the clock follows it:
// - when the song's first sample (or the first after a pause) reaches the speakers, the clock
//   is set to the song's position then (an anchor, the one step it ever takes);
// - after that it is slewed towards the heard position by at most MAX_SLEW_MS_PER_SECOND, so
//   notes never jump, and a few milliseconds of jitter in the estimate average out.
// Headless nothing is heard (the device is simulated) and the clock is the stopwatch exactly.
#pragma once

#include <optional>

namespace Beatclash::GamePlay {

class SongClock {
 public:
    static constexpr double MAX_SLEW_MS_PER_SECOND = 4.0;

    // Once a frame: the stopwatch's reading, the song clock that the music being heard stands
    // for (nothing while no music is heard), and the frame's real length.
    void Follow(double stopwatchMs, std::optional<double> heardMs, double frameSeconds);
    // Whether the sound has anchored the clock; until then the stopwatch is the clock.
    bool Anchored() const { return anchored_; }
    // A stopwatch reading, corrected.
    double Apply(double stopwatchMs) const { return stopwatchMs + correctionMs_; }
    double CorrectionMs() const { return correctionMs_; }

 private:
    bool anchored_ = false;
    bool hearing_ = false;
    double correctionMs_ = 0.0;
};

}  // namespace Beatclash::GamePlay
