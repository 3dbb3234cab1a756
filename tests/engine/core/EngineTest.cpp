/*
 * Runs whole headless engine frames and checks what happens in them and in which order. Hooks, a
 * component, a task and a tween all write into one journal, whose final order is the order of the
 * frame's steps. Further tests cover how a screenshot request makes a frame draw and reports back,
 * and how the random numbers repeat for a seed.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Beatclash::Platform {
namespace {

// Records updates, focus changes and pauses in a journal it doesn't own, so the journal has to
// outlive the engine that holds the component.
class Watcher : public CloneableComponent<Watcher> {
 public:
    explicit Watcher(std::vector<std::string>* journal) : journal_(journal) {}
    void Update() override {
        const Input& input = Engine::Current().GetInput();
        // Written before the plain "update" entry, so the journal shows whether a key pushed in
        // the InputEvents step is already visible to Update in the same frame.
        if (input.GetKeyDown(Key::Space)) journal_->push_back("update saw Space");
        journal_->push_back("update");
    }
    void OnApplicationFocus(bool focus) override { journal_->push_back(focus ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { journal_->push_back(paused ? "suspend" : "resume"); }

 private:
    std::vector<std::string>* journal_;
};

TEST(EngineTest, OneFrameRunsItsStepsInTheFixedOrder) {
    std::vector<std::string> journal;
    Engine engine;
    engine.Scenes().RegisterScene(0, "SceneBegin",
                                  [&](Scene& s) { s.CreateObject("W").AddComponent<Watcher>(&journal); });
    engine.Scenes().LoadScene(0);
    // This frame only ends with the scene being loaded; the next one runs Start and the first
    // Update.
    engine.RunFrame();
    engine.RunFrame();  // Start has run

    // Registered out of order on purpose.
    engine.AddHook(FrameHook::EndOfFrame, [&] { journal.push_back("end"); });
    engine.AddHook(FrameHook::Draw, [&] { journal.push_back("draw"); });
    engine.AddHook(FrameHook::TriggerAreas, [&] { journal.push_back("triggers"); });
    engine.AddHook(FrameHook::PointerRouting, [&] { journal.push_back("pointers"); });
    // What this hook pushes is applied in the same frame, before pointer routing: "blur" comes
    // ahead of "pointers", and Update sees Space.
    engine.AddHook(FrameHook::InputEvents, [&] {
        journal.push_back("events");
        engine.GetInput().PushKey(Key::Space, true, 0);
        engine.GetInput().PushFocus(false);
    });
    // The lower order number runs first, though this hook was added after the other one for the
    // same step.
    engine.AddHook(
        FrameHook::InputEvents, [&] { journal.push_back("events, earlier"); }, -1);
    engine.AddHook(FrameHook::AfterClock, [&] { journal.push_back("clock"); });
    engine.Tasks().After(0, [&] { journal.push_back("task"); });
    engine.Tweens().Value(0, 1, 1, [&](float) { journal.push_back("tween"); });
    // The EndOfFrame phase puts this routine after the ordinary task and the tween, yet before the
    // EndOfFrame hook.
    engine.Tasks().EachFrame(
        [&] {
            journal.push_back("end-of-frame routine");
            return false;
        },
        nullptr, TaskPhase::EndOfFrame);
    // The setup frames have already written an "update", which must go before the exact comparison
    // below.
    journal.clear();
    engine.RunFrame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"clock", "events, earlier", "events", "blur", "pointers", "triggers",
                                        "update saw Space", "update", "task", "tween", "end-of-frame routine", "end"}))
        << "headless, nothing is drawn unless asked";

    journal.clear();
    engine.RequestDraw();
    // Pushed between frames, the suspend waits in the queue until the next frame applies it.
    engine.GetInput().PushSuspend(true);
    engine.RunFrame();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "draw"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "suspend"), journal.end());
}

TEST(EngineTest, ScreenshotsDrawTheFrameAndReportWhetherTheyWereWritten) {
    Engine engine;
    int draws = 0;
    std::vector<std::string> written;
    engine.AddHook(FrameHook::Draw, [&] { ++draws; });
    // Starts as true, so the expectation below also proves that the callback ran and passed false.
    bool ok = true;
    engine.RequestScreenshot("a.png", [&](bool w) { ok = w; });
    engine.RunFrame();
    EXPECT_FALSE(ok) << "no writer, nothing written";
    engine.SetScreenshotWriter([&](const std::filesystem::path& file) {
        written.push_back(file.string());
        return true;
    });
    engine.RequestScreenshot("b.png", [&](bool w) { ok = w; });
    engine.RunFrame();
    // A second frame with no new request shows that a request is used up by one frame: neither the
    // list of files nor the draw count grows.
    engine.RunFrame();
    EXPECT_TRUE(ok);
    EXPECT_EQ(written, (std::vector<std::string>{"b.png"}));
    EXPECT_EQ(draws, 2) << "drawn only in the two frames that saved a picture";
}

TEST(EngineTest, TheSameSeedGivesTheSameNumbers) {
    Random a(1234), b(1234), c(99);
    bool allSame = true, anyDiffer = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000);
        allSame = allSame && x == b.Range(0, 1000);
        // One difference is enough, so the short circuit stops drawing from c as soon as it is
        // found. b keeps pace with a for as long as the two agree.
        anyDiffer = anyDiffer || x != c.Range(0, 1000);
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 1000);
    }
    EXPECT_TRUE(allSame);
    EXPECT_TRUE(anyDiffer);
    EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its start";
    for (int i = 0; i < 100; ++i) {
        // The float range may return its upper end, while the integer range above stops one short
        // of it.
        const float f = a.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
}

}  // namespace
}  // namespace Beatclash::Platform
