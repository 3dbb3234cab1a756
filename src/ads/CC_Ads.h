// The game's only contact with the ad mediation SDK. It initialises the SDK, keeps one
// interstitial and one rewarded ad loaded (retrying a failed load after 2, 4, 8, 16, 32, then
// 64 seconds of game time), shows them behind the one-second loading overlay with the game
// paused under interstitials, keeps the banner, serves the medium rectangle and the mediation
// app-open ad, and reports every paid impression. Its two flags, isShowingNormalAd and
// isShowingAOA, keep app-open ads from stacking on other ads.
#pragma once

#include "ads/FullScreenAdState.h"
#include "engine/core/Singleton.h"
#include "engine/core/TimedTasks.h"
#include "sdk/AdsSdk.h"
#include "sdk/AdsSettings.h"

#include <functional>
#include <optional>
#include <string>

namespace Beatclash::Platform {
class GameObject;
class Scene;
}  // namespace Beatclash::Platform

class CC_Ads final : public Beatclash::Platform::CloneableComponent<CC_Ads>, public FullScreenAdState {
 public:
    static inline Beatclash::Platform::SingletonSlot<CC_Ads> Current;

    static constexpr int MAX_RETRY_EXPONENT = 6;        // the longest wait is 2^6 = 64 s
    static constexpr double NORMAL_AD_COOL_DOWN = 2.0;  // game seconds after a close
    static constexpr double APP_OPEN_COOL_DOWN = 8.0;   // game seconds after an app-open close
    static constexpr double OVERLAY_SECONDS = 1.0;      // real seconds of the loading overlay

    // Unit ids and key come from the settings; they are never logged.
    std::string interAdUnitId;
    std::string RewardAdUnitId;
    std::string bannerAdUnitId;
    std::string AppOpenAdUnitId;
    std::string mrecAdUnitId;

    int retryAttemptInter = 0;
    int retryAttemptReward = 0;
    bool isDebuggerRequested = false;
    bool isWatchedVideo = false;
    std::function<void(bool)> RewardedCompleteCallback;
    bool isShowingNormalAd = false;
    bool mrecIsLoaded = false;
    bool isShowingAOA = false;

    // The adapter's object "ccAds" as a root of `scene`, on `sdk` (which must outlive it).
    static CC_Ads& CreateIn(Beatclash::Platform::Scene& scene, Beatclash::Platform::AdsMediationSdk& sdk,
                            const Beatclash::Platform::AdsMediationSettings& settings);
    // 2^min(6, attempt) seconds: the wait before reloading after `attempt` failures in a row.
    static double RetryDelay(int attempt);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Interstitial.
    void InitializeInterstitialAds();
    void LoadInterstitial();
    // `placement` labels the showing in the ad log.
    void ShowInterstitial(const std::string& placement = "");

    // Rewarded. `callback` is answered exactly once when the ad closes or fails to display,
    // never when no ad was ready.
    void InitializeRewardedAds();
    void LoadRewardedAd();
    // False when no rewarded ad was ready: nothing is shown and `callback` is never called.
    bool ShowRewardedAd(std::function<void(bool)> callback, const std::string& placement = "");

    // Banner.
    void InitializeBannerAds();
    void ShowBanner();
    void HideBanner();

    // Medium rectangle.
    void InitializeMRecAds();
    void LoadMRec();
    void ShowMRec();
    void StopMRecAutoRefresh();
    void DestroyMREC();

    // App-open (the mediation side of the decision; the second network is AppOpenAdManager).
    void InitAOA();
    void ShowAdIfReady();

    void OnAdRevenuePaidEvent(const std::string& adUnitId, const Beatclash::Platform::AdInfo& impressionData);

    // Full-screen ads pause the game: the time scale they found is the one they give back.
    void PauseGameForAd() override;
    void ResumeGameAfterAd() override;

    // Clears isShowingNormalAd after the cool-down, unless another ad starts first.
    void ClearNormalAdLater() override;
    // Sets isShowingNormalAd for an ad starting now (a pending clear no longer applies).
    void MarkNormalAdShowing() override;
    void ClearNormalAd() override { isShowingNormalAd = false; }
    bool IsShowingNormalAd() const override { return isShowingNormalAd; }
    bool IsShowingMediationAppOpen() const override { return isShowingAOA; }

    Beatclash::Platform::AdsMediationSdk* Sdk() const { return sdk_; }

 private:
    void OnSdkInitialized();
    void ClearAppOpenLater();
    void AnswerRewarded(bool watched);

    Beatclash::Platform::AdsMediationSdk* sdk_ = nullptr;
    Beatclash::Platform::AdsMediationSettings settings_;
    std::optional<float> timeScaleBeforeAd_;
    Beatclash::Platform::TaskHandle interRetry_{};
    Beatclash::Platform::TaskHandle rewardRetry_{};
    Beatclash::Platform::TaskHandle normalAdClear_{};
    Beatclash::Platform::TaskHandle appOpenClear_{};
    Beatclash::Platform::TaskHandle interShow_{};
    Beatclash::Platform::TaskHandle appOpenShow_{};
};
