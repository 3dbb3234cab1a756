/*
 * Drives a simulated clock by hand and compares its times with the tick count divided by the frame
 * rate, so no expected value depends on how fast the machine runs. Tick moves game time, which the
 * time scale stretches, and real time, which it doesn't. The stopwatch and the local date are then
 * read off the same clock.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

namespace Beatclash::Platform {
namespace {

TEST(ClockTest, SimulatedFramesAdvanceExactlyOneOverFps) {
    Clock clock(ClockMode::Simulated, 50);
    for (int i = 0; i < 50; ++i) clock.Tick();
    EXPECT_DOUBLE_EQ(clock.DeltaTime(), 1.0 / 50);
    EXPECT_DOUBLE_EQ(clock.RealTime(), 1.0);
    // The tolerance leaves room for the rounding that fifty steps of 0.02 can gather.
    EXPECT_NEAR(clock.Time(), 1.0, 1e-12);
    EXPECT_EQ(clock.FrameCount(), 50u);
}

TEST(ClockTest, TimeScaleZeroStopsGameTimeButNotRealTime) {
    Clock clock(ClockMode::Simulated, 60);
    for (int i = 0; i < 60; ++i) clock.Tick();
    clock.SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i) clock.Tick();
    // The first 60 ticks gave 1.0 and the 60 at scale zero added nothing, while real time counts
    // all 120 ticks: 120 / 60 = 2.0.
    EXPECT_NEAR(clock.Time(), 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0.0);
    EXPECT_DOUBLE_EQ(clock.UnscaledDeltaTime(), 1.0 / 60);
    EXPECT_DOUBLE_EQ(clock.RealTime(), 2.0);
    clock.SetTimeScale(0.5f);
    for (int i = 0; i < 60; ++i) clock.Tick();
    // Half scale adds 60 * (1/60) * 0.5 = 0.5 to the 1.0 already there.
    EXPECT_NEAR(clock.Time(), 1.5, 1e-9);
    // A negative scale is stored as zero, so it can't make game time run backwards.
    clock.SetTimeScale(-3.0f);
    EXPECT_EQ(clock.TimeScale(), 0.0f);
}

TEST(ClockTest, StopwatchRunsOnRealTimeWhateverTheScale) {
    Clock clock(ClockMode::Simulated, 100);
    Stopwatch watch(clock);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
    watch.Start();
    for (int i = 0; i < 10; ++i) clock.Tick();
    EXPECT_EQ(watch.ElapsedMilliseconds(), 100);
    clock.SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) clock.Tick();
    EXPECT_EQ(watch.ElapsedMilliseconds(), 200) << "the stopwatch ignores the time scale";

    watch.Stop();
    for (int i = 0; i < 10; ++i) clock.Tick();
    EXPECT_EQ(watch.ElapsedMilliseconds(), 200) << "stopped, it holds";
    watch.Start();
    // One tick at 100 frames a second is 10 ms. It adds to the 200 held, and the ten ticks that
    // passed while stopped stay uncounted.
    clock.Tick();
    EXPECT_EQ(watch.ElapsedMilliseconds(), 210) << "started again, it runs on from where it stood";

    watch.Restart();
    EXPECT_TRUE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
    clock.Tick();
    EXPECT_EQ(watch.ElapsedMilliseconds(), 10);

    // Unlike Restart, Reset also stops the watch, so the tick below adds nothing.
    watch.Reset();
    EXPECT_FALSE(watch.IsRunning());
    clock.Tick();
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
}

TEST(ClockTest, SimulatedLocalTimeFollowsTheClockFromItsStart) {
    using namespace std::chrono;
    Clock clock(ClockMode::Simulated, 60);
    const LocalDateTime start{local_days{year{2024} / December / 31}.time_since_epoch() + hours{23} + minutes{59} +
                              seconds{59}};
    clock.SetLocalStart(start);
    EXPECT_EQ(clock.LocalNow(), start);
    // 120 ticks at 60 frames a second are two seconds, which take 23:59:59 on 31 December to
    // 00:00:01 on 1 January.
    for (int i = 0; i < 120; ++i) clock.Tick();
    const auto now = clock.LocalNow();
    EXPECT_EQ(now - start, seconds{2});
    EXPECT_EQ(year_month_day{floor<days>(now)}, year_month_day{year{2025} / January / 1}) << "the date rolls over";
}

}  // namespace
}  // namespace Beatclash::Platform
