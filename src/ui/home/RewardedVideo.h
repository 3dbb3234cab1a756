// A rewarded video asked for by a panel, with exactly one answer: watched to the reward or
// not. The ad layer may answer late or never (no video ready, no ad layer at all); a panel
// waiting on it would stay locked, so no answer within ANSWER_TIMEOUT_SECONDS of real time
// counts as "not watched", and an answer after that is ignored.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Beatclash::UI::HomeUI {

// Lives and dies with the component holding it; answers check it before they run. A copy of
// the component gets a token of its own.
class LifeToken {
 public:
    LifeToken() = default;
    LifeToken(const LifeToken&) {}
    LifeToken& operator=(const LifeToken&) { return *this; }
    std::weak_ptr<void> Watch() const { return token_; }

 private:
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

class RewardedVideo {
 public:
    static constexpr double ANSWER_TIMEOUT_SECONDS = 60.0;

    RewardedVideo() = delete;

    // `answer` runs once, unless `alive` has expired by then (its panel is gone).
    static void Show(const std::string& where, int level, std::function<void(bool)> answer,
                     std::weak_ptr<void> alive);
};

}  // namespace Beatclash::UI::HomeUI
