// The interstitial frequency rule on scripted networks: the counter mode and its saved count
// (also across a restart), the timer mode on game time, a configuration download mid-period,
// and the no-ads switch.
#include "AdsTestSupport.h"

#include "ads/AdsRemoteSettings.h"
#include "economy/ActionHelper.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace AdsTest {
namespace {

// A placement of the battle, through the shared rules as the screens make it.
void WinPlacement() { ActionHelper::CheckShowInter("Inter_WinGame_FreeMode", "lantern", TypeInter::Gameplay); }

// Runs one placement and lets any interstitial it starts play out; true when one was shown.
bool PlacementShows(AdsRun& run) {
    const int before = run.Shown("interstitial");
    WinPlacement();
    run.Seconds(1.2);  // the loading overlay's second
    if (run.CardOpen()) run.Seconds(run.settings.mediation.Of(AdFormat::Interstitial).showSeconds + 0.5);
    run.Seconds(2.5);  // the close's cool-down and the next load
    return run.Shown("interstitial") > before;
}

TEST(AdsConfigTest, CounterModeShowsAtEveryNthGameplayPlacement) {
    struct Case {
        int indexShowAds;
        std::vector<bool> shows;  // one per placement
        std::vector<int> counts;  // CountMatchShowAds after each
    };
    const Case cases[] = {
        {1, {true, true, true}, {0, 0, 0}},
        {3, {false, false, true, false}, {1, 2, 0, 1}},
        {0, {true, true}, {0, 0}},
        {-2, {true, true}, {0, 0}},
    };
    for (const Case& c : cases) {
        auto store = Store::OpenInMemory();
        CustomPlayerPrefs::AttachStore(*store);
        StoreRemoteConfig({{"Ads_IndexShowAds", c.indexShowAds}});
        AdsRun run(nlohmann::json::object(), store.get());
        run.Settle();
        // The configuration reads a count below 1 as 1; the rule itself treats one so too.
        ASSERT_EQ(AdsConfig::instance->indexShowAds, std::max(1, c.indexShowAds));
        AdsConfig::instance->indexShowAds = c.indexShowAds;
        for (std::size_t i = 0; i < c.shows.size(); ++i) {
            EXPECT_EQ(PlacementShows(run), c.shows[i]) << "index " << c.indexShowAds << ", placement " << i + 1;
            EXPECT_EQ(VariableSystem::CountMatchShowAds(), c.counts[i]) << "index " << c.indexShowAds;
        }
        // Every decision that shows is reported, whether a network had an ad or not.
        EXPECT_EQ(run.analytics.interShows.size(),
                  static_cast<std::size_t>(std::count(c.shows.begin(), c.shows.end(), true)));
    }
}

TEST(AdsConfigTest, TheCountCarriesOverARestart) {
    const auto file = std::filesystem::path(BEATCLASH_BINARY_DIR) / "test-output" / "ads-restart.sqlite3";
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file);
    {
        auto store = Store::Open(file);
        CustomPlayerPrefs::AttachStore(*store);
        StoreRemoteConfig({{"Ads_IndexShowAds", 3}});
        AdsRun run(nlohmann::json::object(), store.get());
        run.Settle();
        EXPECT_FALSE(PlacementShows(run));
        EXPECT_FALSE(PlacementShows(run));
        store->Save();
    }
    auto store = Store::Open(file);
    AdsRun run(nlohmann::json::object(), store.get());
    run.Settle();
    EXPECT_EQ(VariableSystem::CountMatchShowAds(), 2);
    EXPECT_TRUE(PlacementShows(run)) << "the third placement, after the restart";
    EXPECT_EQ(VariableSystem::CountMatchShowAds(), 0);
}

TEST(AdsConfigTest, UiPlacementsAreNotCountedInCounterMode) {
    AdsRun run;
    run.Settle();
    ActionHelper::CheckShowInter("Inter_Test_UI", "lantern", TypeInter::UI);
    run.Seconds(2);
    EXPECT_EQ(run.Shown("interstitial"), 0);
    EXPECT_EQ(VariableSystem::CountMatchShowAds(), 0);
}

