/*
 * Makes the ad layer's callback one-shot. A shared record holds the caller's function, and
 * whichever comes first, the ad's answer or the timer, delivers it. Both callbacks own the record,
 * so it outlives the call to Show.
 */
#include "ui/home/RewardedVideo.h"

#include "base/Log.h"
#include "economy/ActionHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/TimedTasks.h"

namespace Beatclash::UI::HomeUI {

namespace {

struct Pending {
    std::function<void(bool)> answer;
    std::weak_ptr<const void> alive;
    bool answered = false;
    Platform::TaskHandle timeout{};

    void Deliver(bool watched) {
        if (answered) return;
        // Set before the function runs, so a call to Deliver from inside it returns at once.
        answered = true;
        if (timeout.IsValid() && Platform::Engine::HasCurrent()) Platform::Engine::Current().Tasks().Stop(timeout);
        auto run = std::move(answer);
        if (run && !alive.expired()) run(watched);
    }
};

}  // namespace

bool RewardedVideo::Show(const std::string& where, int level, std::function<void(bool)> answer,
                         std::weak_ptr<const void> alive) {
    auto pending = std::make_shared<Pending>();
    pending->answer = std::move(answer);
    pending->alive = std::move(alive);
    if (!ActionHelper::ShowRewardAds(where, level, [pending](bool watched) { pending->Deliver(watched); })) {
        Platform::LogInfo("No rewarded video can be shown for " + where);
        return false;
    }
    // The ad layer may have answered during the call above, and then a timer would have nothing to
    // wait for.
    if (pending->answered || !Platform::Engine::HasCurrent()) return true;
    pending->timeout = Platform::Engine::Current().Tasks().After(
        ANSWER_TIMEOUT_SECONDS,
        [pending, where] {
            if (pending->answered) return;
            Platform::LogWarning("The rewarded video for " + where + " gave no answer");
            // Cleared first so that Deliver does not try to stop the task that is running it.
            pending->timeout = {};
            pending->Deliver(false);
        },
        nullptr, Platform::TimeKind::Real);
    return true;
}

}  // namespace Beatclash::UI::HomeUI
