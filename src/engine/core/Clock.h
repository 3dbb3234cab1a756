// The one clock of the game. Headless it is simulated and advances exactly 1/fps per frame
// with no sleeping, so a run is deterministic; windowed it follows the system's steady clock.
// Game time runs at the global time scale (0 stops it); real time ignores the scale.
#pragma once

#include <chrono>
#include <cstdint>

namespace Beatclash::Platform {

using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;

enum class ClockMode { Simulated, System };

class Clock {
 public:
    explicit Clock(ClockMode mode = ClockMode::Simulated, int fps = 60);

    // Advances one frame. Called by the engine at the top of every frame.
    void Tick();

    ClockMode Mode() const { return mode_; }
    bool IsSimulated() const { return mode_ == ClockMode::Simulated; }
    int Fps() const { return fps_; }

    // Seconds of this frame: scaled by the time scale, and unscaled.
    double DeltaTime() const { return deltaTime_; }
    double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Game time: the sum of scaled frame deltas since start.
    double Time() const { return gameTime_; }
    // Real time since start, as of the start of this frame.
    double RealTime() const { return realTime_; }
    // Real time this instant: windowed it reads the system clock mid-frame (the battle's
    // stopwatch needs sub-frame resolution); simulated it equals RealTime().
    double RealTimeNow() const;
    std::uint64_t FrameCount() const { return frameCount_; }

    float TimeScale() const { return timeScale_; }
    // Negative scales are refused (kept at 0); the new scale applies from the next frame.
    void SetTimeScale(float scale);

    // A windowed frame longer than this (a stall, a dragged window) counts as this long,
    // so timers and physics-like motion do not jump.
    static constexpr double MAX_DELTA_TIME = 1.0 / 3.0;

    // The local date and time. Simulated: the start value (from --now, or the machine's local
    // time when the clock was made) plus the real time elapsed. System: the machine's local time.
    LocalDateTime LocalNow() const;
    void SetLocalStart(LocalDateTime start);

    // The machine's local date and time now.
    static LocalDateTime SystemLocalNow();

 private:
    ClockMode mode_;
    int fps_;
    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    float timeScale_ = 1.0f;
    std::uint64_t frameCount_ = 0;
    std::chrono::steady_clock::time_point systemStart_;
    std::chrono::steady_clock::time_point lastTick_;
    LocalDateTime localStart_;
};

// A millisecond stopwatch on the clock's real time (unaffected by the time scale).
class Stopwatch {
 public:
    explicit Stopwatch(const Clock& clock) : clock_(&clock) {}

    void Start();    // runs on from the elapsed time so far
    void Stop();     // freezes the elapsed time
    void Restart();  // zero and running
    void Reset();    // zero and stopped
    bool IsRunning() const { return running_; }

    std::int64_t ElapsedMilliseconds() const;  // whole milliseconds, truncated
    double ElapsedMillisecondsExact() const;   // with the fraction
    // What the reading was (or will be) at `realSeconds` of the clock's real time, had nothing
    // started or stopped it since: the time of an input event on this stopwatch.
    double ElapsedMillisecondsAt(double realSeconds) const;
    double ElapsedSeconds() const { return ElapsedMillisecondsExact() / 1000.0; }

 private:
    const Clock* clock_;
    bool running_ = false;
    double startedAt_ = 0.0;    // real seconds when last started
    double accumulated_ = 0.0;  // seconds banked by earlier runs
};

}  // namespace Beatclash::Platform
