// What the game's reports send to the analytics and attribution services: every event, user
// property and parameter through the sink, the two show counters with their milestones, and
// a run in which analytics never becomes ready.
#include "services/AnalyticsTrackingSink.h"

#include "AnalyticsTestSupport.h"
#include "economy/ActionHelper.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/Store.h"
#include "services/AnalyticsBootstrap.h"
#include "services/AnalyticsTracking.h"
#include "services/AttributionTracking.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using ServicesTest::RecordingServices;
using Lines = std::vector<std::string>;

namespace {

// Each test gets a fresh fixture. The recorder is a member, so it is already the current SDK for
// both services when SetUp connects the sink and when the test body sends its reports.
class AnalyticsTrackingTest : public ::testing::Test {
 protected:
    void SetUp() override {
        store = Beatclash::Platform::Store::OpenInMemory();
        CustomPlayerPrefs::AttachStore(*store);
        AnalyticsEvents::SetSink(&AnalyticsTrackingSink::Instance());
        // The ready flag is set by hand instead of running the bootstrap; a test about analytics
        // that is not ready turns it off again.
        AnalyticsBootstrap::isAnalyticsReady = true;
    }
    // The flag, the sink and the attached store are global, so they are put back here for the next
    // test. The store is detached while the member that owns it still exists.
    void TearDown() override {
        AnalyticsBootstrap::isAnalyticsReady = false;
        AnalyticsEvents::SetSink(nullptr);
        CustomPlayerPrefs::DetachStore();
    }
    // A counter that was never written reads as 0.
    int Count(std::string_view key) { return CustomPlayerPrefs::GetInt(key, 0); }

    std::unique_ptr<Beatclash::Platform::Store> store;
    RecordingServices services;
};

}  // namespace

// Each row runs one report against an empty store and compares the complete list of lines in
// order, so an extra, missing or swapped line fails as well as a wrong parameter. One paid
// impression, for instance, has to give two analytics events and then one attribution revenue
// line.
TEST_F(AnalyticsTrackingTest, EveryReportSendsItsEventsWithTheirParameters) {
    struct Case {
        const char* what;
        std::function<void()> report;
        Lines want;
    };
    const Case cases[] = {
        {"battle start",
         [] { ActionHelper::LogLevelStart("tutorial"); },
         {"analytics event level_start level=tutorial"}},
        {"battle won",
         [] { ActionHelper::LogStatusWinLose(LevelPassStatus::Pass, "83.5", "bopeebo"); },
         {"analytics event level_win level=bopeebo time=83.5"}},
        {"battle lost",
         [] { ActionHelper::LogStatusWinLose(LevelPassStatus::Fail, "12", "bopeebo"); },
         {"analytics event level_lose level=bopeebo time=12"}},
        {"other statuses send nothing",
         [] {
             // The casts reach status values other than Pass and Fail, for which the expected list
             // is empty.
             ActionHelper::LogStatusWinLose(static_cast<LevelPassStatus>(2), "1", "x");
             ActionHelper::LogStatusWinLose(static_cast<LevelPassStatus>(3), "1", "x");
         },
         {}},
        {"rewarded video granted: the screen's placement and its second text",
         [] { ActionHelper::LogRewardShow("x2_coin_win", "fresh"); },
         {"attribution event af_reward_1", "analytics event rewarded_video_show level=fresh placement=x2_coin_win"}},
        {"interstitial decision that shows",
         [] { AnalyticsEvents::LogInterShow("fresh", "back_home"); },
         {"analytics event interstitial_show level=fresh placement=back_home"}},
        {"songs won", [] { ActionHelper::LogLevelReach(4); }, {"analytics property level_reach=4"}},
        {"playing days", [] { ActionHelper::LogDaysPlaying(3); }, {"analytics property days_playing=3"}},
        {"lifetime income follows the registry",
         [] { VariableSystem::TotalCoinEarn(1250); },
         {"analytics property total_earn=1250"}},
        {"lifetime spending follows the registry",
         [] { VariableSystem::TotalCoinSpent(-7); },
         {"analytics property total_spent=-7"}},
        {"paid impression of the mediation network",
         [] { AnalyticsEvents::LogAdImpression("HouseNetwork", "unit-7", "REWARDED", 0.0125); },
         {"analytics event ad_impression ad_platform=house_platform ad_source=HouseNetwork ad_unit_name=unit-7 "
          "ad_format=REWARDED value=#0.0125 currency=USD",
          "analytics event ad_impression_mediation ad_platform=house_platform ad_source=HouseNetwork "
          "ad_unit_name=unit-7 ad_format=REWARDED value=#0.0125 currency=USD",
          "attribution revenue HouseNetwork mediation=3 revenue=0.0125 USD ad_type=REWARDED"}},
        {"second network's revenue maps to its own kind",
         [] { AnalyticsEvents::LogAdRevenue("housesecond", "HOUSESECOND", 0.0015, "EUR", "INTER"); },
         {"attribution revenue housesecond mediation=1 revenue=0.0015 EUR ad_type=INTER"}},
        {"an interstitial on screen below a milestone counts only", [] { AnalyticsEvents::LogInterOnScreen(); }, {}},
    };
    for (const Case& c : cases) {
        // Emptying the preferences restarts the show counters for every row. The granted video can
        // then expect af_reward_1, since it brings its counter to 1, and the interstitial on
        // screen stays below its first milestone, 3.
        CustomPlayerPrefs::DeleteAll();
        // Drops whatever was recorded before the report, so the comparison covers this row alone.
        services.Take();
        c.report();
        EXPECT_EQ(services.Take(), c.want) << c.what;
    }
}

