/*
 * Runs the second ad network from consent to revenue. Start asks for consent and initialises the
 * SDK, a successful initialisation starts the load series of both formats, and a loaded ad waits
 * in _appOpenAd or _interstitialAd until a show is asked for. A show puts up the overlay first and
 * presents the ad after OVERLAY_SECONDS; the ad's own events then take the overlay down and
 * release the showing flags. SDK callbacks hold a weak_ptr to alive_ and test it before touching
 * the manager, because they may arrive after it is destroyed.
 */
#include "ads/AppOpenAdManager.h"

#include "ads/FullScreenAdState.h"
#include "ads/PanelLoadingAOA.h"
#include "base/Log.h"
#include "economy/ActionHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "sdk/AnalyticsEvents.h"

#include <cctype>

using namespace Beatclash::Platform;

namespace {

void ShowOverlay() {
    // Without a PanelLoadingAOA instance the overlay is simply left out; the ad still follows
    // after the same wait.
    if (PanelLoadingAOA::instance) PanelLoadingAOA::instance->Show();
}

void HideOverlay() {
    if (PanelLoadingAOA::instance) PanelLoadingAOA::instance->Hide();
}

std::string Cased(std::string text, bool upper) {
    for (char& c : text) {
        // std::toupper and std::tolower are undefined for negative values other than EOF, which a
        // non-ASCII char can be, hence the cast to unsigned char.
        c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                    : std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

const char* YesNo(bool value) { return value ? "true" : "false"; }

}  // namespace

AppOpenAdManager& AppOpenAdManager::CreateIn(Scene& scene, AdsSecondSdk& sdk, const AdsSecondSettings& settings) {
    GameObject& object = scene.CreateObject("appOpenAdManager");
    auto& manager = object.AddComponent<AppOpenAdManager>();
    // Start does nothing while sdk_ is null, so the SDK and the units must be in place before it
    // runs. The arrays count from 0: tier 1 is index 0.
    manager.sdk_ = &sdk;
    for (int i = 0; i < 3; ++i) {
        manager.ID_TIER[i] = settings.appOpenTiers[i].unit;
        manager.ID_INTER_TIER[i] = settings.interstitialTiers[i].unit;
    }
    manager.testDevices = settings.testDevices;
    manager.networkName = settings.networkName;
    return manager;
}

void AppOpenAdManager::Awake() {
    // A manager that finds the slot taken destroys its whole object; Start tests the claim again
    // for itself.
    if (!Instance.Claim(this)) {
        GetGameObject().Destroy();
        return;
    }
    if (Scene* scene = GetGameObject().GetScene()) scene->Manager().DontDestroyOnLoad(GetGameObject());
}

void AppOpenAdManager::OnDestroy() {
    *alive_ = false;
    // The weak_ptr alone would not stop a late callback, since alive_ exists until the component
    // itself is freed, which can be after OnDestroy. That is why the callbacks test the flag's
    // value as well as the lock.
    Instance.Release(this);
}

const std::string& AppOpenAdManager::AppOpenUnit(int tier) const { return ID_TIER[tier == 2 ? 1 : tier == 3 ? 2 : 0]; }

const std::string& AppOpenAdManager::InterstitialUnit(int tier) const {
    return ID_INTER_TIER[tier == 2 ? 1 : tier == 3 ? 2 : 0];
}

void AppOpenAdManager::Start() {
    if (Instance.Get() != this || !sdk_) return;
    sdk_->SetPauseInBackground(ActionHelper::IsIOS);
    sdk_->SetEventsOnMainLoop(true);
    std::weak_ptr<bool> alive = alive_;
    sdk_->RequestConsentUpdate([this, alive](std::optional<SecondAdError> error) {
        if (auto flag = alive.lock(); flag && *flag) OnConsentInfo(std::move(error));
    });
    sdk_->SetTestDevices(testDevices);
    // Does not wait for the consent answer. If the consent step later ends with CanRequestAds
    // true, ReInitializeSecondNetwork initialises once more and asks for ads again.
    InitializeSecondNetwork();
}

void AppOpenAdManager::OnConsentInfo(std::optional<SecondAdError> error) {
    // An error here or in the form ends the consent path only; the initialisation begun in Start
    // goes on by itself.
    if (error) {
        LogInfo("CONSENT ERROR 1");
        LogInfo(error->message);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    sdk_->LoadAndShowConsentFormIfRequired([this, alive](std::optional<SecondAdError> formError) {
        if (auto flag = alive.lock(); !flag || !*flag) return;
        if (formError) {
            LogInfo("Consent gathering failed. Form error");
            return;
        }
        if (sdk_->CanRequestAds()) {
            LogInfo("Consent gathered: the second network may request ads");
            ReInitializeSecondNetwork();
        }
    });
}

void AppOpenAdManager::InitializeSecondNetwork() {
    // _isInitialized has three states: empty is not started or failed, false is under way, true is
    // ready. Only the empty state lets an initialisation begin here, and a finish without a status
    // empties it again so that a later call can retry.
    if (_isInitialized.has_value() || !sdk_) return;
    _isInitialized = false;
    LogInfo("Second network: initialisation starts");
    std::weak_ptr<bool> alive = alive_;
    sdk_->Initialize([this, alive](bool withStatus) {
        if (auto flag = alive.lock(); !flag || !*flag) return;
        if (!withStatus) {
            LogError("Second network: initialisation finished without a status");
            _isInitialized.reset();
            return;
        }
        _isInitialized = true;
        LoadAd();
        RequestAndLoadInterstitialAd();
    });
}

// Has no guard on _isInitialized, since Start has normally begun an initialisation by the time
// consent is gathered. A finish without a status leaves the state as it was, so a first
// initialisation that succeeded still counts.
void AppOpenAdManager::ReInitializeSecondNetwork() {
    std::weak_ptr<bool> alive = alive_;
    sdk_->Initialize([this, alive](bool withStatus) {
        if (auto flag = alive.lock(); !flag || !*flag) return;
        if (!withStatus) return;
        _isInitialized = true;
        LoadAdsAfterInitialisation();
    });
}

void AppOpenAdManager::LoadAdsAfterInitialisation() {
    // An ad on screen stays there; its close loads the next one.
    if (!appOpenOnScreen_) LoadAd();
    if (!interstitialOnScreen_) RequestAndLoadInterstitialAd();
}

// ---- app-open ----

void AppOpenAdManager::LoadAd() {
    if (appOpenLoading_ || appOpenOnScreen_ || !sdk_) return;  // one series at a time
    // An ad already held is given up before the new request, so calling LoadAd with one ready
    // leaves nothing to show until the SDK answers.
    if (_appOpenAd) {
        LogInfo("Destroying app open ad.");
        _appOpenAd->Destroy();
        _appOpenAd.reset();
    }
    appOpenLoading_ = true;
    lastAppOpenSeries_ = Engine::Current().GetClock().RealTime();
    // One tier per request; a failure asks the next tier at once.
    auto request = std::make_shared<std::function<void()>>();
    std::weak_ptr<bool> alive = alive_;
    *request = [this, alive, weakRequest = std::weak_ptr<std::function<void()>>(request)] {
        LogInfo("Start request Open App Ads Tier " + std::to_string(tierIndex));
        LogInfo("Load AOA Ads");
        // The function refers to itself only weakly, because a strong copy stored inside it would
        // be a cycle that is never freed. The strong reference travels in the load callback
        // instead, so the request stays alive while an answer is pending and can be run again for
        // the next tier.
        auto keep = weakRequest.lock();
        sdk_->LoadAppOpen(AppOpenUnit(tierIndex), [this, alive, keep](std::shared_ptr<SecondAd> ad,
                                                                      std::optional<SecondAdError> error) {
            if (auto flag = alive.lock(); !flag || !*flag) return;
            if (ad) {
                LogInfo("App open ad loaded with response : " + ad->ResponseInfo());
                _appOpenAd = ad;
                SubscribeAppOpen(*ad);
                appOpenLoading_ = false;
                return;
            }
            // With neither an ad nor an error the series stops and tierIndex is unchanged, so the
            // next series starts at the same tier.
            if (!error) {
                LogInfo("Unexpected error: App open ad load event fired with  null ad and null error.");
                appOpenLoading_ = false;
                return;
            }
            LogInfo("App open ad failed to load an ad with error : " + error->message);
            // A series starting at tier 1 that fails three times takes tierIndex through 2 and 3
            // to 4, which ends it and sets the index back to 1. A series starting at tier 2 tries
            // only 2 and 3 before that.
            tierIndex += 1;
            if (tierIndex <= 3 && keep) {
                (*keep)();
                return;
            }
            tierIndex = 1;
            appOpenLoading_ = false;
        });
    };
    (*request)();
}

void AppOpenAdManager::SubscribeAppOpen(SecondAd& ad) {
    std::weak_ptr<bool> alive = alive_;
    ad.opened = [this, alive] {
        if (auto flag = alive.lock(); !flag || !*flag) return;
        LogInfo("Displayed app open ad");
        isShowingAd = true;
        appOpenOnScreen_ = true;
    };
    ad.closed = [this, alive] {
        if (auto flag = alive.lock(); !flag || !*flag) return;
        LogInfo("Closed app open ad");
        HideOverlay();
        // The ad and appOpenOnScreen_ are both cleared before LoadAd: with the ad still held
        // LoadAd would call Destroy on it, and with the flag still set it would return without
        // loading.
        _appOpenAd.reset();
        appOpenOnScreen_ = false;
        ClearShowingLater();
        LoadAd();
    };
    ad.failedToPresent = [this, alive](const SecondAdError& error) {
        if (auto flag = alive.lock(); !flag || !*flag) return;
        LogInfo("Failed to present the ad (reason: " + error.message + ")");
        _appOpenAd.reset();
        HideOverlay();
        appOpenOnScreen_ = false;
        ClearShowingLater();
        LoadAd();
    };
    ad.paid = [this, alive](long long valueMicros, const std::string& currency) {
        if (auto flag = alive.lock(); flag && *flag) ReportRevenue(valueMicros, currency, "APPOPEN");
    };
}

// Keeps isShowingAd up for SHOWING_COOL_DOWN after the ad has gone, so that ShowAdIfAvailable and
// CC_Ads::ShowAdIfReady refuse another app-open meanwhile. An earlier task is stopped first, so
// the wait always runs from the latest call.
void AppOpenAdManager::ClearShowingLater() {
    TimedTasks& tasks = Engine::Current().Tasks();
    tasks.Stop(showingClear_);
    showingClear_ = tasks.After(
        SHOWING_COOL_DOWN, [this] { isShowingAd = false; }, &GetGameObject());
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (!_appOpenAd) {
        LogInfo("_appOpenAd null");
        // Every tier failed earlier: a new series, unless one is under way or started lately.
        const double now = Engine::Current().GetClock().RealTime();
        // A series started at 100 s that found no ad is not repeated by an attempt at 120 s, but
        // is by one at 130 s.
        if (_isInitialized.value_or(false) && !appOpenLoading_ && now - lastAppOpenSeries_ >= RECOVERY_SECONDS) {
            LoadAd();
        }
        return;
    }
    FullScreenAdState* ads = FullScreenAdState::Current.Get();
    const bool normal = ads && ads->IsShowingNormalAd();
    const bool mediationAppOpen = ads && ads->IsShowingMediationAppOpen();
    const bool canShow = _appOpenAd->CanShowAd();
    if (canShow && !isShowingAd && !normal && !mediationAppOpen) {
        LogInfo("Display AOA");
        ShowOverlay();
        // Raised at the request rather than when the ad opens, so a second call during the
        // overlay's wait is refused.
        isShowingAd = true;
        Engine::Current().Tasks().Stop(showingClear_);
        // The task keeps its own reference, so the ad outlives a reset of _appOpenAd during the
        // wait. The wait is in real time and therefore ends even when the game is paused.
        std::shared_ptr<SecondAd> ad = _appOpenAd;
        TimedTasks& tasks = Engine::Current().Tasks();
        tasks.Stop(appOpenShowTask_);
        appOpenShowTask_ = tasks.After(
            OVERLAY_SECONDS, [ad] { ad->Show("AppOpen"); }, &GetGameObject(), TimeKind::Real);
        return;
    }
    LogInfo(std::string("App-open of the second network refused: CanShowAd = ") + YesNo(canShow) +
            ", isShowingAd = " + YesNo(isShowingAd) + ", isShowingNormalAd = " + YesNo(normal) +
            ", isShowingAOA = " + YesNo(mediationAppOpen));
}

// ---- fall-back interstitial ----

void AppOpenAdManager::RequestAndLoadInterstitialAd() {
    // The same series as in LoadAd, but with its own counter, so a failure of one format does not
    // move the other's tier. There is no recovery wait here: a missed show asks again each time,
    // and interstitialLoading_ turns the request away while a series runs.
    if (interstitialLoading_ || interstitialOnScreen_ || !sdk_) return;
    if (_interstitialAd) {
        LogInfo("Destroying interstitial ad.");
        _interstitialAd->Destroy();
        _interstitialAd.reset();
    }
    interstitialLoading_ = true;
    auto request = std::make_shared<std::function<void()>>();
    std::weak_ptr<bool> alive = alive_;
    *request = [this, alive, weakRequest = std::weak_ptr<std::function<void()>>(request)] {
        LogInfo("Loading interstitial ad.");
        LogInfo("Interstitial tier " + std::to_string(tier_inter_index));
        auto keep = weakRequest.lock();
        sdk_->LoadInterstitial(
            InterstitialUnit(tier_inter_index),
            [this, alive, keep](std::shared_ptr<SecondAd> ad, std::optional<SecondAdError> error) {
                if (auto flag = alive.lock(); !flag || !*flag) return;
                if (ad) {
                    LogInfo("Interstitial ad loaded with response : " + ad->ResponseInfo());
                    _interstitialAd = ad;
                    SubscribeInterstitial(*ad);
                    interstitialLoading_ = false;
                    return;
                }
                if (!error) {
                    LogInfo("Unexpected error: Interstitial load event fired with null ad and null error.");
                    interstitialLoading_ = false;
                    return;
                }
                LogInfo("Failed to load inter ads tier : " + std::to_string(tier_inter_index));
                tier_inter_index += 1;
                LogInfo("tier_inter = " + std::to_string(tier_inter_index));
                if (tier_inter_index < 4 && keep) {
                    (*keep)();
                    return;
                }
                tier_inter_index = 1;
                interstitialLoading_ = false;
            });
    };
    (*request)();
}

void AppOpenAdManager::SubscribeInterstitial(SecondAd& ad) {
    std::weak_ptr<bool> alive = alive_;
    ad.opened = [this, alive] {
        if (auto flag = alive.lock(); !flag || !*flag) return;
        // CC_Ads claims FullScreenAdState::Current, so the interstitials of both networks share
        // one showing flag and one saved time scale, and either network's app-open is refused
        // while this ad is up.
        if (FullScreenAdState* ads = FullScreenAdState::Current.Get()) {
            ads->MarkNormalAdShowing();
            ads->PauseGameForAd();
        }
        interstitialOnScreen_ = true;
        LogInfo("HandleAdOpening event received");
    };
    ad.closed = [this, alive] {
        if (auto flag = alive.lock(); !flag || !*flag) return;
        if (FullScreenAdState* ads = FullScreenAdState::Current.Get()) {
            ads->ResumeGameAfterAd();
            ads->ClearNormalAdLater();
        }
        HideOverlay();
        LogInfo("HandleAdClosed event received");
        interstitialOnScreen_ = false;
        // Used up: the next fall-back is loaded now rather than at the next request.
        RequestAndLoadInterstitialAd();
    };
    // The showing flag drops at once, without the cool-down that follows a close. Resuming is
    // harmless if the ad never paused the game, because ResumeGameAfterAd does nothing without a
    // saved time scale.
    ad.failedToPresent = [this, alive](const SecondAdError&) {
        if (auto flag = alive.lock(); !flag || !*flag) return;
        if (FullScreenAdState* ads = FullScreenAdState::Current.Get()) {
            ads->ResumeGameAfterAd();
            ads->ClearNormalAd();
        }
        HideOverlay();
        interstitialOnScreen_ = false;
    };
    ad.paid = [this, alive](long long valueMicros, const std::string& currency) {
        if (auto flag = alive.lock(); flag && *flag) ReportRevenue(valueMicros, currency, "INTER");
    };
}

void AppOpenAdManager::ShowSecondNetworkInterstitial(const std::string& placement) {
    // A held ad may no longer be showable, so CanShowAd is asked as well. On a miss this call
    // shows nothing and only requests a load, from which a later call can profit.
    if (_interstitialAd && _interstitialAd->CanShowAd()) {
        if (FullScreenAdState* ads = FullScreenAdState::Current.Get()) ads->MarkNormalAdShowing();
        ShowOverlay();
        std::shared_ptr<SecondAd> ad = _interstitialAd;
        TimedTasks& tasks = Engine::Current().Tasks();
        // A second request during the overlay's wait replaces the first, so the ad is shown once,
        // under the later placement.
        tasks.Stop(interstitialShowTask_);
        interstitialShowTask_ = tasks.After(
            OVERLAY_SECONDS, [ad, placement] { ad->Show(placement); }, &GetGameObject(), TimeKind::Real);
        return;
    }
    RequestAndLoadInterstitialAd();
    LogInfo("Second network interstitial is not ready yet");
}

void AppOpenAdManager::ReportRevenue(long long valueMicros, const std::string& currency, const char* adType) const {
    // Micro-units as a fraction: 1500 micros are 0.0015, not 0.
    AnalyticsEvents::LogAdRevenue(Cased(networkName, false), Cased(networkName, true),
                                  static_cast<double>(valueMicros) / 1'000'000.0, currency, adType);
}
