#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "base/Log.h"

namespace Beatclash::Platform {

namespace {
// Live engines in the order they were made; the newest is the current one.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}
}  // namespace

Engine::Engine(const EngineConfig& config)
    : headless_(config.headless),
      clock_(config.headless ? ClockMode::Simulated : ClockMode::System, config.fps),
      random_(config.seed),
      tasks_(clock_) {
    if (config.now && headless_) clock_.SetLocalStart(*config.now);
    destroyListener_ = scenes_.AddDestroyListener([this](GameObject& object) {
        tasks_.StopOwnedBy(object);
        tweens_.KillOwnedBy(object);
    });
    LiveEngines().push_back(this);
}

Engine::~Engine() {
    scenes_.UnloadAll();
    scenes_.RemoveDestroyListener(destroyListener_);
    std::erase(LiveEngines(), this);
}

Engine& Engine::Current() { return *LiveEngines().back(); }
bool Engine::HasCurrent() { return !LiveEngines().empty(); }

int Engine::AddHook(FrameHook step, std::function<void()> work, int order) {
    const int handle = nextHook_++;
    Hook hook{handle, step, order, std::make_shared<const std::function<void()>>(std::move(work))};
    // Kept sorted by step, then order, then registration.
    auto at = std::upper_bound(hooks_.begin(), hooks_.end(), hook, [](const Hook& a, const Hook& b) {
        return a.step != b.step ? a.step < b.step : a.order < b.order;
    });
    hooks_.insert(at, std::move(hook));
    return handle;
}

void Engine::RemoveHook(int handle) {
    std::erase_if(hooks_, [handle](const Hook& h) { return h.handle == handle; });
}

void Engine::RunHooks(FrameHook step) {
    // Handles, not positions: a hook may add or remove hooks.
    std::vector<int>& due = dueHooks_[static_cast<std::size_t>(step)];
    due.clear();
    for (const Hook& h : hooks_) {
        if (h.step == step) due.push_back(h.handle);
    }
    for (int handle : due) {
        auto it = std::find_if(hooks_.begin(), hooks_.end(), [handle](const Hook& h) { return h.handle == handle; });
        if (it == hooks_.end()) continue;
        std::shared_ptr<const std::function<void()>> work = it->work;
        (*work)();
    }
}

void Engine::RequestScreenshot(std::filesystem::path file, std::function<void(bool)> done) {
    screenshots_.push_back({std::move(file), std::move(done)});
}

void Engine::RunFrame() {
    // 0. Clock.
    clock_.Tick();
    RunHooks(FrameHook::AfterClock);

    // 1. Input.
    input_.BeginFrame();
    RunHooks(FrameHook::InputEvents);
    input_.ApplyPushed();
    if (input_.QuitRequested()) Quit(0);
    if (input_.FocusChanged()) scenes_.BroadcastFocus(input_.HasFocus());
    if (input_.SuspendChanged()) scenes_.BroadcastPause(input_.IsSuspended());
    RunHooks(FrameHook::PointerRouting);

    // 2. Trigger areas, from the positions the last frame left.
    RunHooks(FrameHook::TriggerAreas);

    // 3. Per-frame updates of the live objects.
    scenes_.RunUpdates();
    RunHooks(FrameHook::AfterUpdate);

    // 4. Timed tasks, then tweens.
    tasks_.Run(TaskPhase::Update);
    tweens_.Update(clock_.DeltaTime(), clock_.UnscaledDeltaTime());

    // 5. Drawing.
    if (IsDrawDue()) RunHooks(FrameHook::Draw);
    drawRequested_ = false;
    if (!screenshots_.empty()) {
        std::vector<ScreenshotRequest> requests = std::move(screenshots_);
        screenshots_.clear();
        for (ScreenshotRequest& r : requests) {
            bool ok = false;
            if (screenshotWriter_) {
                ok = screenshotWriter_(r.file);
            } else {
                LogError("Screenshot: this build draws nothing, so '" + r.file.string() + "' was not written");
            }
            if (r.done) r.done(ok);
        }
    }

    // 6. End of frame.
    tasks_.Run(TaskPhase::EndOfFrame);
    scenes_.EndOfFrame(!quitting_);
    RunHooks(FrameHook::EndOfFrame);
}

int Engine::Run() {
    using namespace std::chrono;
    const auto period = duration_cast<steady_clock::duration>(duration<double>(1.0 / clock_.Fps()));
    // Windowed, a scene asked for before the first frame is made now, so the window's first
    // picture already shows it instead of an empty frame. Headless runs keep their frame count.
    if (!headless_) scenes_.EndOfFrame();
    const auto restingPeriod =
        std::max(period, duration_cast<steady_clock::duration>(duration<double>(1.0 / RESTING_FPS)));
    auto next = steady_clock::now();
    while (!quitting_) {
        const auto started = next;
        RunFrame();
        if (headless_) continue;
        const bool resting = resting_ && resting_();
        next += period;
        auto now = steady_clock::now();
        if (next > now) {
            std::this_thread::sleep_until(next);
        } else if (now - next > period * 4) {
            next = now;  // far behind (a stall): do not race to catch up
        }
        if (resting && restingPeriod > period) {
            // The rest of the longer wait ends early when input arrives; the frame rate never
            // goes above the usual one.
            const auto restEnd = started + restingPeriod;
            if (frameWait_) {
                frameWait_(restEnd);
            } else {
                std::this_thread::sleep_until(restEnd);
            }
            now = steady_clock::now();
            next = std::max(next, std::min(now, restEnd));
        }
    }
    return exitCode_;
}

void Engine::SetFramePacing(std::function<bool()> resting, FrameWait wait) {
    resting_ = std::move(resting);
    frameWait_ = std::move(wait);
}

void Engine::Quit(int exitCode) {
    if (quitting_) return;
    quitting_ = true;
    exitCode_ = exitCode;
}

}  // namespace Beatclash::Platform
