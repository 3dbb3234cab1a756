// What the second network's manager asks of the ads front around its full-screen ads, without
// knowing the front: whether one of the front's ads is on screen, the flag that keeps ads from
// stacking, and the pause a full-screen ad puts on the game. CC_Ads implements it and holds the
// slot while it is the live front; the manager reads the slot, so neither includes the other.
#pragma once

#include "engine/core/Singleton.h"

class FullScreenAdState {
 public:
    static inline Beatclash::Platform::SingletonSlot<FullScreenAdState> Current;

    // The front's interstitial or rewarded video is up, or its cool-down after one runs.
    virtual bool IsShowingNormalAd() const = 0;
    // The mediation network's own app-open ad is up.
    virtual bool IsShowingMediationAppOpen() const = 0;
    // An ad starts now (a pending clear no longer applies); the flag drops at once, or after the
    // cool-down.
    virtual void MarkNormalAdShowing() = 0;
    virtual void ClearNormalAd() = 0;
    virtual void ClearNormalAdLater() = 0;
    // Full-screen ads pause the game: the time scale they found is the one they give back.
    virtual void PauseGameForAd() = 0;
    virtual void ResumeGameAfterAd() = 0;

 protected:
    ~FullScreenAdState() = default;
};
