/*
 * Turns the stored ad settings and the elapsed game time into a yes or no at an interstitial
 * placement. GetConfig picks the mode, Update raises isShowing when the period is over, and
 * CheckShowInterAds spends that flag at the next placement or, without a period, counts gameplay
 * placements itself. A yes goes to CC_Interface::current; when that is empty nothing is shown, yet
 * the flag or the count is still used up.
 */
#include "ads/AdsConfig.h"

#include "ads/AdsRemoteSettings.h"
#include "ads/CC_Interface.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "persistence/VariableSystem.h"

#include <algorithm>

using namespace Beatclash::Platform;

AdsConfig& AdsConfig::Instance() {
    if (instance) return *instance.Get();
    GameObject& object = Engine::Current().Scenes().PersistentScene().CreateObject("adsConfig");
    auto& config = object.AddComponent<AdsConfig>();
    instance.Claim(&config);  // found by the next access even before it wakes
    return config;
}

void AdsConfig::Awake() {
    // A component that loses the claim returns before subscribing, so it has no handle to give
    // back in OnDestroy.
    if (!instance.ClaimPersistent(this)) return;
    subscription_ = AdsRemoteSettings::SubscribeConfigLoaded([this] { GetConfig(); });
}

void AdsConfig::Start() {
    isShowing = false;
    GetConfig();
}

void AdsConfig::OnDestroy() {
    if (instance.Get() != this) return;
    AdsRemoteSettings::Unsubscribe(subscription_);
    instance.Release(this);
}

void AdsConfig::GetConfig() {
    const AdsPolicySettings settings = AdsRemoteSettings::Stored();
    timeAutoShowAds = settings.timeAutoShowAds;
    indexShowAds = settings.indexShowAds;
    timer = 0.0f;
    isAutoShowAds = timeAutoShowAds > 0;
}

void AdsConfig::Update() {
    // Scaled game time: a paused game, or one under a full-screen ad, does not count.
    if (!isAutoShowAds || isShowing) return;
    timer += static_cast<float>(Engine::Current().GetClock().DeltaTime());
    if (timer >= static_cast<float>(timeAutoShowAds)) {
        isShowing = true;
        // Update stays idle while isShowing is set, so the next period runs from the placement
        // that clears the flag, not from this moment.
        timer = 0.0f;
    }
}

void AdsConfig::CheckShowInterAds(const std::string& where, const std::string& nameSong, TypeInter typeInter,
                                  std::function<void(bool)> /*callback*/) {
    LogInfo("show interads");
    if (VariableSystem::IsRemoveAdsHack()) return;
    if (!isAutoShowAds) {
        LogInfo("Show intern ads");
        if (typeInter == TypeInter::UI) return;
        const int count = VariableSystem::CountMatchShowAds() + 1;
        LogInfo("=================> Match played Number: " + std::to_string(count));
        // With indexShowAds = 3 the saved count goes 1, 2, 3; the third passes the test below and
        // is set back to 0.
        VariableSystem::CountMatchShowAds(count);
        // A setting of 0 or less shows at every placement, as 1 does.
        if (count < std::max(1, indexShowAds)) return;
        VariableSystem::CountMatchShowAds(0);
        LogInfo("=========SHOW ADS NORMAL============");
        if (CC_Interface::current) CC_Interface::current->ShowInterAds(where, nameSong);
        return;
    }
    if (isShowing) {
        if (CC_Interface::current) CC_Interface::current->ShowInterAds(where, nameSong);
        isShowing = false;
    }
}
