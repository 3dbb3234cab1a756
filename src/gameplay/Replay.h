// A recorded sequence of lane presses and releases, keyed by the battle's song clock.
// Text form: {"events": [{"t": 1234.5, "lane": 0, "down": true}, ...]}.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Beatclash::GamePlay {

struct ReplayEvent {
    double t = 0.0;  // song clock, ms
    int lane = 0;    // 0 left, 1 down, 2 up, 3 right
    bool down = false;
};

class Replay {
 public:
    // A replay of hours of play fits many times over; anything larger is not a replay.
    static constexpr std::size_t MAX_BYTES = 16u << 20;

    // Parses a replay text; on failure returns nothing and sets `error`.
    static std::optional<Replay> Parse(std::string_view text, std::string& error);
    static std::optional<Replay> Load(const std::string& path, std::string& error);

    const std::vector<ReplayEvent>& Events() const { return events_; }

    // Hands every event whose time the song clock has reached, once each, in order.
    template <typename Fn>
    void Deliver(double songClockMs, Fn&& apply) {
        while (next_ < events_.size() && events_[next_].t <= songClockMs) apply(events_[next_++]);
    }
    bool Finished() const { return next_ >= events_.size(); }

 private:
    std::vector<ReplayEvent> events_;  // sorted by time, ties in file order
    std::size_t next_ = 0;
};

}  // namespace Beatclash::GamePlay
