// Keeps the battle's song clock on what is heard. The stopwatch alone runs ahead of the sound
// by the device's delay and drifts from the sound card's own clock (a few percent on some
// devices and on SDL's dummy driver); windowed, the audio says where in the song the speakers
// are, and the clock follows it:
// - when the song's first sample (or the first after a pause) reaches the speakers, the clock
//   is set to the song's position then (an anchor, the one step it ever takes);
// - after that it runs at the device's own rate, which it learns as it goes, and closes any
//   gap to the heard position smoothly: a loop of the gap (proportional) and of the rate
//   (integral), critically damped at about 3 rad/s. A device 3% off its nominal rate is
//   followed within 4 ms from the anchor on, while the few milliseconds of jitter in each
//   frame's estimate average out; the clock never moves faster than MAX_SLEW_MS_PER_SECOND
//   away from the stopwatch.
// Without a heard position (no sound device: the silent device plays on the system clock) the
// clock keeps its rate and runs on. Headless nothing is heard and the clock is the stopwatch
// exactly.
#pragma once

#include <optional>

namespace Beatclash::GamePlay {

class SongClock {
 public:
    // The most the clock's rate may differ from the stopwatch's: 6%.
    static constexpr double MAX_SLEW_MS_PER_SECOND = 60.0;
    // The loop's gains: the gap closes at GAP_GAIN per second, the rate learns at RATE_GAIN.
    static constexpr double GAP_GAIN = 6.0;
    static constexpr double RATE_GAIN = 9.0;

    // Once a frame: the stopwatch's reading, the song clock that the music being heard stands
    // for (nothing while no music is heard), and the frame's real length.
    void Follow(double stopwatchMs, std::optional<double> heardMs, double frameSeconds);
    // Whether the sound has anchored the clock; until then the stopwatch is the clock.
    bool Anchored() const { return anchored_; }
    // A stopwatch reading, corrected (at the clock's rate since the last frame).
    double Apply(double stopwatchMs) const { return stopwatchMs + correctionMs_ + rate_ * (stopwatchMs - lastMs_); }
    double CorrectionMs() const { return correctionMs_; }
    // How much faster than the stopwatch the clock runs (0.02: 2% faster).
    double Rate() const { return rate_; }

 private:
    bool anchored_ = false;
    bool hearing_ = false;
    double correctionMs_ = 0.0;
    double rate_ = 0.0;
    double lastMs_ = 0.0;  // the stopwatch reading the correction stands at
};

}  // namespace Beatclash::GamePlay
