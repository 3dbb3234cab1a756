// Timed tasks: run an action after N seconds of game time (stopped while the time scale is 0)
// or of real time, run an action every N seconds, or run a routine every frame (in the update
// step or at the end of the frame, after drawing) until it says it is done.
//
// A task may have an owner object. It ends when the owner is destroyed, and also when the
// owner is found inactive in its hierarchy at the task's turn: a hidden panel's routines stop,
// as they would if the panel had been switched off by hand.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Beatclash::Platform {

class Clock;
class GameObject;

enum class TimeKind { Game, Real };
enum class TaskPhase { Update, EndOfFrame };

struct TaskHandle {
    std::uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const TaskHandle&) const = default;
};

class TimedTasks {
 public:
    explicit TimedTasks(const Clock& clock) : clock_(&clock) {}

    // Runs `action` once, in the first frame at least `seconds` after now.
    TaskHandle After(double seconds, std::function<void()> action, GameObject* owner = nullptr,
                     TimeKind kind = TimeKind::Game);
    // Runs `action` every `seconds` (first after one interval) until stopped.
    TaskHandle Every(double seconds, std::function<void()> action, GameObject* owner = nullptr,
                     TimeKind kind = TimeKind::Game);
    // Runs `step` every frame from the next one; it returns true to go on, false when done.
    TaskHandle EachFrame(std::function<bool()> step, GameObject* owner = nullptr, TaskPhase phase = TaskPhase::Update);

    // False when the task had already ended.
    bool Stop(TaskHandle handle);
    void StopOwnedBy(const GameObject& owner);
    void StopAll();
    bool IsRunning(TaskHandle handle) const;
    std::size_t RunningCount() const;

    // Engine steps: the update step runs timers and update-phase routines, the end of the frame
    // runs end-of-frame routines.
    void Run(TaskPhase phase);

 private:
    enum class Kind { Once, Repeat, Routine };
    struct Task {
        std::uint64_t id = 0;
        Kind kind = Kind::Once;
        TimeKind time = TimeKind::Game;
        TaskPhase phase = TaskPhase::Update;
        double due = 0.0;
        double interval = 0.0;
        std::uint64_t createdFrame = 0;
        GameObject* owner = nullptr;
        std::function<void()> action;
        std::function<bool()> step;
        bool alive = true;
    };

    TaskHandle Add(Task task);
    double Now(TimeKind kind) const;
    void Compact();

    const Clock* clock_;
    std::vector<Task> tasks_;
    std::uint64_t nextId_ = 1;
    bool running_ = false;
    bool needsCompact_ = false;
};

}  // namespace Beatclash::Platform