TEST(AdsConfigTest, TimerModeCountsUnpausedGameTimeOnly) {
    auto store = Store::OpenInMemory();
    CustomPlayerPrefs::AttachStore(*store);
    StoreRemoteConfig({{"Ads_TimeAutoShow", 90}});
    AdsRun run(nlohmann::json::object(), store.get());
    ASSERT_TRUE(AdsConfig::instance->IsAutoShowAds());
    Clock& clock = run.engine->GetClock();
    run.Seconds(60);
    clock.SetTimeScale(0.0f);  // a paused battle: a minute that does not count
    run.Seconds(60);
    clock.SetTimeScale(1.0f);
    run.Seconds(28);  // 88 s of game time so far
    EXPECT_FALSE(PlacementShows(run)) << "before the period";
    // PlacementShows ran ~4 more seconds: past 90 now.
    EXPECT_TRUE(PlacementShows(run)) << "the first placement after 90 s";
    EXPECT_FALSE(PlacementShows(run)) << "a new period starts after the showing";
    EXPECT_EQ(VariableSystem::CountMatchShowAds(), 0) << "the counter is not touched in timer mode";
    // The ad's own seconds were paused, so the next one needs a full period of play again.
    run.Seconds(80);
    EXPECT_FALSE(PlacementShows(run));
    run.Seconds(10);
    ActionHelper::CheckShowInter("Inter_Test_UI", "lantern", TypeInter::UI);  // any kind of placement
    run.Seconds(1.2);
    EXPECT_TRUE(run.CardOpen());
}

TEST(AdsConfigTest, AConfigurationDownloadRestartsThePeriod) {
    auto store = Store::OpenInMemory();
    CustomPlayerPrefs::AttachStore(*store);
    StoreRemoteConfig({{"Ads_TimeAutoShow", 90}});
    AdsRun run(nlohmann::json::object(), store.get());
    run.Seconds(60);
    // A download that keeps timer mode: the settings are read again and the clock restarts.
    StoreRemoteConfig({{"Ads_TimeAutoShow", 90}});
    AdsRemoteSettings::NotifyConfigLoaded();
    EXPECT_FLOAT_EQ(AdsConfig::instance->timer, 0.0f);
    run.Seconds(80);
    EXPECT_FALSE(PlacementShows(run)) << "80 s into the new period";
    run.Seconds(7);
    EXPECT_TRUE(PlacementShows(run));
    // A download back to counter mode switches the rule at once.
    StoreRemoteConfig({{"Ads_TimeAutoShow", 0}, {"Ads_IndexShowAds", 2}});
    AdsRemoteSettings::NotifyConfigLoaded();
    EXPECT_FALSE(AdsConfig::instance->IsAutoShowAds());
    EXPECT_FALSE(PlacementShows(run));
    EXPECT_TRUE(PlacementShows(run));
}

TEST(AdsConfigTest, TheNoAdsSwitchStopsEveryAdAndGrantsRewardsAtOnce) {
    AdsRun run;
    run.Settle();
    ASSERT_TRUE(run.Find("houseAds/houseAdBanner")->ActiveSelf()) << "the banner is up from the start";
    VariableSystem::IsRemoveAdsHack(true);
    CC_Interface::current->DestroyBanner();  // what the developer panel's switch does
    EXPECT_FALSE(run.Find("houseAds/houseAdBanner")->ActiveSelf());
    EXPECT_FALSE(PlacementShows(run));
    EXPECT_EQ(VariableSystem::CountMatchShowAds(), 0);
    std::vector<bool> answers;
    ActionHelper::ShowRewardAds("Lucky_Wheel_Spin", 0, [&](bool granted) { answers.push_back(granted); });
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(run.Logged("remove hack"));
    CC_Interface::current->ShowAppOpenAd();
    EXPECT_TRUE(run.Logged("remove or hack"));
    CC_Ads::Current->ShowMRec();
    run.Seconds(2);
    EXPECT_FALSE(run.Find("houseAds/houseAdMrec")->ActiveSelf());
    for (const char* format : {"interstitial", "rewarded", "appOpen", "mrec"}) {
        EXPECT_EQ(run.Shown(format), 0) << format;
    }
    VariableSystem::IsRemoveAdsHack(false);
}

TEST(AdsConfigTest, TheQuotedLinesOfADecisionAreLogged) {
    AdsRun run;
    run.Settle();
    WinPlacement();
    run.Seconds(1.2);
    for (const char* line : {"show interads", "Show intern ads", "=================> Match played Number: 1",
                             "=========SHOW ADS NORMAL============", "Start SHow Panel loading", "ShowLoadingAOA",
                             "---------SHOW INTER ADS ------------"}) {
        EXPECT_TRUE(run.Logged(line)) << line;
    }
    EXPECT_EQ(run.analytics.interShows, std::vector<std::string>{"Inter_WinGame_FreeMode"});
    EXPECT_EQ(run.analytics.interOnScreen, 1);
}

}  // namespace
}  // namespace AdsTest
