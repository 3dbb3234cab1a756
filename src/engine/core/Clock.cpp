/*
 * Advances the frame's time and measures spans on it. Tick sets the deltas, game time and real
 * time that later readers share, while a stopwatch keeps just a start mark and banked seconds and
 * works out its reading from RealTimeNow on request. In simulated mode real time moves only in
 * Tick, so two readings within one frame agree.
 */
#include "engine/core/Clock.h"

#include <algorithm>
#include <ctime>

namespace Beatclash::Platform {

Clock::Clock(ClockMode mode, int fps)
    : mode_(mode),
      fps_(fps > 0 ? fps : 60),
      systemStart_(std::chrono::steady_clock::now()),
      lastTick_(systemStart_),
      localStart_(SystemLocalNow()) {}

void Clock::Tick() {
    double unscaled = 0.0;
    if (mode_ == ClockMode::Simulated) {
        // Counting frames rather than summing 1/fps keeps real time exact over long runs.
        ++frameCount_;
        realTime_ = static_cast<double>(frameCount_) / fps_;
        unscaled = 1.0 / fps_;
    } else {
        const auto now = std::chrono::steady_clock::now();
        unscaled = std::chrono::duration<double>(now - lastTick_).count();
        lastTick_ = now;
        ++frameCount_;
        realTime_ = std::chrono::duration<double>(now - systemStart_).count();
        // The cap comes after realTime_ is set: a 2 s stall adds 2 s to real time but only a third
        // of a second, times the scale, to game time.
        if (unscaled > MAX_DELTA_TIME) unscaled = MAX_DELTA_TIME;
    }
    unscaledDeltaTime_ = unscaled;
    deltaTime_ = unscaled * timeScale_;
    gameTime_ += deltaTime_;
}

double Clock::RealTimeNow() const {
    if (mode_ == ClockMode::Simulated) return realTime_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - systemStart_).count();
}

void Clock::SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

LocalDateTime Clock::LocalNow() const {
    if (mode_ == ClockMode::System) return SystemLocalNow();
    // The cast truncates, so the added 0.5 rounds to the nearest microsecond.
    return localStart_ + std::chrono::microseconds(static_cast<std::int64_t>(realTime_ * 1e6 + 0.5));
}

void Clock::SetLocalStart(LocalDateTime start) { localStart_ = start; }

LocalDateTime Clock::SystemLocalNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = duration_cast<microseconds>(now.time_since_epoch());
    // tm_gmtoff is the zone's offset from UTC in seconds, 3600 for UTC+1, so adding it turns UTC
    // into local wall time.
    return LocalDateTime(sinceEpoch + std::chrono::seconds(local.tm_gmtoff));
}

void Stopwatch::Start() {
    // Starting again while running must not move startedAt_, or the unbanked time since the first
    // start would be lost.
    if (running_) return;
    running_ = true;
    startedAt_ = clock_->RealTimeNow();
}

void Stopwatch::Stop() {
    if (!running_) return;
    accumulated_ += clock_->RealTimeNow() - startedAt_;
    running_ = false;
}

void Stopwatch::Restart() {
    accumulated_ = 0.0;
    running_ = true;
    startedAt_ = clock_->RealTimeNow();
}

void Stopwatch::Reset() {
    accumulated_ = 0.0;
    running_ = false;
}

double Stopwatch::ElapsedMillisecondsExact() const {
    double seconds = accumulated_;
    if (running_) seconds += clock_->RealTimeNow() - startedAt_;
    return seconds * 1000.0;
}

double Stopwatch::ElapsedMillisecondsAt(double realSeconds) const {
    double seconds = accumulated_;
    // A moment before the current run began adds nothing: with 2 s banked and a start at 5.0,
    // asking for 4.9 reads 2000 ms.
    if (running_) seconds += std::max(0.0, realSeconds - startedAt_);
    return seconds * 1000.0;
}

std::int64_t Stopwatch::ElapsedMilliseconds() const {
    // A hair of slack so 0.1 s of simulated frames reads 100 ms, not 99.
    return static_cast<std::int64_t>(ElapsedMillisecondsExact() + 1e-6);
}

}  // namespace Beatclash::Platform
