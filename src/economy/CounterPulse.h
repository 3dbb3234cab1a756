// The pulse of a coin or heart counter while icons land in it: the counter shrinks a little
// and grows back, over and over, until stopped, and then stands at its own size again.
#pragma once

#include "economy/IconFlight.h"
#include "engine/core/TweenManager.h"

namespace Beatclash::Platform {
class Transform;
}  // namespace Beatclash::Platform

class CounterPulse {
 public:
    CounterPulse() = default;
    // A copied counter starts still.
    CounterPulse(const CounterPulse&) {}
    CounterPulse& operator=(const CounterPulse&) = delete;

    // `halfPeriod` seconds from full size to the smallest; replaces a pulse still running.
    void Start(Beatclash::Platform::Transform& counter, float halfPeriod);
    void Stop(Beatclash::Platform::Transform& counter);

    // The effect both counters share: `flight`'s icons fly straight into `counter` while it
    // pulses (`halfPeriod`), the pulse ends after the last one, and the coin sound plays.
    void FlyInto(Beatclash::Platform::GameObject& counter, float halfPeriod, const IconFlight::Straight& flight);

 private:
    Beatclash::Platform::TweenHandle tween_{};
};
