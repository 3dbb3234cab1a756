// Actions of one kind scheduled at later times, run in order when their time comes. The
// battle schedules one end check and up to two icon resets in every frame of play; a ring of
// due times does that without a task object (or an allocation) per frame.
#pragma once

#include <cstddef>
#include <vector>

namespace Beatclash::GamePlay {

class DelayQueue {
 public:
    void Schedule(double due) {
        if (count_ == ring_.size()) Grow();
        ring_[(head_ + count_) % ring_.size()] = due;
        ++count_;
    }
    // Removes every entry due by `now` and returns how many there were.
    std::size_t PopDue(double now) {
        std::size_t n = 0;
        while (count_ > 0 && ring_[head_] <= now + SLACK) {
            head_ = (head_ + 1) % ring_.size();
            --count_;
            ++n;
        }
        return n;
    }
    void Clear() { head_ = count_ = 0; }
    std::size_t Size() const { return count_; }

 private:
    // Sums of frame times carry rounding; a due time this close counts as reached.
    static constexpr double SLACK = 1e-9;

    void Grow() {
        std::vector<double> bigger(ring_.empty() ? 256 : ring_.size() * 2);
        for (std::size_t i = 0; i < count_; ++i) bigger[i] = ring_[(head_ + i) % ring_.size()];
        ring_ = std::move(bigger);
        head_ = 0;
    }

    std::vector<double> ring_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

// A value eased from `from` to `to` over `duration` seconds (out-quad), as a tween would.
struct Pulse {
    bool running = false;
    float from = 0.0f, to = 0.0f, duration = 0.0f, elapsed = 0.0f;

    void Start(float start, float end, float seconds) {
        running = true;
        from = start;
        to = end;
        duration = seconds;
        elapsed = 0.0f;
    }
    // Advances and returns the value; `running` clears on the last step.
    float Step(float deltaTime) {
        elapsed += deltaTime;
        float t = duration > 0.0f ? elapsed / duration : 1.0f;
        if (t >= 1.0f) {
            t = 1.0f;
            running = false;
        }
        return from + (to - from) * (t * (2.0f - t));
    }
};

}  // namespace Beatclash::GamePlay
