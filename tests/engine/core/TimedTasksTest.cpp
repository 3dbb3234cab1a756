/*
 * Checks timed and per-frame tasks by running a headless engine at a fixed 60 frames a second, so
 * that every wait can be stated as a number of frames. Tests hand callbacks to Tasks(), run frames
 * and compare counters the callbacks changed. The fixture loads one scene first, which supplies
 * the object that tasks can be tied to.
 */
#include "engine/core/TimedTasks.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"

namespace Beatclash::Platform {
namespace {

class TimedTasksTest : public ::testing::Test {
 protected:
    TimedTasksTest() {
        // owner is filled in when the scene is built, which happens during the RunFrame below, so
        // it is set before a test body starts.
        engine.Scenes().RegisterScene(0, "SceneBegin", [this](Scene& s) { owner = &s.CreateObject("Owner"); });
        engine.Scenes().LoadScene(0);
        engine.RunFrame();
    }
    // Runs frames until `done` or the limit; returns the frames run.
    int FramesUntil(const bool& done, int limit = 1000) {
        int frames = 0;
        // done is a reference to the flag the callback sets, so the loop sees the change; the
        // limit ends it if the callback never runs.
        while (!done && frames < limit) {
            engine.RunFrame();
            ++frames;
        }
        return frames;
    }

    Engine engine{EngineConfig{.headless = true, .fps = 60, .seed = 0, .now = std::nullopt}};
    GameObject* owner = nullptr;
};

TEST_F(TimedTasksTest, GameTimeWaitsStandStillAtTimeScaleZeroRealTimeWaitsDoNot) {
    bool gameDone = false, realDone = false;
    engine.Tasks().After(0.5, [&] { gameDone = true; });
    engine.Tasks().After(
        0.5, [&] { realDone = true; }, nullptr, TimeKind::Real);
    engine.GetClock().SetTimeScale(0.0f);
    for (int i = 0; i < 30; ++i) engine.RunFrame();
    EXPECT_TRUE(realDone) << "30 frames at 60 fps are half a second of real time";
    EXPECT_FALSE(gameDone) << "game time stands still";
    engine.GetClock().SetTimeScale(1.0f);
    // The full 30 frames (0.5 s at 60 fps) are still needed, so nothing was counted while the time
    // scale was zero.
    EXPECT_EQ(FramesUntil(gameDone), 30);
}

TEST_F(TimedTasksTest, AWaitFiresInTheFirstFrameItsTimeIsReachedAndOnlyOnce) {
    int fired = 0;
    const double start = engine.GetClock().Time();
    double firedAt = -1;
    engine.Tasks().After(0.25, [&] {
        ++fired;
        firedAt = engine.GetClock().Time();
    });
    // Runs well past the 15th frame, so a second firing at 0.5 s would be counted.
    for (int i = 0; i < 60; ++i) engine.RunFrame();
    EXPECT_EQ(fired, 1);
    // Firing one frame late would be off by about 0.0167 s, far outside this tolerance.
    EXPECT_NEAR(firedAt - start, 0.25, 1e-9) << "15 frames of 1/60 s, despite the sums' rounding";
}

TEST_F(TimedTasksTest, RepeatingAndPerFrameRoutinesRunUntilStoppedOrDone) {
    int ticks = 0, frames = 0, endOfFrame = 0;
    // 0.2 s is 12 frames, so 60 frames give 5 ticks.
    TaskHandle repeat = engine.Tasks().Every(0.2, [&] { ++ticks; });
    // Returning true asks for another frame. The count reaches 10 in the call that returns false,
    // so the body runs ten times, not nine.
    engine.Tasks().EachFrame([&] { return ++frames < 10; });
    engine.Tasks().EachFrame([&] { return ++endOfFrame < 3; }, nullptr, TaskPhase::EndOfFrame);
    for (int i = 0; i < 60; ++i) engine.RunFrame();
    EXPECT_EQ(ticks, 5) << "every 0.2 s over one second";
    EXPECT_EQ(frames, 10) << "a routine ends when it says it is done";
    EXPECT_EQ(endOfFrame, 3);
    EXPECT_TRUE(engine.Tasks().IsRunning(repeat));
    EXPECT_TRUE(engine.Tasks().Stop(repeat));
    EXPECT_FALSE(engine.Tasks().Stop(repeat)) << "stopping twice reports the second as nothing to stop";
    for (int i = 0; i < 60; ++i) engine.RunFrame();
    EXPECT_EQ(ticks, 5);
}

TEST_F(TimedTasksTest, TasksEndWithTheirOwner) {
    int destroyedOwnerRuns = 0, hiddenOwnerRuns = 0;
    GameObject& other = owner->CreateChild("Other");
    engine.Tasks().Every(
        0.1, [&] { ++destroyedOwnerRuns; }, owner);
    engine.Tasks().EachFrame(
        [&] {
            ++hiddenOwnerRuns;
            return true;
        },
        &other);
    engine.RunFrame();
    engine.RunFrame();
    EXPECT_EQ(hiddenOwnerRuns, 2);
    other.SetActive(false);
    engine.RunFrame();
    // Shown again before the next frame, yet the routine does not resume: hiding ended it rather
    // than pausing it.
    other.SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(hiddenOwnerRuns, 2) << "a routine of a hidden object ends";

    owner->Destroy();
    engine.RunFrame();
    // Taken after the frame that carries out the destruction, so a last run within that frame
    // would not fail the test.
    const int before = destroyedOwnerRuns;
    for (int i = 0; i < 30; ++i) engine.RunFrame();
    EXPECT_EQ(destroyedOwnerRuns, before) << "the destroyed owner's task is gone";
    EXPECT_EQ(engine.Tasks().RunningCount(), 0u);
}

TEST_F(TimedTasksTest, ATaskMayStartAnotherWhileRunning) {
    std::vector<int> order;
    engine.Tasks().After(0.0, [&] {
        order.push_back(1);
        // A zero wait started inside a callback is left for the next frame; otherwise a task that
        // restarts itself this way could keep one pass going without end.
        engine.Tasks().After(0.0, [&] { order.push_back(2); });
    });
    engine.RunFrame();
    EXPECT_EQ(order, (std::vector<int>{1})) << "the new task waits for the next pass";
    engine.RunFrame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace Beatclash::Platform
