// The two ad network SDKs the game talks to, as interfaces: a mediation SDK (interstitial,
// rewarded, app-open, banner and medium-rectangle ads, with per-format events) and a second
// network with a consent step and loaded ad objects of its own. The desktop build serves both
// with the house networks (HouseAdsMediation, HouseAdsSecond); tests script them through the
// same "ads" settings. Every event is delivered on the main loop, from the engine's frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Beatclash::Platform {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, Mrec };
inline constexpr int AD_FORMAT_COUNT = 5;

// "interstitial", "rewarded", "appOpen", "banner", "mrec": the settings' and the ad log's names.
std::string_view AdFormatName(AdFormat format);
// The format as the mediation SDK reports it in revenue events ("INTER", "REWARDED", ...).
std::string_view AdFormatLabel(AdFormat format);

// What the mediation SDK tells about an ad in its events.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;  // the network that served it
    std::string adFormat;     // AdFormatLabel
    double revenue = 0.0;     // USD, in revenue events
};

struct AdError {
    int code = 0;
    std::string message;
};

// The mediation SDK's events of one format; the game sets the ones it subscribes to.
struct AdEvents {
    std::function<void(const AdInfo&)> loaded;
    std::function<void(const std::string& adUnitId, const AdError&)> loadFailed;
    std::function<void(const AdInfo&)> displayed;
    std::function<void(const AdInfo&, const AdError&)> displayFailed;
    std::function<void(const AdInfo&)> clicked;
    std::function<void(const AdInfo&)> hidden;
    std::function<void(const AdInfo&)> rewardReceived;
    std::function<void(const AdInfo&)> revenuePaid;
};

enum class AdPosition { TopCenter, BottomCenter };

class AdsMediationSdk {
 public:
    virtual ~AdsMediationSdk() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    // `onInitialized` runs once the SDK is ready to load.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;
    virtual AdEvents& Events(AdFormat format) = 0;

    // Interstitial, rewarded, app-open and medium-rectangle loads.
    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
    // Full-screen formats; `placement` only labels the showing in the ad log.
    virtual void Show(AdFormat format, const std::string& adUnitId, const std::string& placement = "") = 0;

    virtual void CreateBanner(const std::string& adUnitId, AdPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    // Creating a medium rectangle also starts its first load.
    virtual void CreateMRec(const std::string& adUnitId, AdPosition position) = 0;
    virtual void ShowMRec(const std::string& adUnitId) = 0;
    virtual void HideMRec(const std::string& adUnitId) = 0;
    virtual void StopMRecAutoRefresh(const std::string& adUnitId) = 0;

    virtual void ShowMediationDebugger() = 0;
};

struct SecondAdError {
    std::string message;
};

// One loaded ad of the second network. It can be shown once; its events are set by the game.
class SecondAd {
 public:
    virtual ~SecondAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual void Show(const std::string& placement = "") = 0;
    virtual void Destroy() = 0;
    virtual std::string ResponseInfo() const = 0;

    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const SecondAdError&)> failedToPresent;
    // Revenue in micro-units of `currency`.
    std::function<void(long long valueMicros, const std::string& currency)> paid;
};

class AdsSecondSdk {
 public:
    using Done = std::function<void(std::optional<SecondAdError>)>;
    // An ad, an error, or (a fault of the SDK) neither.
    using LoadDone = std::function<void(std::shared_ptr<SecondAd>, std::optional<SecondAdError>)>;

    virtual ~AdsSecondSdk() = default;

    virtual void SetPauseInBackground(bool pause) = 0;
    virtual void SetEventsOnMainLoop(bool onMainLoop) = 0;
    virtual void RequestConsentUpdate(Done done) = 0;
    // Shows the consent form when the player's answer is still needed; `dismissed` runs when it
    // is closed (at once when no form was needed).
    virtual void LoadAndShowConsentFormIfRequired(Done dismissed) = 0;
    virtual bool CanRequestAds() const = 0;
    virtual void SetTestDevices(std::vector<std::string> deviceIds) = 0;
    // `done` learns whether initialisation finished with a status.
    virtual void Initialize(std::function<void(bool withStatus)> done) = 0;

    virtual void LoadAppOpen(const std::string& adUnitId, LoadDone done) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId, LoadDone done) = 0;
};

}  // namespace Beatclash::Platform
