/*
 * Runs one per-frame task that shows a moving number and then calls the end function. The task
 * captures this object and references to the settings, so both must outlive the counting.
 */
#include "economy/CounterCounting.h"

#include "economy/SaturatingMath.h"
#include "engine/core/Engine.h"

#include <cstdint>
#include <utility>

using namespace Beatclash::Platform;

void CounterCounting::Start(GameObject& owner, Settings settings, std::function<int()> from,
                            std::function<void(int)> show, std::function<void()> end) {
    elapsed_ = 0.0;
    if (settings.time <= 0.0f) {
        task_ = {};
        end();
        return;
    }
    task_ = Engine::Current().Tasks().EachFrame(
        [this, settings, from = std::move(from), show = std::move(show), end = std::move(end)] {
            elapsed_ += Engine::Current().GetClock().DeltaTime();
            const float share = settings.curve.Evaluate(static_cast<float>(elapsed_ / settings.time));
            // The fraction is cut before the sign is applied: half of 5 counts as 2, giving 12 or
            // 8 from 10.
            const int shown = TruncateToInt32(static_cast<double>(share) * settings.amount);
            show(SaturateToInt32(static_cast<std::int64_t>(from()) + static_cast<std::int64_t>(settings.sign) * shown));
            if (elapsed_ < settings.time) return true;
            // Cleared before end runs, so that end may call Start again without its new handle
            // being lost.
            task_ = {};
            end();
            return false;
        },
        &owner, TaskPhase::EndOfFrame);
}

void CounterCounting::Stop() {
    Engine::Current().Tasks().Stop(task_);
    task_ = {};
}

bool CounterCounting::IsRunning() const { return Engine::Current().Tasks().IsRunning(task_); }