// Rewarded videos each watched to the reward on a fresh install: the show and the reward
// both count, so the milestones fall on alternate halves.
TEST_F(AnalyticsTrackingTest, RewardedVideosWatchedToTheRewardReachTheirMilestonesAlternately) {
    // The two halves enter by different calls, the show through AnalyticsEvents and the reward
    // directly through AnalyticsTracking, but both raise SHOW_RV_COUNT.
    auto show = [] { AnalyticsEvents::LogRewardOnScreen(); };
    auto reward = [] { AnalyticsTracking::LogReward(); };
    struct Step {
        std::function<void()> act;
        int count;
        Lines want;
    };
    // The steps build on one another, because the store is not cleared between them: the show of
    // video n brings the counter to 2n-1 and its reward to 2n. The milestones 1, 3 and 5 are thus
    // all reached by a show, and the seventh count sends nothing.
    const Step steps[] = {
        {show, 1, {"analytics event reward_1", "attribution event af_reward_1"}},
        {reward, 2, {}},
        {show, 3, {"analytics event reward_3", "attribution event af_reward_3"}},
        {reward, 4, {}},
        {show, 5, {"analytics event reward_5", "attribution event af_reward_5"}},
        {reward, 6, {}},
        {show, 7, {}},
        {reward, 8, {}},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(Count(AnalyticsTracking::SHOW_RV_COUNT), s.count);
        EXPECT_EQ(services.Take(), s.want) << "at count " << s.count;
    }
}

// The same count of 3 gives different lines depending on the call that reaches it. Here the counts
// run show 1, show 2, reward 3, and LogReward sends only af_reward_3; when a show reaches 3,
// analytics gets reward_3 too.
TEST_F(AnalyticsTrackingTest, AClosedVideoThenAWatchedOneSendsOnlyTheAttributionMilestoneAtThree) {
    AnalyticsEvents::LogRewardOnScreen();  // closed before the reward
    EXPECT_EQ(services.Take(), (Lines{"analytics event reward_1", "attribution event af_reward_1"}));
    AnalyticsEvents::LogRewardOnScreen();
    EXPECT_EQ(services.Take(), Lines{});
    AnalyticsTracking::LogReward();
    EXPECT_EQ(Count(AnalyticsTracking::SHOW_RV_COUNT), 3);
    EXPECT_EQ(services.Take(), Lines{"attribution event af_reward_3"});
}

