// A rewarded video asked for by a panel, with at most one answer: watched to the reward or
// not. When no video could be shown (none ready, no ad layer at all) Show says so and never
// answers; the panel lets go of its guard itself. A video that is shown but whose answer
// never comes would keep the panel locked, so no answer within ANSWER_TIMEOUT_SECONDS of real
// time counts as "not watched", and an answer after that is ignored.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Beatclash::UI::HomeUI {

class RewardedVideo {
 public:
    static constexpr double ANSWER_TIMEOUT_SECONDS = 60.0;

    RewardedVideo() = delete;

    // `answer` runs once, unless `alive` has expired by then (its panel is gone; see AliveFlag).
    // False when no video was shown: `answer` will not run.
    [[nodiscard]] static bool Show(const std::string& where, int level, std::function<void(bool)> answer,
                                   std::weak_ptr<const void> alive);
};

}  // namespace Beatclash::UI::HomeUI
