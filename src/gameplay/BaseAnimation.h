// A battle character's animations: its idle and the four sing animations (left, down, up,
// right), played through the no-restart rule, at once or after a delay, with an optional
// callback once the animation has played for its duration.
#pragma once

#include "engine/core/TimedTasks.h"
#include "gameplay/SetupAnimation.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Beatclash::GamePlay {

class BaseAnimation : public Platform::CloneableComponent<BaseAnimation, SetupAnimation> {
 public:
    std::string idle = "idle";
    std::vector<std::string> action = {"left", "down", "up", "right"};

    using Callback = std::function<void()>;

    void SetIdle(bool isLoop);
    // Plays action[indexAction] once, at once; returns its duration in seconds.
    float SetAction(int indexAction);
    void SetAction(int indexAction, bool isLoop);
    // After `delay` seconds of game time.
    void SetAction(int indexAction, bool isLoop, float delay);
    // After `delay`, then `callback` (when given) once the animation has played its duration.
    void SetAction(int indexAction, bool isLoop, float delay, Callback callback);
    // The same with the animation names taken from `listAction`.
    virtual void SetAction(int indexAction, const std::vector<std::string>& listAction, bool isLoop, float delay,
                           Callback callback);
    // After `delay`, plays `nameAnim`; returns its duration.
    float SetAnim(std::string_view nameAnim, bool isLoop, float delay);
    float SetAnim(std::string_view nameAnim, bool isLoop, float delay, Callback callback);

    const std::string& GetStringIdle() const { return idle; }
    // The sing animation's name, or empty for an index outside 0-3.
    std::string GetStringAction(int indexAction) const;

 protected:
    // Runs `work` after `delay` seconds of game time, ending with this object.
    Platform::TaskHandle After(float delay, std::function<void()> work);
    // Name `index` of `names`, or nothing (logged) outside the list.
    static const std::string* Pick(const std::vector<std::string>& names, int index);

 private:
    // An animation waiting for its delay. Slots are reused once their task has run or ended,
    // so a sing animation on each hit schedules a task whose action holds only this object and
    // a slot number, and the battle's frame allocates nothing for it.
    struct PendingAnim {
        std::string name;
        bool isLoop = false;
        float duration = 0.0f;
        Callback callback;
        Platform::TaskHandle task;
        bool playing = false;  // its task has fired and is setting the animation now
    };
    // A copy starts with none waiting: the tasks belong to the original.
    struct PendingAnims {
        std::deque<PendingAnim> slots;  // a deque, so a slot stays put while others are added
        PendingAnims() = default;
        PendingAnims(const PendingAnims&) {}
        PendingAnims& operator=(const PendingAnims&) { return *this; }
    };

    std::size_t ClaimPending();
    void PlayPending(std::size_t slot);

    PendingAnims pending_;
};

}  // namespace Beatclash::GamePlay
