// The engine: the clock, the random generator, input, scenes, timed tasks and tweens, and the
// main loop that runs them in one fixed order every frame, windowed and headless alike:
//
//   0. clock     the clock advances one frame; then the AfterClock hooks (the audio device
//                follows the clock here).
//   1. input     this frame's presses and releases are cleared; the InputEvents hooks push
//                events (the SDL event pump, automation scripts); the pushed events apply;
//                focus and suspend notices reach the components; the PointerRouting hooks
//                deliver pointer presses and releases to the topmost button.
//   2. triggers  the TriggerAreas hooks report overlaps from the positions at the end of the
//                previous frame.
//   3. updates   Start where due, then Update, then LateUpdate of every live component in a
//                stable order (UpdateOrder, then wake order): battle loop, notes, input scan,
//                camera, panels. Then the AfterUpdate hooks.
//   4. timers    timed tasks of the update phase, then tweens.
//   5. drawing   the Draw hooks (headless only when a screenshot or a draw is due), then any
//                screenshots asked for this frame.
//   6. end       end-of-frame routines, deferred destroys, scene loads (none after Quit: no
//                frame would show the scene); the EndOfFrame hooks.
//
// Nothing else decides what runs before what. Windowed, a scene load asked for before the first
// frame is carried out before it, so the first frame already shows that scene.
#pragma once

#include <array>
#include <chrono>
#include <memory>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Random.h"
#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TimedTasks.h"
#include "engine/core/TweenManager.h"
#include "platform/FrameHost.h"

namespace Beatclash::Platform {

struct EngineConfig {
    bool headless = true;
    int fps = 60;
    std::uint64_t seed = 0;
    std::optional<LocalDateTime> now{};  // headless start date and time
};

class Engine final : public FrameHost {
 public:
    explicit Engine(const EngineConfig& config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run: the most recently made one that is still alive. There must be
    // one (HasCurrent says whether there is).
    static Engine& Current();
    static bool HasCurrent();

    bool IsHeadless() const override { return headless_; }
    Clock& GetClock() { return clock_; }
    Random& GetRandom() { return random_; }
    Input& GetInput() { return input_; }
    SceneManager& Scenes() { return scenes_; }
    TimedTasks& Tasks() { return tasks_; }
    TweenManager& Tweens() { return tweens_; }

    // Engine modules register their per-frame work here. Lower `order` runs first within a
    // step; equal orders run in registration order. Returns a handle for RemoveHook.
    int AddHook(FrameHook step, std::function<void()> work, int order = 0) override;
    void RemoveHook(int handle) override;

    // One frame, in the order above.
    void RunFrame();
    // Frames until Quit; windowed, each frame is held to 1/fps. Returns the exit code.
    int Run();
    // Windowed pacing: while `resting` answers true (the frames show nothing new) frames are
    // held to 1/RESTING_FPS, when that is slower than the frame rate; `wait` sleeps until a
    // moment or until input arrives, whichever is first (the event pump's), so a press ends a
    // rest at once. Game time follows the real clock, so animations keep their pace.
    static constexpr int RESTING_FPS = 30;
    using FrameWait = std::function<void(std::chrono::steady_clock::time_point until)>;
    void SetFramePacing(std::function<bool()> resting, FrameWait wait = {});
    void Quit(int exitCode = 0) override;
    bool IsQuitting() const { return quitting_; }
    // Changes the exit code of a run that is already quitting (an output that failed late).
    void SetExitCode(int exitCode) { exitCode_ = exitCode; }
    int ExitCode() const { return exitCode_; }

    // Headless runs draw nothing unless asked: RequestDraw makes this frame draw.
    void RequestDraw() { drawRequested_ = true; }
    bool IsDrawDue() const { return !headless_ || drawRequested_ || !screenshots_.empty(); }

    // The drawing code provides the writer that saves the last drawn frame as a PNG.
    using ScreenshotWriter = std::function<bool(const std::filesystem::path&)>;
    void SetScreenshotWriter(ScreenshotWriter writer) { screenshotWriter_ = std::move(writer); }
    // Draws this frame and saves it; `done` learns whether it was written.
    void RequestScreenshot(std::filesystem::path file, std::function<void(bool)> done = {});

 private:
    struct Hook {
        int handle;
        FrameHook step;
        int order;
        // Shared so a hook that removes itself while running is not destroyed mid-call.
        std::shared_ptr<const std::function<void()>> work;
    };
    struct ScreenshotRequest {
        std::filesystem::path file;
        std::function<void(bool)> done;
    };

    void RunHooks(FrameHook step);

    bool headless_;
    Clock clock_;
    Random random_;
    Input input_;
    TimedTasks tasks_;
    TweenManager tweens_;
    SceneManager scenes_;  // last: its objects' destruction reaches the tasks and tweens
    int destroyListener_ = 0;
    std::vector<Hook> hooks_;
    // One reusable list per step of the handles due this frame, so running hooks allocates nothing.
    std::array<std::vector<int>, static_cast<std::size_t>(FrameHook::EndOfFrame) + 1> dueHooks_;
    int nextHook_ = 1;
    bool quitting_ = false;
    int exitCode_ = 0;
    bool drawRequested_ = false;
    ScreenshotWriter screenshotWriter_;
    std::vector<ScreenshotRequest> screenshots_;
    std::function<bool()> resting_;
    FrameWait frameWait_;
};

}  // namespace Beatclash::Platform
