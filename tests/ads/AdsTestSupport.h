// A headless run with the game's advertising objects on scripted house networks: the
// settings' "ads" block as JSON, a store (in memory unless given), the ad log kept in
// memory, the engine's log lines and the analytics calls the ads made.
#pragma once

#include "ads/AdsConfig.h"
#include "ads/AdsServices.h"
#include "ads/AppOpenAdManager.h"
#include "ads/CC_Ads.h"
#include "ads/CC_Interface.h"
#include "ads/MrecManager.h"
#include "ads/PanelLoadingAOA.h"
#include "base/Log.h"
#include "data/NameScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/Store.h"
#include "sdk/AdsLog.h"
#include "sdk/AdsSettings.h"
#include "sdk/AnalyticsEvents.h"
#include "sdk/HouseAdScreen.h"
#include "sdk/HouseAdsMediation.h"
#include "sdk/HouseAdsSecond.h"
#include "services/RemoteConfigManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace AdsTest {

using namespace Beatclash::Platform;
using Beatclash::Data::NameScene;

struct AnalyticsRecord : AnalyticsEventSink {
    std::vector<std::string> interShows;  // placement names
    int interOnScreen = 0;
    int rewardOnScreen = 0;
    std::vector<double> revenues;          // second network, in USD
    std::vector<std::string> impressions;  // mediation formats
    void LogInterShow(const std::string&, const std::string& adPlacement) override {
        interShows.push_back(adPlacement);
    }
    void LogInterOnScreen() override { ++interOnScreen; }
    void LogRewardOnScreen() override { ++rewardOnScreen; }
    void LogAdImpression(const std::string&, const std::string&, const std::string& adFormat, double) override {
        impressions.push_back(adFormat);
    }
    void LogAdRevenue(const std::string&, const std::string&, double revenue, const std::string&,
                      const std::string&) override {
        revenues.push_back(revenue);
    }
};

// The stored configuration as the server's record would leave it.
inline void StoreRemoteConfig(const nlohmann::json& data) {
    CustomPlayerPrefs::SetString("sc_remote_config", nlohmann::json{{"code", "0"}, {"msg", ""}, {"data", data}}.dump());
    RemoteConfigManager::ResetCache();  // read again, as a new run or a download would
}

class AdsRun {
 public:
    // `ads` is the settings' "ads" block. With `store` the run uses it (a restart keeps it).
    explicit AdsRun(const nlohmann::json& ads = nlohmann::json::object(), Store* store = nullptr) {
        if (!store) {
            ownStore_ = Store::OpenInMemory();
            store = ownStore_.get();
        }
        CustomPlayerPrefs::AttachStore(*store);
        RemoteConfigManager::ResetCache();  // a new run reads the stored configuration afresh
        listener_ = AddLogListener([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
        AnalyticsEvents::SetSink(&analytics);
        settings = AdsSettings::FromJson(ads);
        EngineConfig config;
        config.seed = 7;
        engine = std::make_unique<Engine>(config);
        log = std::make_unique<AdsLog>(engine->GetClock());
        screen = std::make_unique<HouseAdScreen>(*engine);
        mediation = std::make_unique<HouseAdsMediation>(*engine, settings.mediation, *screen, log.get());
        second = std::make_unique<HouseAdsSecond>(*engine, settings.second, *screen, log.get());
        engine->Scenes().RegisterScene(NameScene::SceneBegin, "SceneBegin", [](Scene&) {});
        engine->Scenes().LoadScene(NameScene::SceneBegin);
        CreateAdsServices(engine->Scenes().PersistentScene(), *mediation, *second, settings);
        Frames(2);
    }
    ~AdsRun() {
        engine.reset();
        second.reset();
        mediation.reset();
        screen.reset();
        AnalyticsEvents::SetSink(nullptr);
        RemoveLogListener(listener_);
        CustomPlayerPrefs::DetachStore();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }
    // Frames covering `seconds` of real time at 60 frames a second.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // The start: networks initialised, first loads answered.
    void Settle() { Seconds(1.5); }

    GameObject* Find(const std::string& path) const { return engine->Scenes().Find("Persistent/" + path); }
    bool CardOpen() const { return screen->IsCardOpen(); }
    void Press(const std::string& button) {
        GameObject* object = Find("houseAds/houseAdCard/imgFrame/" + button);
        ASSERT_NE(object, nullptr) << button;
        ASSERT_TRUE(object->ActiveInHierarchy()) << button << " is not on the card";
        object->GetComponent<Button>()->Click();
    }
    // Waits (real time) until a card is up, at most `limit` seconds.
    bool WaitForCard(double limit = 5.0) {
        for (int i = 0; i < static_cast<int>(limit * 60) && !CardOpen(); ++i) Frames(1);
        return CardOpen();
    }
    bool Logged(std::string_view line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    int CountLogged(std::string_view line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // Ad log lines of this event, format and network.
    std::vector<nlohmann::json> Events(std::string_view event, std::string_view format = {},
                                       std::string_view network = {}) const {
        std::vector<nlohmann::json> found;
        for (const auto& line : log->Lines()) {
            if (line.value("event", "") != event) continue;
            if (!format.empty() && line.value("format", "") != format) continue;
            if (!network.empty() && line.value("network", "") != network) continue;
            found.push_back(line);
        }
        return found;
    }
    int Shown(std::string_view format, std::string_view network = {}) const {
        return static_cast<int>(Events("displayed", format, network).size());
    }

    AdsSettings settings;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AdsLog> log;
    std::unique_ptr<HouseAdScreen> screen;
    std::unique_ptr<HouseAdsMediation> mediation;
    std::unique_ptr<HouseAdsSecond> second;
    AnalyticsRecord analytics;
    std::vector<std::string> lines;

 private:
    std::unique_ptr<Store> ownStore_;
    int listener_ = 0;
};

}  // namespace AdsTest
