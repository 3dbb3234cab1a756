/*
 * Drives the mediation SDK for its five ad formats and holds the state both networks share: which
 * kind of full-screen ad is up, and the time scale to restore after it. Start initialises the SDK,
 * and OnSdkInitialized then sets the event handlers and asks for the first ads. An interstitial or
 * app-open raises its flag, waits behind the overlay and is then shown; its events pause and
 * resume the game and request the next ad. When the mediation network has neither ready, the
 * request passes to AppOpenAdManager.
 */
#include "ads/CC_Ads.h"

#include "ads/AppOpenAdManager.h"
#include "ads/PanelLoadingAOA.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "persistence/VariableSystem.h"
#include "sdk/AnalyticsEvents.h"

#include <algorithm>
#include <cmath>

using namespace Beatclash::Platform;

namespace {

std::string FailureText(const AdError& error) { return "code " + std::to_string(error.code) + " " + error.message; }

void ShowOverlay() {
    if (PanelLoadingAOA::instance) PanelLoadingAOA::instance->Show();
}

void HideOverlay() {
    if (PanelLoadingAOA::instance) PanelLoadingAOA::instance->Hide();
}

}  // namespace

CC_Ads& CC_Ads::CreateIn(Scene& scene, AdsMediationSdk& sdk, const AdsMediationSettings& settings) {
    GameObject& object = scene.CreateObject("ccAds");
    auto& ads = object.AddComponent<CC_Ads>();
    ads.sdk_ = &sdk;
    ads.settings_ = settings;
    ads.interAdUnitId = settings.Of(AdFormat::Interstitial).unit;
    ads.RewardAdUnitId = settings.Of(AdFormat::Rewarded).unit;
    ads.bannerAdUnitId = settings.Of(AdFormat::Banner).unit;
    ads.AppOpenAdUnitId = settings.Of(AdFormat::AppOpen).unit;
    ads.mrecAdUnitId = settings.Of(AdFormat::Mrec).unit;
    return ads;
}

// The wait doubles with each failure in a row until MAX_RETRY_EXPONENT caps it: below the cap,
// attempt 1 waits 2 seconds and attempt 3 waits 8. A negative attempt counts as 0 and gives 1
// second.
double CC_Ads::RetryDelay(int attempt) { return std::pow(2.0, std::min(MAX_RETRY_EXPONENT, std::max(0, attempt))); }

void CC_Ads::Awake() {
    // Only the adapter that wins its own slot goes on to claim FullScreenAdState, through which
    // AppOpenAdManager reads the showing flags and pauses the game.
    if (Current.ClaimPersistent(this)) FullScreenAdState::Current.Claim(this);
}

// After CreateIn has given the adapter its SDK and units.
void CC_Ads::Start() {
    if (Current.Get() != this || !sdk_) return;
    sdk_->SetSdkKey(settings_.sdkKey);
    sdk_->Initialize([this] { OnSdkInitialized(); });
}

void CC_Ads::OnDestroy() {
    // If the adapter goes away while an ad holds the game paused, the time scale is put back here,
    // or it would stay at 0. The engine is tested first because resuming needs its clock.
    if (Current.Get() == this && timeScaleBeforeAd_ && Engine::HasCurrent()) ResumeGameAfterAd();
    Current.Release(this);
    FullScreenAdState::Current.Release(this);
}

void CC_Ads::OnSdkInitialized() {
    InitAOA();
    InitializeBannerAds();
    InitializeMRecAds();
    InitializeInterstitialAds();
    InitializeRewardedAds();
    if (isDebuggerRequested || VariableSystem::IsMediationADS()) {
        LogInfo("Show Mediation ADS");
        sdk_->ShowMediationDebugger();
    }
}

void CC_Ads::PauseGameForAd() {
    Clock& clock = Engine::Current().GetClock();
    // Only the first pause saves the scale. A second one before the resume would otherwise save 0
    // and leave the game frozen: from scale 1, two pauses and one resume give 1 again.
    if (!timeScaleBeforeAd_) timeScaleBeforeAd_ = clock.TimeScale();
    clock.SetTimeScale(0.0f);
}

void CC_Ads::ResumeGameAfterAd() {
    if (!timeScaleBeforeAd_) return;  // this ad never paused the game
    Engine::Current().GetClock().SetTimeScale(*timeScaleBeforeAd_);
    timeScaleBeforeAd_.reset();
}

