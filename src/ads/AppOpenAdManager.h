// The second ad network: its consent step, its app-open ads and the fall-back interstitial
// shown when the mediation network has none, each loaded from three tiers of ad units in turn
// (tier 1 first; a failure moves on to the next tier at once). The tier that last loaded is
// asked first next time. When every tier has failed, the next app-open attempt starts a new
// series, at most one series every RECOVERY_SECONDS.
#pragma once

#include "engine/core/Singleton.h"
#include "engine/core/TimedTasks.h"
#include "sdk/AdsSdk.h"
#include "sdk/AdsSettings.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace Beatclash::Platform {
class GameObject;
class Scene;
}  // namespace Beatclash::Platform

class AppOpenAdManager : public Beatclash::Platform::CloneableComponent<AppOpenAdManager> {
 public:
    static inline Beatclash::Platform::SingletonSlot<AppOpenAdManager> Instance;

    static constexpr double SHOWING_COOL_DOWN = 3.0;  // game seconds after a close
    static constexpr double RECOVERY_SECONDS = 30.0;  // real seconds between app-open series
    static constexpr double OVERLAY_SECONDS = 1.0;    // real seconds

    bool isShowingAd = false;
    std::shared_ptr<Beatclash::Platform::SecondAd> _appOpenAd;
    std::shared_ptr<Beatclash::Platform::SecondAd> _interstitialAd;
    std::optional<bool> _isInitialized;
    int tierIndex = 1;
    int tier_inter_index = 1;

    // Unit ids of the tiers and the test devices come from the settings; never logged.
    std::array<std::string, 3> ID_TIER{};
    std::array<std::string, 3> ID_INTER_TIER{};
    std::vector<std::string> testDevices;
    std::string networkName;

    // The manager's object "appOpenAdManager" as a root of `scene`, on `sdk` (which must
    // outlive it).
    static AppOpenAdManager& CreateIn(Beatclash::Platform::Scene& scene, Beatclash::Platform::AdsSecondSdk& sdk,
                                      const Beatclash::Platform::AdsSecondSettings& settings);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool IsAdAvailable() const { return _appOpenAd != nullptr; }
    void InitializeSecondNetwork();
    void ReInitializeSecondNetwork();
    void LoadAd();
    void ShowAdIfAvailable();
    void RequestAndLoadInterstitialAd();
    void ShowSecondNetworkInterstitial(const std::string& placement = "");

    // The unit of a tier (2 and 3 their own, any other value tier 1).
    const std::string& AppOpenUnit(int tier) const;
    const std::string& InterstitialUnit(int tier) const;

 private:
    void OnConsentInfo(std::optional<Beatclash::Platform::SecondAdError> error);
    void LoadAdsAfterInitialisation();
    void SubscribeAppOpen(Beatclash::Platform::SecondAd& ad);
    void SubscribeInterstitial(Beatclash::Platform::SecondAd& ad);
    void ClearShowingLater();
    void ReportRevenue(long long valueMicros, const std::string& currency, const char* adType) const;

    Beatclash::Platform::AdsSecondSdk* sdk_ = nullptr;
    bool appOpenLoading_ = false;       // an app-open load series is under way
    bool interstitialLoading_ = false;  // an interstitial load series is under way
    bool appOpenOnScreen_ = false;
    bool interstitialOnScreen_ = false;
    bool appOpenSeriesFailed_ = false;   // the last series ended with every tier failed
    double lastAppOpenSeries_ = -1.0e9;  // real time the last series started
    Beatclash::Platform::TaskHandle showingClear_{};
    // The overlay's wait before each kind's show: one task per kind, so asking for one never
    // cancels the other's show (an app-open cancelled so would keep isShowingAd for good).
    Beatclash::Platform::TaskHandle appOpenShowTask_{};
    Beatclash::Platform::TaskHandle interstitialShowTask_{};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
