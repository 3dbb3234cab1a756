// The house mediation network: serves every format of AdsMediationSdk from the game's own
// cards (HouseAdScreen), following the "ads.mediation" settings script, and writes each event
// to the ad log. Loads answer after their delay in real time, as a network would; events come
// from the engine's timed tasks, so they always arrive on the main loop, never inside the call
// that caused them.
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

class HouseAdsMediation : public AdsMediationSdk {
 public:
    static constexpr double INITIALISE_SECONDS = 0.2;

    HouseAdsMediation(Engine& engine, AdsMediationSettings settings, HouseAdScreen& screen, AdsLog* log);
    ~HouseAdsMediation() override;

    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void Initialize(std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return initialized_; }
    AdEvents& Events(AdFormat format) override { return events_[Index(format)]; }

    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format, const std::string& adUnitId) const override;
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement) override;

    void CreateBanner(const std::string& adUnitId, AdPosition position) override;
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    void CreateMRec(const std::string& adUnitId, AdPosition position) override;
    void ShowMRec(const std::string& adUnitId) override;
    void HideMRec(const std::string& adUnitId) override;
    // The house rectangle never refreshes by itself, so there is nothing to stop.
    void StopMRecAutoRefresh(const std::string&) override {}

    void ShowMediationDebugger() override;

    bool IsViewVisible(AdFormat format) const { return slots_[Index(format)].visible; }

 private:
    enum class State { Idle, Loading, Ready, Showing };
    struct Slot {
        State state = State::Idle;
        HouseAdCursor cursor;
        std::uint64_t loadSerial = 0;  // a newer load makes an older answer stale
        bool created = false;          // banner, rectangle
        bool wanted = false;           // banner, rectangle: asked to be on screen
        bool visible = false;
        std::string placement;
    };

    static int Index(AdFormat format) { return static_cast<int>(format); }
    const AdFormatScript& Script(AdFormat format) const { return settings_.Of(format); }
    AdInfo InfoOf(AdFormat format, double revenue = 0.0) const;
    void Write(const char* event, AdFormat format, std::string_view placement = {}, std::string_view detail = {},
               double revenue = -1.0);
    void Later(double seconds, std::function<void()> action);
    void Answer(AdFormat format, std::uint64_t serial);
    void Present(AdFormat format);
    void Closed(AdFormat format);
    void RefreshView(AdFormat format);

    Engine& engine_;
    AdsMediationSettings settings_;
    HouseAdScreen& screen_;
    AdsLog* log_;
    Random random_;
    std::string sdkKey_;
    bool initialized_ = false;
    bool initialising_ = false;
    std::array<AdEvents, AD_FORMAT_COUNT> events_;
    std::array<Slot, AD_FORMAT_COUNT> slots_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Beatclash::Platform
