// The game's facade to advertising and to its store page: interstitials now, rewarded videos,
// the banner, and the app-open attempts (once at the end of the start-up loading, then on
// every return from minimised). One instance for the run; it is the policy the shared rules'
// ad entry points reach.
#pragma once

#include "economy/AdsGateway.h"
#include "engine/core/Singleton.h"
#include "engine/core/TimedTasks.h"

#include <functional>
#include <string>

class CC_Interface : public Beatclash::Platform::CloneableComponent<CC_Interface>, public AdsPolicy {
 public:
    static inline Beatclash::Platform::SingletonSlot<CC_Interface> current;

    static constexpr double APP_OPEN_WAIT = 0.1;        // seconds before asking the networks
    static constexpr double RATE_REVIEW_SECONDS = 2.0;  // game seconds a review blocks app-open ads
    // The store's app-details page; the app's package identifier is appended.
    static constexpr const char* STORE_URL_SETTING = "storeAppUrl";
    static constexpr const char* STORE_URL_DEFAULT = "https://store.invalid/app/details?id=";

    bool isJustLaunch = true;
    bool isRateProgress = false;

    static CC_Interface& CreateIn(Beatclash::Platform::Scene& scene);

    void Awake() override;
    void OnDestroy() override;
    // Back from minimised: the "returns to the foreground" trigger (focus changes are not).
    void OnApplicationPause(bool paused) override;

    // AdsPolicy: the shared rules' two entry points.
    void CheckShowInterAds(const std::string& where, const std::string& nameSong, TypeInter typeInter,
                           std::function<void(bool)> callback) override;
    bool ShowRewardAds(const std::string& where, int level, std::function<void(bool)> callback) override;

    // Shows an interstitial now and reports the attempt, whether or not a network had one.
    void ShowInterAds(const std::string& where, const std::string& nameSong, std::function<void(bool)> callback = {});
    void ShowAppOpenAd();
    // The start-up loading's trigger: the app-open attempt of this launch, once.
    void ShowAppOpenAdInLoading() override;

    void LoadBanner();
    void ShowBanner(const std::string& where, int level);
    void DestroyBanner();

    // The top rating: a review is in progress for a while and the store page opens.
    void RateInApp();

 private:
    Beatclash::Platform::TaskHandle rateTask_{};
    Beatclash::Platform::TaskHandle appOpenTask_{};
};
