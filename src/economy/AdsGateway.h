// Where the shared rules hand ad requests to the ad placement policy. The policy registers
// itself with SetPolicy(); until one is registered an interstitial check does nothing and a
// rewarded request reports that nothing was shown, as when no ad is ready.
#pragma once

#include "economy/SharedRuleEnums.h"

#include <functional>
#include <string>

class AdsPolicy {
 public:
    virtual ~AdsPolicy() = default;
    // The interstitial decision at a moment of the game. `callback` is carried along.
    virtual void CheckShowInterAds(const std::string& where, const std::string& nameSong, TypeInter typeInter,
                                   std::function<void(bool)> callback) = 0;
    // Shows a rewarded video; `callback` learns once whether it was watched to the reward.
    // Returns false when no video could be shown; `callback` is then never called.
    virtual bool ShowRewardAds(const std::string& where, int level, std::function<void(bool)> callback) = 0;
    // The start-up loading's app-open attempt, made once per launch.
    virtual void ShowAppOpenAdInLoading() {}
};

class AdsGateway {
 public:
    AdsGateway() = delete;

    // The policy must outlive its use; nullptr removes it again.
    static void SetPolicy(AdsPolicy* policy) { policy_ = policy; }
    static AdsPolicy* Policy() { return policy_; }

 private:
    static inline AdsPolicy* policy_ = nullptr;
};