// Every interstitial counts twice, once when the game decides to show it and once when it appears.
// Number n brings the counter to 2n-1 and then 2n, so 3 and 5 fall on the decisions of the second
// and third, and 10 on the appearance of the fifth.
TEST_F(AnalyticsTrackingTest, InterstitialsServedByTheMediationNetworkReachTheirMilestones) {
    std::vector<std::pair<int, Lines>> seen;
    for (int interstitial = 1; interstitial <= 6; ++interstitial) {
        AnalyticsTracking::LogInter();  // the decision that shows
        // The two arguments may be evaluated in either order, which does no harm: reading the
        // counter records no line and taking the lines changes no counter.
        seen.emplace_back(Count(AnalyticsTracking::SHOW_INTER_COUNT), services.Take());
        AnalyticsEvents::LogInterOnScreen();  // the network puts it on screen
        seen.emplace_back(Count(AnalyticsTracking::SHOW_INTER_COUNT), services.Take());
    }
    // The decisions at 3 and 5 send the attribution milestone alone; the appearance at 10 sends an
    // analytics event before it.
    const std::vector<std::pair<int, Lines>> want = {
        {1, {}},
        {2, {}},
        {3, {"attribution event af_inters_3"}},
        {4, {}},
        {5, {"attribution event af_inters_5"}},
        {6, {}},
        {7, {}},
        {8, {}},
        {9, {}},
        {10, {"analytics event inters_10", "attribution event af_inters_10"}},
        {11, {}},
        {12, {}},
    };
    EXPECT_EQ(seen, want);
}

// LogInterOnScreen is never called here, so the counter stops at 1 instead of reaching 2, while
// the placement event has already gone out with the decision.
TEST_F(AnalyticsTrackingTest, ADecisionWithNoAdStillSendsItsEventAndCountsOnce) {
    AnalyticsEvents::LogInterShow("bopeebo", "replay_lose");
    EXPECT_EQ(Count(AnalyticsTracking::SHOW_INTER_COUNT), 1);
    EXPECT_EQ(services.Take(), Lines{"analytics event interstitial_show level=bopeebo placement=replay_lose"});
}

TEST_F(AnalyticsTrackingTest, WithAnalyticsNeverReadyOnlyCountersAndAttributionGoOut) {
    // Overrides the flag that SetUp turned on, before anything is reported.
    AnalyticsBootstrap::isAnalyticsReady = false;
    ActionHelper::LogLevelStart("tutorial");
    VariableSystem::TotalCoinEarn(10);
    // Raises the video counter to 1, so af_reward_1 goes out while its analytics twin reward_1 is
    // held back. LogRewardShow below then raises it to 2, which is no milestone.
    AnalyticsEvents::LogRewardOnScreen();
    ActionHelper::LogRewardShow("spin", "lucky_wheel");
    AnalyticsEvents::LogInterShow("tutorial", "back_home");
    // Of the three lines an impression gives when analytics is ready, only the attribution revenue
    // is left.
    AnalyticsEvents::LogAdImpression("HouseNetwork", "unit", "INTER", 0.5);
    EXPECT_EQ(services.Take(), (Lines{"attribution event af_reward_1",
                                      "attribution revenue HouseNetwork mediation=3 revenue=0.5 USD ad_type=INTER"}));
    EXPECT_EQ(Count(AnalyticsTracking::SHOW_RV_COUNT), 2);
    EXPECT_EQ(Count(AnalyticsTracking::SHOW_INTER_COUNT), 1);
    // The direct property setter does not look at readiness.
    AnalyticsTracking::SetUserProperty("level_reach", "2");
    EXPECT_EQ(services.Take(), Lines{"analytics property level_reach=2"});
}
