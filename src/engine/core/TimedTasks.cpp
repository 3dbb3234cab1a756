/*
 * Keeps timers and per-frame routines in one vector, which Run walks once per phase. Stopping a
 * task only marks it dead; Compact erases the dead ones, at once when nothing is running and
 * otherwise when the outermost Run ends, so indexes hold while actions add and stop tasks. Owners
 * are held as raw pointers, so StopOwnedBy has to be called before an owner is destroyed.
 */
#include "engine/core/TimedTasks.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"

namespace Beatclash::Platform {

namespace {
// Sums of frame deltas carry rounding; a due time this close counts as reached.
constexpr double DUE_SLACK = 1e-9;
}  // namespace

double TimedTasks::Now(TimeKind kind) const { return kind == TimeKind::Game ? clock_->Time() : clock_->RealTime(); }

TaskHandle TimedTasks::Add(Task task) {
    // Ids count up from 1, so 0 stays the invalid handle and an old handle can't match a later
    // task.
    task.id = nextId_++;
    task.createdFrame = clock_->FrameCount();
    const TaskHandle handle{task.id};
    tasks_.push_back(std::move(task));
    return handle;
}

TaskHandle TimedTasks::After(double seconds, std::function<void()> action, GameObject* owner, TimeKind kind) {
    Task t;
    t.kind = Kind::Once;
    t.time = kind;
    t.due = Now(kind) + std::max(0.0, seconds);
    t.owner = owner;
    t.action = std::move(action);
    return Add(std::move(t));
}

TaskHandle TimedTasks::Every(double seconds, std::function<void()> action, GameObject* owner, TimeKind kind) {
    Task t;
    t.kind = Kind::Repeat;
    t.time = kind;
    // A zero interval would fire without end in one frame; once a frame is the fastest.
    t.interval = std::max(0.0, seconds);
    t.due = Now(kind) + t.interval;
    t.owner = owner;
    t.action = std::move(action);
    return Add(std::move(t));
}

TaskHandle TimedTasks::EachFrame(std::function<bool()> step, GameObject* owner, TaskPhase phase) {
    Task t;
    t.kind = Kind::Routine;
    t.phase = phase;
    t.owner = owner;
    t.step = std::move(step);
    return Add(std::move(t));
}

bool TimedTasks::Stop(TaskHandle handle) {
    for (Task& t : tasks_) {
        if (t.id == handle.id && t.alive) {
            t.alive = false;
            needsCompact_ = true;
            if (!running_) Compact();
            return true;
        }
    }
    return false;
}

void TimedTasks::StopOwnedBy(const GameObject& owner) {
    if (tasks_.empty()) return;
    for (Task& t : tasks_) {
        if (t.owner == &owner) {
            t.alive = false;
            t.owner = nullptr;  // never read again: the object is going away
            needsCompact_ = true;
        }
    }
    if (!running_) Compact();
}

void TimedTasks::StopAll() {
    for (Task& t : tasks_) t.alive = false;
    needsCompact_ = true;
    if (!running_) Compact();
}

bool TimedTasks::IsRunning(TaskHandle handle) const {
    return std::any_of(tasks_.begin(), tasks_.end(), [&](const Task& t) { return t.id == handle.id && t.alive; });
}

std::size_t TimedTasks::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return t.alive; }));
}

void TimedTasks::Compact() {
    if (!needsCompact_) return;
    std::erase_if(tasks_, [](const Task& t) { return !t.alive; });
    needsCompact_ = false;
}

void TimedTasks::Run(TaskPhase phase) {
    const bool outer = !running_;
    running_ = true;
    // Tasks added while running wait for the next pass; indexes stay valid as the vector
    // only grows here.
    const std::size_t count = tasks_.size();
    const std::uint64_t frame = clock_->FrameCount();
    for (std::size_t i = 0; i < count; ++i) {
        if (!tasks_[i].alive) continue;
        // This comes before the phase and due checks, so a timer still waiting ends too, in
        // whichever pass first finds its owner inactive.
        if (tasks_[i].owner && !tasks_[i].owner->ActiveInHierarchy()) {
            tasks_[i].alive = false;
            needsCompact_ = true;
            continue;
        }
        if (tasks_[i].kind == Kind::Routine) {
            // Without the frame check, an end-of-frame routine added in the update step would run
            // in the same frame.
            if (tasks_[i].phase != phase || tasks_[i].createdFrame == frame) continue;
            // Move the routine out while it runs: it may add tasks and so move the vector.
            std::function<bool()> step = std::move(tasks_[i].step);
            const bool goOn = step();
            // The step may have stopped its own task, and returning true doesn't bring it back.
            if (tasks_[i].alive && goOn) {
                tasks_[i].step = std::move(step);
            } else {
                tasks_[i].alive = false;
                needsCompact_ = true;
            }
            continue;
        }
        if (phase != TaskPhase::Update) continue;
        // Ten steps of 0.1 add up to 0.9999999999999999, which the slack lets reach a due time of
        // 1.0.
        if (Now(tasks_[i].time) + DUE_SLACK < tasks_[i].due) continue;
        if (tasks_[i].kind == Kind::Once) {
            // Marked before the action runs, so Stop on its own handle returns false from inside
            // it.
            tasks_[i].alive = false;
            needsCompact_ = true;
            std::function<void()> action = std::move(tasks_[i].action);
            action();
        } else {
            const double interval = tasks_[i].interval;
            // Counting from the due time avoids drift: an interval of 1 due at 1 but run at 1.3 is
            // next due at 2. A zero interval is set just past the slack, so it waits until its
            // clock has moved.
            tasks_[i].due = interval > 0.0 ? tasks_[i].due + interval : Now(tasks_[i].time) + DUE_SLACK * 2;
            // A copy, because the action may add tasks and so move the vector, and the next firing
            // needs it again.
            std::function<void()> action = tasks_[i].action;
            action();
        }
    }
    if (outer) {
        running_ = false;
        Compact();
    }
}

}  // namespace Beatclash::Platform