// isShowingNormalAd stays up for NORMAL_AD_COOL_DOWN after a close, so an app-open asked for just
// afterwards is refused. Stopping the earlier task makes the wait run from the latest close.
void CC_Ads::ClearNormalAdLater() {
    TimedTasks& tasks = Engine::Current().Tasks();
    tasks.Stop(normalAdClear_);
    normalAdClear_ = tasks.After(
        NORMAL_AD_COOL_DOWN, [this] { isShowingNormalAd = false; }, &GetGameObject());
}

void CC_Ads::MarkNormalAdShowing() {
    // A clear still waiting from the previous ad would otherwise lower the flag while the new ad
    // is up.
    Engine::Current().Tasks().Stop(normalAdClear_);
    normalAdClear_ = {};
    isShowingNormalAd = true;
}

// The same delayed clear for isShowingAOA, started by a close as well as by a failed display.
void CC_Ads::ClearAppOpenLater() {
    TimedTasks& tasks = Engine::Current().Tasks();
    tasks.Stop(appOpenClear_);
    appOpenClear_ = tasks.After(
        APP_OPEN_COOL_DOWN, [this] { isShowingAOA = false; }, &GetGameObject());
}

// ---- interstitial ----

void CC_Ads::InitializeInterstitialAds() {
    AdEvents& events = sdk_->Events(AdFormat::Interstitial);
    events.loaded = [this](const AdInfo&) {
        LogInfo("INTER ADS IS ALREADY");
        // Ends the run of failures, so the next failed load starts again from the shortest retry
        // delay.
        retryAttemptInter = 0;
    };
    events.loadFailed = [this](const std::string&, const AdError& error) {
        LogInfo("LogEventAdsInterFail : " + FailureText(error));
        ++retryAttemptInter;
        TimedTasks& tasks = Engine::Current().Tasks();
        tasks.Stop(interRetry_);
        interRetry_ = tasks.After(
            RetryDelay(retryAttemptInter), [this] { LoadInterstitial(); }, &GetGameObject());
    };
    events.displayed = [this](const AdInfo&) {
        isShowingNormalAd = true;
        PauseGameForAd();
    };
    events.displayFailed = [this](const AdInfo&, const AdError& error) {
        LogInfo("LogEventAdsInterFail : " + FailureText(error));
        ResumeGameAfterAd();
        HideOverlay();
        LoadInterstitial();
        // Nothing was shown, so no cool-down is due: the waiting clear is dropped and the flag
        // lowered at once.
        Engine::Current().Tasks().Stop(normalAdClear_);
        isShowingNormalAd = false;
    };
    events.hidden = [this](const AdInfo&) {
        ResumeGameAfterAd();
        HideOverlay();
        ClearNormalAdLater();
        LoadInterstitial();
    };
    events.revenuePaid = [this](const AdInfo& info) { OnAdRevenuePaidEvent(info.adUnitId, info); };
    LoadInterstitial();
}

void CC_Ads::LoadInterstitial() {
    // One load series at a time: a load asked for meanwhile replaces a retry still waiting.
    Engine::Current().Tasks().Stop(interRetry_);
    interRetry_ = {};
    sdk_->Load(AdFormat::Interstitial, interAdUnitId);
}

void CC_Ads::ShowInterstitial(const std::string& placement) {
    if (sdk_ && sdk_->IsReady(AdFormat::Interstitial, interAdUnitId)) {
        TimedTasks& tasks = Engine::Current().Tasks();
        // The flag goes up before the overlay's wait, not at the displayed event, so an app-open
        // asked for in between cannot come up over this interstitial.
        MarkNormalAdShowing();
        LogInfo("Start SHow Panel loading");
        ShowOverlay();
        tasks.Stop(interShow_);
        interShow_ = tasks.After(
            OVERLAY_SECONDS,
            [this, placement] {
                LogInfo("---------SHOW INTER ADS ------------");
                sdk_->Show(AdFormat::Interstitial, interAdUnitId, placement);
                AnalyticsEvents::LogInterOnScreen();
            },
            &GetGameObject(), TimeKind::Real);
        return;
    }
    // Reached when the SDK is not set or has no interstitial ready. No mediation load is asked for
    // here, because the handlers request the next one after a failure or a close.
    if (AppOpenAdManager::Instance) AppOpenAdManager::Instance->ShowSecondNetworkInterstitial(placement);
}

// ---- rewarded ----

