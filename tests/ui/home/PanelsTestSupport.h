// A headless home canvas with the feature panels, the coin and heart displays, the game's own
// content and a store in memory, at a chosen local date; and a scripted rewarded-video layer.
#pragma once

#include <gtest/gtest.h>

#include "data/DataDailyGift.h"
#include "data/DataLuckyWheel.h"
#include "data/DataQuest.h"
#include "data/DataSkin.h"
#include "economy/AdsGateway.h"
#include "economy/StoreCoin.h"
#include "economy/StoreHeart.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Localization.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/AssetRoots.h"
#include "platform/Store.h"
#include "ui/home/HomePanelsBuilder.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace PanelsTest {

using namespace std::chrono;
using namespace Beatclash::Platform;
using namespace Beatclash::UI::HomeUI;

// The date becomes local midnight and the hour is added as a duration, so At(2026, 5, 1) is noon
// on 1 May 2026, and an hour of 24 would land on the next day's midnight.
inline LocalDateTime At(int y, unsigned m, unsigned d, int hour = 12) {
    return LocalDateTime{local_days{year{y} / month{m} / day{d}}.time_since_epoch() + hours{hour}};
}

// Answers rewarded requests as told: watched, not watched, never, or reports that no video
// could be shown.
class FakeAds : public AdsPolicy {
 public:
    enum class Answer { Watched, Refused, Never, NoVideo };
    Answer answer = Answer::Watched;
    std::vector<std::string> requests;

    void CheckShowInterAds(const std::string&, const std::string&, TypeInter, std::function<void(bool)>) override {}
    // The request is logged before the answer is chosen, so even a NoVideo request counts. Watched
    // and Refused run the callback before returning, which lets a test check the result right
    // after a click. A refused video still returns true, since it was shown; only NoVideo returns
    // false, and then the callback is not run.
    bool ShowRewardAds(const std::string& where, int, std::function<void(bool)> callback) override {
        requests.push_back(where);
        if (answer == Answer::NoVideo) return false;
        if (answer == Answer::Never) {
            // The callback is kept rather than run, so a test can call it later. A second request
            // overwrites the one kept here.
            pending = std::move(callback);
            return true;
        }
        callback(answer == Answer::Watched);
        return true;
    }
    std::function<void(bool)> pending;
};

class HomePanelsTest : public ::testing::Test {
 protected:
    // The asset roots are set to the source tree, so the tests read the game's own content. The
    // old roots are saved first because the list is global and TearDown has to put it back.
    void SetUp() override {
        savedRoots_ = AssetRootList();
        SetAssetRoots({std::filesystem::path(BEATCLASH_SOURCE_DIR) / "assets"});
        store_ = Store::OpenInMemory();
        CustomPlayerPrefs::AttachStore(*store_);
        AdsGateway::SetPolicy(&ads);
        Localization::Instance().SetLanguage("English");
    }
    // The engine goes first, while the store and the ads policy are still attached, so scene
    // objects being destroyed can still reach them. The policy must be cleared because it points
    // at a member of this fixture. The data tables and the resource cache are dropped so that the
    // next test loads its own.
    void TearDown() override {
        engine_.reset();
        AdsGateway::SetPolicy(nullptr);
        Localization::Instance().SetLanguage("English");
        CustomPlayerPrefs::DetachStore();
        Beatclash::Data::DataSkin::Unload();
        Beatclash::Data::DataQuest::Unload();
        Beatclash::Data::DataLuckyWheel::Unload();
        Beatclash::Data::DataDailyGift::Unload();
        Resources::ClearCache();
        SetAssetRoots(savedRoots_);
    }

    // Builds the canvas at `now` with `seed` and runs it for two frames.
    void Start(LocalDateTime now = At(2026, 5, 1), std::uint64_t seed = 1) {
        EngineConfig config;
        config.now = now;
        config.seed = seed;
        engine_ = std::make_unique<Engine>(config);
        engine_->Scenes().RegisterScene(2, "SceneHome", [this](Scene& scene) {
            scene.CreateObject("mainCamera").AddComponent<Camera>();
            GameObject& canvas = scene.CreateObject("canvas");
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<RectTransform>().Stretch();
            GameObject& bar = canvas.CreateChild("panelCoinHeart");
            bar.AddComponent<RectTransform>().Stretch();
            HomeLinks links;
            links.coin = &StoreCoin::Build(bar);
            links.heart = &StoreHeart::Build(bar);
            links.showHub = [this] { ++hubShown; };
            links.showHomeUI = [this] { ++homeUIShown; };
            links.showNotEnoughCoin = [this](StoreCoin*) { ++notEnoughShown; };
            // The links are local to this builder, so the pointers a test needs are copied into
            // the fixture. The panels come after both displays because the links carry pointers to
            // them.
            coin = links.coin;
            heart = links.heart;
            panels = BuildHomePanels(canvas, links);
        });
        engine_->Scenes().LoadScene(2);
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrame();
    }
    // Time is counted as 60 frames to a second, and the added 0.5 rounds to the nearest frame: 0.1
    // s is 6.5, cut to 6 frames.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    GameObject* Find(const std::string& path) { return engine_->Scenes().Find("SceneHome/canvas/" + path); }
    Engine& GetEngine() { return *engine_; }
    Store& GetStore() { return *store_; }

    FakeAds ads;
    HomePanels panels;
    StoreCoin* coin = nullptr;
    StoreHeart* heart = nullptr;
    // The panels' hooks only count their calls. A test that loops over cases on one scene has to
    // zero the counter it checks.
    int hubShown = 0;
    int homeUIShown = 0;
    int notEnoughShown = 0;

 private:
    std::vector<std::filesystem::path> savedRoots_;
    std::unique_ptr<Store> store_;
    // Declared after the store, so that it is destroyed before the store even without TearDown's
    // reset.
    std::unique_ptr<Engine> engine_;
};

}  // namespace PanelsTest
