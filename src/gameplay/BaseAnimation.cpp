/*
 * Plays a character's animations by name, at once or after a delay. Overloads that take an index
 * turn it into a name through Pick, and the delayed ones end in SetAnim, which writes the request
 * into a slot of pending_ and schedules a task that knows only the slot number. When that task
 * fires, PlayPending sets the animation and, if there is a callback, schedules it for the
 * animation's duration later. ClaimPending hands a slot out again once its task no longer waits.
 */
#include "gameplay/BaseAnimation.h"

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <utility>

namespace Beatclash::GamePlay {

// The result points into `names`, so it holds only while that vector is unchanged. With the four
// default names, index 4 or -1 is logged and gives null, which callers must check.
const std::string* BaseAnimation::Pick(const std::vector<std::string>& names, int index) {
    if (index < 0 || index >= static_cast<int>(names.size())) {
        Platform::LogWarning("No animation for direction " + std::to_string(index));
        return nullptr;
    }
    return &names[static_cast<std::size_t>(index)];
}

Platform::TaskHandle BaseAnimation::After(float delay, std::function<void()> work) {
    if (!Platform::Engine::HasCurrent()) {
        // With no engine there is no scheduler: the work runs inside this call, the delay is
        // ignored and the handle comes back empty.
        work();
        return {};
    }
    return Platform::Engine::Current().Tasks().After(delay, std::move(work), &GetGameObject());
}

std::size_t BaseAnimation::ClaimPending() {
    auto& slots = pending_.slots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const PendingAnim& slot = slots[i];
        // PlayPending is still passing this slot's name to SetAnimation, so a nested request must
        // not overwrite it.
        if (slot.playing) continue;
        // A task stopped before it ran (its object hidden, every task stopped) frees its slot too.
        const bool waiting = slot.task.IsValid() && Platform::Engine::HasCurrent() &&
                             Platform::Engine::Current().Tasks().IsRunning(slot.task);
        if (!waiting) return i;
    }
    slots.emplace_back();
    return slots.size() - 1;
}

void BaseAnimation::PlayPending(std::size_t slot) {
    PendingAnim& pending = pending_.slots[slot];
    // Busy while the animation is set: an event it raises may ask for another one.
    pending.playing = true;
    SetAnimation(pending.name, pending.isLoop);
    const float duration = pending.duration;
    // The duration and callback leave the slot before it is released, because the callback may run
    // at once and claim the same slot for a new request.
    Callback callback = std::exchange(pending.callback, nullptr);
    pending.playing = false;
    if (callback) After(duration, std::move(callback));
}

void BaseAnimation::SetIdle(bool isLoop) { SetAnimation(idle, isLoop); }

float BaseAnimation::SetAction(int indexAction) {
    const std::string* name = Pick(action, indexAction);
    if (!name) return 0.0f;
    SetAnimation(*name, false);
    return GetAnimationDuration(*name);
}

void BaseAnimation::SetAction(int indexAction, bool isLoop) {
    if (const std::string* name = Pick(action, indexAction)) SetAnimation(*name, isLoop);
}

void BaseAnimation::SetAction(int indexAction, bool isLoop, float delay) {
    SetAction(indexAction, action, isLoop, delay, nullptr);
}

void BaseAnimation::SetAction(int indexAction, bool isLoop, float delay, Callback callback) {
    SetAction(indexAction, action, isLoop, delay, std::move(callback));
}

void BaseAnimation::SetAction(int indexAction, const std::vector<std::string>& listAction, bool isLoop, float delay,
                              Callback callback) {
    const std::string* picked = Pick(listAction, indexAction);
    if (!picked) return;
    SetAnim(*picked, isLoop, delay, std::move(callback));
}

float BaseAnimation::SetAnim(std::string_view nameAnim, bool isLoop, float delay) {
    return SetAnim(nameAnim, isLoop, delay, nullptr);
}

float BaseAnimation::SetAnim(std::string_view nameAnim, bool isLoop, float delay, Callback callback) {
    const float duration = GetAnimationDuration(nameAnim);
    const std::size_t slot = ClaimPending();
    PendingAnim& pending = pending_.slots[slot];
    pending.name.assign(nameAnim);  // keeps the slot's storage
    pending.isLoop = isLoop;
    pending.duration = duration;
    pending.callback = std::move(callback);
    // Clears the handle left from the slot's earlier use; the new one is stored once After
    // returns.
    pending.task = {};
    const Platform::TaskHandle task = After(delay, [this, slot] { PlayPending(slot); });
    pending_.slots[slot].task = task;
    return duration;
}

std::string BaseAnimation::GetStringAction(int indexAction) const {
    const std::string* name = Pick(action, indexAction);
    return name ? *name : std::string();
}

}  // namespace Beatclash::GamePlay