void CC_Ads::InitializeRewardedAds() {
    AdEvents& events = sdk_->Events(AdFormat::Rewarded);
    events.loaded = [this](const AdInfo&) { retryAttemptReward = 0; };
    events.loadFailed = [this](const std::string&, const AdError&) {
        ++retryAttemptReward;
        TimedTasks& tasks = Engine::Current().Tasks();
        tasks.Stop(rewardRetry_);
        rewardRetry_ = tasks.After(
            RetryDelay(retryAttemptReward), [this] { LoadRewardedAd(); }, &GetGameObject());
    };
    // Rewarded ads leave the time scale alone, so their hidden and displayFailed handlers have
    // nothing to resume.
    events.displayed = [this](const AdInfo&) { isShowingNormalAd = true; };
    events.rewardReceived = [this](const AdInfo&) {
        // Only noted here; the screen gets its answer at the hidden event, and a close without a
        // reward event answers false.
        isWatchedVideo = true;
        LogInfo("Rewarded ad: the reward event arrived");
    };
    events.hidden = [this](const AdInfo&) {
        AnswerRewarded(isWatchedVideo);
        LoadRewardedAd();
        ClearNormalAdLater();
    };
    events.displayFailed = [this](const AdInfo&, const AdError& error) {
        LogInfo("Rewarded ad failed to display: code " + std::to_string(error.code) + " " + error.message);
        AnswerRewarded(false);
        LoadRewardedAd();
        Engine::Current().Tasks().Stop(normalAdClear_);
        isShowingNormalAd = false;
    };
    events.revenuePaid = [this](const AdInfo& info) { OnAdRevenuePaidEvent(info.adUnitId, info); };
    LoadRewardedAd();
}

void CC_Ads::LoadRewardedAd() {
    Engine::Current().Tasks().Stop(rewardRetry_);
    rewardRetry_ = {};
    sdk_->Load(AdFormat::Rewarded, RewardAdUnitId);
}

// False means that nothing was shown and the callback was dropped without a call. True means that
// the callback is kept for AnswerRewarded, which runs it with the result when the ad closes or
// fails to display.
bool CC_Ads::ShowRewardedAd(std::function<void(bool)> callback, const std::string& placement) {
    if (!sdk_ || !sdk_->IsReady(AdFormat::Rewarded, RewardAdUnitId)) {
        LogInfo("Show Reward Ads : False");
        return false;
    }
    MarkNormalAdShowing();
    sdk_->Show(AdFormat::Rewarded, RewardAdUnitId, placement);
    AnalyticsEvents::LogRewardOnScreen();
    // Lowered for each showing, or a reward earned in the previous ad would count for this one.
    isWatchedVideo = false;
    // This showing answers this screen only; a request without a callback answers nobody.
    RewardedCompleteCallback = std::move(callback);
    return true;
}

void CC_Ads::AnswerRewarded(bool watched) {
    // Taken out before the call, so no later close can pay this screen a second time.
    auto callback = std::move(RewardedCompleteCallback);
    // A moved-from std::function is valid but its content is unspecified, so it is emptied
    // explicitly.
    RewardedCompleteCallback = nullptr;
    if (callback) callback(watched);
}

// ---- banner ----

void CC_Ads::InitializeBannerAds() {
    sdk_->Events(AdFormat::Banner).revenuePaid = [this](const AdInfo& info) {
        OnAdRevenuePaidEvent(info.adUnitId, info);
    };
    if (VariableSystem::IsRemoveAdsHack()) return;
    sdk_->CreateBanner(bannerAdUnitId, AdPosition::BottomCenter);
    sdk_->SetBannerExtraParameter(bannerAdUnitId, "adaptive_banner", "false");
    sdk_->ShowBanner(bannerAdUnitId);
}

void CC_Ads::ShowBanner() {
    if (sdk_) sdk_->ShowBanner(bannerAdUnitId);
}

void CC_Ads::HideBanner() {
    if (sdk_) sdk_->HideBanner(bannerAdUnitId);
}

// ---- medium rectangle ----

void CC_Ads::InitializeMRecAds() {
    sdk_->CreateMRec(mrecAdUnitId, AdPosition::TopCenter);
    AdEvents& events = sdk_->Events(AdFormat::Mrec);
    events.loaded = [this](const AdInfo&) {
        mrecIsLoaded = true;
        LogInfo("MREC LOADED");
    };
    events.loadFailed = [this](const std::string&, const AdError& error) {
        mrecIsLoaded = false;
        // The unit id is a setting of the ad account: the line names the format instead.
        LogInfo("LogEventAdsFail : " + std::string(AdFormatName(AdFormat::Mrec)) + "---" + FailureText(error));
    };
    events.revenuePaid = [this](const AdInfo& info) { OnAdRevenuePaidEvent(info.adUnitId, info); };
}

