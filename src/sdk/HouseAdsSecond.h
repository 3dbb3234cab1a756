// The house second network: a consent step of our own words (the "consent" setting decides
// whether it is needed, or fails) and app-open ads and interstitials in three tiers, each
// tier scripted by its own block of "ads.second". A loaded ad is an object the game holds and
// shows once. Every event goes to the ad log with its tier.
#pragma once

#include "base/Random.h"
#include "sdk/AdsLog.h"
#include "sdk/AdsSdk.h"
#include "sdk/AdsSettings.h"
#include "sdk/HouseAdScript.h"

#include <array>
#include <memory>

namespace Beatclash::Platform {

class Engine;
class HouseAdScreen;

class HouseAdsSecond : public AdsSecondSdk {
 public:
    static constexpr double ANSWER_SECONDS = 0.2;  // consent and initialisation answers

    HouseAdsSecond(Engine& engine, AdsSecondSettings settings, HouseAdScreen& screen, AdsLog* log);
    ~HouseAdsSecond() override;

    void SetPauseInBackground(bool) override {}  // the desktop keeps running when minimised
    void SetEventsOnMainLoop(bool) override {}   // house events always arrive on the main loop
    void RequestConsentUpdate(Done done) override;
    void LoadAndShowConsentFormIfRequired(Done dismissed) override;
    bool CanRequestAds() const override;
    void SetTestDevices(std::vector<std::string> deviceIds) override { testDevices_ = std::move(deviceIds); }
    void Initialize(std::function<void(bool withStatus)> done) override;

    void LoadAppOpen(const std::string& adUnitId, LoadDone done) override;
    void LoadInterstitial(const std::string& adUnitId, LoadDone done) override;

    // What the house network shares with the ads it has handed out; they may outlive it.
    struct Core;

 private:
    void LoadAd(AdFormat format, const std::string& adUnitId, LoadDone done);

    std::shared_ptr<Core> core_;
    std::vector<std::string> testDevices_;
    bool consentAnswered_ = false;
};

}  // namespace Beatclash::Platform
