// The counting the coin and heart counters share: at the end of every frame the frame's time
// moves the shown number along a curve from a start value by a signed amount, until the
// counting time is up.
#pragma once

#include "engine/core/TimedTasks.h"
#include "engine/motion/AnimationCurve.h"

#include <functional>

namespace Beatclash::Platform {
class GameObject;
}  // namespace Beatclash::Platform

class CounterCounting {
 public:
    // The counter's own settings, read again every frame, so a counter that changes its time
    // or amount while it counts is followed at once.
    struct Settings {
        const Beatclash::Platform::AnimationCurve& curve;  // share of the time to share of the change
        const float& time;                                 // seconds the counting lasts
        const int& amount;                                 // the change, before its sign
        const int& sign;                                   // +1 counting up, −1 down
    };

    CounterCounting() = default;
    // A copied counter starts without a counting of its own.
    CounterCounting(const CounterCounting&) {}
    CounterCounting& operator=(const CounterCounting&) = delete;

    // Counts under `owner` from the next end of frame; the caller has ended any counting still
    // running. Each frame `show` gets `from()` plus the curve's share of sign × amount (within
    // 32 bits) for the time so far; in the frame the time is up `end` runs after that last
    // `show`. With no counting time nothing is shown and `end` runs now.
    void Start(Beatclash::Platform::GameObject& owner, Settings settings, std::function<int()> from,
               std::function<void(int)> show, std::function<void()> end);
    // Ends the counting without its `end`; nothing when none runs.
    void Stop();
    bool IsRunning() const;
    // Seconds into the counting in progress.
    double Elapsed() const { return elapsed_; }

 private:
    Beatclash::Platform::TaskHandle task_{};
    double elapsed_ = 0.0;
};