void CC_Ads::LoadMRec() {
    if (VariableSystem::IsRemoveAdsHack() || !sdk_) return;
    // Lowered before the request, so that the flag speaks for the new content and not for the
    // last.
    mrecIsLoaded = false;
    LogInfo("Load MREC");
    sdk_->Load(AdFormat::Mrec, mrecAdUnitId);
}

void CC_Ads::ShowMRec() {
    if (VariableSystem::IsRemoveAdsHack() || !sdk_) return;
    LogInfo("Show MREC");
    StopMRecAutoRefresh();
    sdk_->ShowMRec(mrecAdUnitId);
}

void CC_Ads::StopMRecAutoRefresh() {
    LogInfo("Stop Refresh MREC");
    if (sdk_) sdk_->StopMRecAutoRefresh(mrecAdUnitId);
}

// The rectangle is hidden, not destroyed, and new content is requested for the next ShowMRec. With
// ads removed it is still hidden, and only the reload is skipped.
void CC_Ads::DestroyMREC() {
    mrecIsLoaded = false;
    LogInfo("Hide MREC");
    StopMRecAutoRefresh();
    if (sdk_) sdk_->HideMRec(mrecAdUnitId);
    if (!VariableSystem::IsRemoveAdsHack()) LoadMRec();
}

// ---- app-open ----

void CC_Ads::InitAOA() {
    sdk_->Load(AdFormat::AppOpen, AppOpenAdUnitId);
    AdEvents& events = sdk_->Events(AdFormat::AppOpen);
    events.hidden = [this](const AdInfo&) {
        ResumeGameAfterAd();
        HideOverlay();
        sdk_->Load(AdFormat::AppOpen, AppOpenAdUnitId);
        ClearAppOpenLater();
    };
    events.displayed = [this](const AdInfo&) {
        isShowingAOA = true;
        PauseGameForAd();
    };
    events.revenuePaid = [this](const AdInfo& info) { OnAdRevenuePaidEvent(info.adUnitId, info); };
    events.displayFailed = [this](const AdInfo&, const AdError& error) {
        LogInfo("Display Failed AOA : reason : " + error.message);
        ResumeGameAfterAd();
        sdk_->Load(AdFormat::AppOpen, AppOpenAdUnitId);
        HideOverlay();
        ClearAppOpenLater();
    };
}

void CC_Ads::ShowAdIfReady() {
    AppOpenAdManager* second = AppOpenAdManager::Instance.Get();
    const bool secondShowing = second && second->isShowingAd;
    // The three flags cover the mediation app-open, the interstitials of both networks together
    // with rewarded ads, and the second network's app-open. Each stays up through the cool-down
    // after a close, so a request in that time is refused too. A missing second manager counts as
    // not showing.
    if (isShowingAOA || isShowingNormalAd || secondShowing) {
        LogInfo(std::string("App-open refused: isShowingAOA = ") + (isShowingAOA ? "true" : "false") +
                ", isShowingNormalAd = " + (isShowingNormalAd ? "true" : "false") +
                ", isShowingAd = " + (secondShowing ? "true" : "false"));
        return;
    }
    if (sdk_ && sdk_->IsReady(AdFormat::AppOpen, AppOpenAdUnitId)) {
        // Set before the wait, so a second call while the overlay is up ends at the test above.
        isShowingAOA = true;
        Engine::Current().Tasks().Stop(appOpenClear_);
        ShowOverlay();
        TimedTasks& tasks = Engine::Current().Tasks();
        tasks.Stop(appOpenShow_);
        appOpenShow_ = tasks.After(
            OVERLAY_SECONDS, [this] { sdk_->Show(AdFormat::AppOpen, AppOpenAdUnitId, "AppOpen"); }, &GetGameObject(),
            TimeKind::Real);
        return;
    }
    // The second network applies its own checks and may show its ad, start a load or do nothing.
    if (second) second->ShowAdIfAvailable();
    // This format has no loadFailed handler and so no timed retry; without this request one failed
    // load would leave it empty until something else asked.
    if (sdk_) sdk_->Load(AdFormat::AppOpen, AppOpenAdUnitId);
}

// ---- revenue ----

void CC_Ads::OnAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& impressionData) {
    AnalyticsEvents::LogAdImpression(impressionData.networkName, adUnitId, impressionData.adFormat,
                                     impressionData.revenue);
    // The unit id goes into the analytics event but stays out of the log line.
    LogInfo("Ad revenue: " + impressionData.adFormat + " from " + impressionData.networkName + ", " +
            std::to_string(impressionData.revenue) + " USD");
}
