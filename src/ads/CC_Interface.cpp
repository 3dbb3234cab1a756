/*
 * Passes ad requests to CC_Ads, or to AdsConfig for interstitials that the rules must approve
 * first; without a live CC_Ads the direct requests show nothing. Awake claims the slot and
 * installs this object as the AdsGateway policy, and OnDestroy undoes both. Two flags gate
 * app-open attempts: isJustLaunch holds back returns from minimised until the loading has made its
 * own attempt, and isRateProgress blocks attempts for a while after RateInApp.
 */
#include "ads/CC_Interface.h"

#include "ads/AdsConfig.h"
#include "ads/CC_Ads.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "persistence/VariableSystem.h"
#include "platform/Device.h"
#include "platform/Settings.h"
#include "sdk/AnalyticsEvents.h"

using namespace Beatclash::Platform;

CC_Interface& CC_Interface::CreateIn(Scene& scene) {
    return scene.CreateObject("ccInterface").AddComponent<CC_Interface>();
}

void CC_Interface::Awake() {
    // An instance that fails the claim stops here, so the gateway keeps its present policy.
    if (!current.ClaimPersistent(this)) return;
    AdsGateway::SetPolicy(this);
}

void CC_Interface::OnDestroy() {
    if (current.Get() != this) return;
    // Cleared only while it still points here, so a policy installed later by another object
    // survives.
    if (AdsGateway::Policy() == this) AdsGateway::SetPolicy(nullptr);
    current.Release(this);
}

void CC_Interface::CheckShowInterAds(const std::string& where, const std::string& nameSong, TypeInter typeInter,
                                     std::function<void(bool)> callback) {
    AdsConfig::Instance().CheckShowInterAds(where, nameSong, typeInter, std::move(callback));
}

bool CC_Interface::ShowRewardAds(const std::string& where, int /*level*/, std::function<void(bool)> callback) {
    // Without a CC_Ads the result is false and the callback goes unanswered, the same as when no
    // ad was ready.
    return CC_Ads::Current && CC_Ads::Current->ShowRewardedAd(std::move(callback), where);
}

void CC_Interface::ShowInterAds(const std::string& where, const std::string& nameSong, std::function<void(bool)>) {
    if (CC_Ads::Current) CC_Ads::Current->ShowInterstitial(where);
    AnalyticsEvents::LogInterShow(nameSong, where);
}

void CC_Interface::ShowAppOpenAdInLoading() {
    if (!isJustLaunch) {
        LogInfo("Show APP open ADS In Loading but can't show because isJustLaunch = false");
        return;
    }
    // Lowered before the attempt, so the launch's one try is spent even if ShowAppOpenAd turns it
    // down.
    isJustLaunch = false;
    ShowAppOpenAd();
}

void CC_Interface::OnApplicationPause(bool paused) {
    // A return before the start-up loading has finished is not an app-open moment.
    if (!paused && !isJustLaunch) ShowAppOpenAd();
}

void CC_Interface::ShowAppOpenAd() {
    LogInfo("Show AOA");
    if (VariableSystem::IsRemoveAdsHack() || isRateProgress) {
        LogInfo("remove or hack");
        return;
    }
    Engine& engine = Engine::Current();
    // A paused game (its pause panel open) keeps game time still: the wait runs on real time.
    const bool paused = engine.GetClock().TimeScale() <= 0.0f;
    // Restarting the wait merges close triggers: calls at 0.00 and 0.06 s ask once, at 0.16 s.
    engine.Tasks().Stop(appOpenTask_);
    appOpenTask_ = engine.Tasks().After(
        APP_OPEN_WAIT,
        [paused] {
            LogInfo(paused ? "stop watch in real time" : "stop watch in timer");
            if (CC_Ads::Current) CC_Ads::Current->ShowAdIfReady();
        },
        &GetGameObject(), paused ? TimeKind::Real : TimeKind::Game);
}

void CC_Interface::LoadBanner() {
    if (CC_Ads::Current) CC_Ads::Current->InitializeBannerAds();
}

void CC_Interface::ShowBanner(const std::string&, int) {
    if (CC_Ads::Current) CC_Ads::Current->ShowBanner();
}

void CC_Interface::DestroyBanner() {
    if (CC_Ads::Current) CC_Ads::Current->HideBanner();
}

void CC_Interface::RateInApp() {
    // Raised before the store page opens, because coming back from it reaches
    // OnApplicationPause(false).
    isRateProgress = true;
    TimedTasks& tasks = Engine::Current().Tasks();
    // A second call at 1.5 s keeps the block until 3.5 s; the first timer would have ended it at
    // 2.0 s.
    tasks.Stop(rateTask_);
    rateTask_ = tasks.After(
        RATE_REVIEW_SECONDS, [this] { isRateProgress = false; }, &GetGameObject());
    // No in-app review information is ever asked for, so the store's page it is.
    const std::string url =
        Settings::Current().String(STORE_URL_SETTING, STORE_URL_DEFAULT) + Device::PackageIdentifier();
    if (Device* device = Device::Current()) device->OpenUrl(url);
}
