// A rewarded video asked for by a panel, with exactly one answer: watched to the reward or
// not. The ad layer may answer late or never (no video ready, no ad layer at all); a panel
// waiting on it would stay locked, so no answer within ANSWER_TIMEOUT_SECONDS of real time
// counts as "not watched", and an answer after that is ignored.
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
    static void Show(const std::string& where, int level, std::function<void(bool)> answer,
                     std::weak_ptr<const void> alive);
};

}  // namespace Beatclash::UI::HomeUI
