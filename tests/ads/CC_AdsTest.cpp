// The mediation adapter on scripted networks: rewarded answers, the retry delays of failed
// loads, the game paused under interstitials with the found time scale given back, the
// fall-back to the second network's interstitial, and the revenue reports.
#include "AdsTestSupport.h"

#include "economy/ActionHelper.h"

#include <gtest/gtest.h>

namespace AdsTest {
namespace {

// Records each answer in order, so a test can check both the value and how many times it came. The
// callback holds a pointer to this object, which must therefore outlive the request.
struct Answers {
    std::vector<bool> values;
    std::function<void(bool)> Callback() {
        return [this](bool granted) { values.push_back(granted); };
    }
};

// Three requests share one run, so that an answer delivered to an earlier screen's callback would
// show up in that screen's list.
TEST(CC_AdsTest, RewardedAnswersReachTheAskingScreenOnce) {
    AdsRun run(nlohmann::json{{"mediation", {{"rewarded", {{"rewardAfterSeconds", 3}}}}}});
    run.Settle();
    // Watched to the reward, then closed.
    Answers watched;
    ActionHelper::ShowRewardAds("Lucky_Wheel_Spin", 0, watched.Callback());
    ASSERT_TRUE(run.WaitForCard(1));
    EXPECT_FLOAT_EQ(run.engine->GetClock().TimeScale(), 1.0f) << "a rewarded ad leaves the time scale alone";
    // Passes the 3 s reward point with the card still open, which separates earning the reward
    // from answering: the list must stay empty until the close.
    run.Seconds(3.2);
    EXPECT_TRUE(watched.values.empty()) << "no answer before the close";
    run.Press("btnClose");
    run.Frames(2);
    EXPECT_EQ(watched.values, std::vector<bool>{true});
    run.Seconds(1);
    // Skipped: the close answers false; the earlier screen hears nothing more.
    Answers skipped;
    ActionHelper::ShowRewardAds("Shop_Skin", 0, skipped.Callback());
    ASSERT_TRUE(run.WaitForCard(1));
    run.Seconds(1);
    // Only about 1 s has been watched, short of the 3 s reward point, so the answer must be false.
    run.Press("btnSkip");
    run.Seconds(1);
    EXPECT_EQ(skipped.values, std::vector<bool>{false});
    EXPECT_EQ(watched.values, std::vector<bool>{true});
    // A request without a callback answers nobody, not the screen before it.
    ActionHelper::ShowRewardAds("Shop_Skin", 0, nullptr);
    // The null callback must replace the one before it; if the old one stayed registered, the skip
    // below would add a second false to `skipped`.
    ASSERT_TRUE(run.WaitForCard(1));
    run.Press("btnSkip");
    run.Seconds(1);
    EXPECT_EQ(skipped.values, std::vector<bool>{false});
    // One for each card opened, including the request that had no callback.
    EXPECT_EQ(run.analytics.rewardOnScreen, 3);
}

TEST(CC_AdsTest, NoRewardedAdMeansNoAnswerAndADisplayFailureAnswersFalseOnce) {
    {
        // A fill of 0 leaves the network without a rewarded ad, so the request is refused at once
        // and its callback stays unused.
        AdsRun run(nlohmann::json{{"mediation", {{"rewarded", {{"fill", 0}}}}}});
        run.Settle();
        Answers none;
        EXPECT_FALSE(ActionHelper::ShowRewardAds("GetHeart_InHome", 0, none.Callback()))
            << "the request itself says nothing was shown";
        run.Seconds(3);
        EXPECT_TRUE(none.values.empty());
        EXPECT_TRUE(run.Logged("Show Reward Ads : False"));
        // The flag must not stay set after a refused request, as no close will come to clear it.
        EXPECT_FALSE(CC_Ads::Current->isShowingNormalAd);
    }
    // The list is taken one display at a time: the first fails, the second works.
    AdsRun run(nlohmann::json{{"mediation", {{"rewarded", {{"displayFailures", {true, false}}}}}}});
    run.Settle();
    Answers failed;
    EXPECT_TRUE(ActionHelper::ShowRewardAds("GetHeart_InHome", 0, failed.Callback())) << "its answer will come";
    run.Seconds(2);
    EXPECT_EQ(failed.values, std::vector<bool>{false});
    EXPECT_FALSE(run.CardOpen());
    EXPECT_FALSE(CC_Ads::Current->isShowingNormalAd);
    // The next load serves the next request normally; the failed screen is not called again.
    Answers next;
    ActionHelper::ShowRewardAds("GetHeart_InHome", 0, next.Callback());
    ASSERT_TRUE(run.WaitForCard(1));
    // No reward time is set here, so the wait has to outlast the default one for the close to
    // answer true.
    run.Seconds(5.2);
    run.Press("btnClose");
    run.Frames(2);
    EXPECT_EQ(next.values, std::vector<bool>{true});
    EXPECT_EQ(failed.values, std::vector<bool>{false});
}

TEST(CC_AdsTest, FailedLoadsRetryAfterDoublingDelaysUpToAMinuteAndASuccessResets) {
    // Seven failures, then an ad; after it is shown the next load fails again.
    AdsRun run(nlohmann::json{{"mediation",
                               {{"interstitial",
                                 {{"outcomes", {"fail", "fail", "fail", "fail", "fail", "fail", "fail", "ok", "fail"}},
                                  {"loadDelaySeconds", 0}}}}}});
    // The seven delays add up to 190 s, and 2 s are spare for the eighth load to fill.
    run.Seconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 2);
    const auto loads = run.Events("load", "interstitial", "mediation");
    // The first load and its seven retries.
    ASSERT_GE(loads.size(), 8u);
    // The delay doubles up to 64 s and then stays there, which is why 64 appears twice.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (std::size_t i = 0; i < 7; ++i) {
        const double gap = loads[i + 1]["gameTime"].get<double>() - loads[i]["gameTime"].get<double>();
        // Timers fire on whole frames, so each gap may be off by up to two frames of a 60th of a
        // second.
        EXPECT_NEAR(gap, expected[i], 2.0 / 60.0) << "retry " << i + 1;
    }
    EXPECT_EQ(CC_Ads::Current->retryAttemptInter, 0) << "the eighth load filled";
    ActionHelper::CheckShowInter("Inter_WinGame_FreeMode", "lantern", TypeInter::Gameplay);
    ASSERT_TRUE(run.WaitForCard(2));
    // Long enough for the card to close by itself, yet it must end less than 2 s after that close:
    // the ninth load fails at once, and its retry would otherwise spoil the count of nine.
    run.Seconds(6);
    const auto after = run.Events("load", "interstitial", "mediation");
    ASSERT_EQ(after.size(), 9u) << "the close loaded again";
    run.Seconds(2.1);
    const auto retried = run.Events("load", "interstitial", "mediation");
    ASSERT_EQ(retried.size(), 10u);
    // Entries 8 and 9 are the load made at the close and its retry. Had the success not reset the
    // attempts, this gap would be 64 s instead of 2 s.
    EXPECT_NEAR(retried[9]["gameTime"].get<double>() - retried[8]["gameTime"].get<double>(), 2.0, 2.0 / 60.0)
        << "a success starts the delays over";
}

TEST(CC_AdsTest, RetriesWaitWhileTheGameIsPaused) {
    AdsRun run(nlohmann::json{{"mediation", {{"rewarded", {{"outcomes", {"fail", "ok"}}, {"loadDelaySeconds", 0}}}}}});
    // Half a second is enough for the first load to fail and its 2 s retry to be scheduled before
    // the pause.
    run.Frames(30);
    run.engine->GetClock().SetTimeScale(0.0f);
    // Frames still run for 10 s of real time, five times the delay, so a retry timed on real time
    // would be caught here.
    run.Seconds(10);
    EXPECT_EQ(run.Events("load", "rewarded").size(), 1u) << "a retry on game time waits for the game";
    run.engine->GetClock().SetTimeScale(1.0f);
    // More than the rest of the delay needs, since part of it ran before the pause.
    run.Seconds(2.1);
    EXPECT_EQ(run.Events("load", "rewarded").size(), 2u);
}

TEST(CC_AdsTest, AnInterstitialPausesTheGameAndGivesBackTheTimeScaleItFound) {
    // The 0 case matters most: code that simply set the scale to 1 at the close would pass the
    // first case and resume a paused battle in the second.
    const float scales[] = {1.0f, 0.0f};  // playing; a battle paused under its pause panel
    for (float found : scales) {
        AdsRun run;
        run.Settle();
        run.engine->GetClock().SetTimeScale(found);
        // Calls the interface directly, so the placement counting in ActionHelper has no say in
        // whether the ad is shown.
        CC_Interface::current->ShowInterAds("Inter_BackHome_FreeMode", "lantern");
        ASSERT_TRUE(run.WaitForCard(2)) << found;
        run.Frames(1);
        EXPECT_FLOAT_EQ(run.engine->GetClock().TimeScale(), 0.0f) << "paused under the ad";
        EXPECT_TRUE(CC_Ads::Current->isShowingNormalAd);
        // The time scale is 0 throughout, so the card's own closing can't depend on game time.
        run.Seconds(6);
        EXPECT_FALSE(run.CardOpen()) << "the card closes by itself";
        EXPECT_FLOAT_EQ(run.engine->GetClock().TimeScale(), found) << "the scale it found";
    }
    // A display failure gives the game back too.
    AdsRun run(nlohmann::json{{"mediation", {{"interstitial", {{"displayFailures", {true}}}}}}});
    run.Settle();
    CC_Interface::current->ShowInterAds("Inter_BackHome_FreeMode", "lantern");
    // No card is awaited, as the display fails; the time covers the loading step before the
    // attempt and the failure that follows.
    run.Seconds(2.5);
    EXPECT_FLOAT_EQ(run.engine->GetClock().TimeScale(), 1.0f);
    EXPECT_FALSE(CC_Ads::Current->isShowingNormalAd);
    EXPECT_TRUE(run.Logged("LogEventAdsInterFail : code -23 display failed"));
}

TEST(CC_AdsTest, WithoutAMediationInterstitialTheSecondNetworksIsShownAndReplaced) {
    AdsRun run(nlohmann::json{{"mediation", {{"interstitial", {{"fill", 0}}}}},
                              {"second", {{"interstitial", {{"revenueUsd", 0.0015}}}}}});
    run.Settle();
    // Taken as a baseline, so the check after the close counts the replacement and not the loads
    // made at the start.
    const std::size_t loadedBefore = run.Events("loaded", "interstitial", "second").size();
    ASSERT_GE(loadedBefore, 1u);
    CC_Interface::current->ShowInterAds("Inter_LoseGame_FreeMode", "lantern");
    ASSERT_TRUE(run.WaitForCard(2));
    EXPECT_EQ(run.Shown("interstitial", "second"), 1);
    EXPECT_FLOAT_EQ(run.engine->GetClock().TimeScale(), 0.0f);
    EXPECT_TRUE(run.Logged("HandleAdOpening event received"));
    run.Seconds(6);
    EXPECT_TRUE(run.Logged("HandleAdClosed event received"));
    EXPECT_FLOAT_EQ(run.engine->GetClock().TimeScale(), 1.0f);
    // Micro-units divided as a fraction.
    ASSERT_EQ(run.analytics.revenues.size(), 1u);
    // 0.0015 USD is 1500 micro-units; a whole-number division by 1,000,000 would report 0.
    EXPECT_DOUBLE_EQ(run.analytics.revenues[0], 0.0015);
    // The used one was replaced at its close, so the next request is served at once.
    EXPECT_EQ(run.Events("loaded", "interstitial", "second").size(), loadedBefore + 1);
    CC_Interface::current->ShowInterAds("Inter_LoseGame_FreeMode", "lantern");
    ASSERT_TRUE(run.WaitForCard(2));
    EXPECT_EQ(run.Shown("interstitial", "second"), 2);
    // The mediation network never had one: the attempts are still reported.
    EXPECT_EQ(run.analytics.interShows.size(), 2u);
    EXPECT_EQ(run.analytics.interOnScreen, 0);
}

TEST(CC_AdsTest, NeitherNetworkHavingAnInterstitialShowsNothing) {
    AdsRun run(nlohmann::json{{"mediation", {{"interstitial", {{"fill", 0}}}}},
                              {"second", {{"interstitial", {{"fill", 0}}}}}});
    run.Settle();
    CC_Interface::current->ShowInterAds("Inter_WinGame_StoryMode", "lantern");
    run.Seconds(3);
    // Banners and MRECs may be displayed without a request, so they are taken out of the
    // comparison: all displays must equal those two formats, leaving no full-screen ad.
    EXPECT_EQ(run.Events("displayed").size(),
              0u + run.Events("displayed", "banner").size() + run.Events("displayed", "mrec").size());
    EXPECT_TRUE(run.Logged("Second network interstitial is not ready yet"));
    EXPECT_FLOAT_EQ(run.engine->GetClock().TimeScale(), 1.0f);
}

TEST(CC_AdsTest, WhileACardIsUpItTakesEveryKey) {
    AdsRun run;
    run.Settle();
    Input& input = run.engine->GetInput();
    CC_Interface::current->ShowInterAds("Inter_WinGame_FreeMode", "lantern");
    ASSERT_TRUE(run.WaitForCard(2));
    input.PushKey(Key::Left, true, 0.0);
    run.Frames(1);
    // The press must be hidden in each of the three ways a game can read it: the key going down,
    // the key held, and the list of events.
    EXPECT_FALSE(input.GetKeyDown(Key::Left));
    EXPECT_FALSE(input.GetKey(Key::Left));
    EXPECT_TRUE(input.KeyEvents().empty());
    // Left is released while the card is still up, so the press after the close is a new one and
    // not a key already held.
    input.PushKey(Key::Left, false, 0.0);
    input.PushKey(Key::Return, true, 0.0);  // the card's own key: close
    run.Frames(2);
    EXPECT_FALSE(run.CardOpen());
    input.PushKey(Key::Left, true, 0.0);
    run.Frames(1);
    EXPECT_TRUE(input.GetKeyDown(Key::Left)) << "the keys are the game's again";
}

TEST(CC_AdsTest, PaidImpressionsOfEveryMediationFormatAreReported) {
    AdsRun run(nlohmann::json{{"mediation", {{"interstitial", {{"revenueUsd", 0.02}}}}}});
    run.Settle();
    // Nothing has been requested yet: the banner displayed from the start reports its impression
    // by itself.
    EXPECT_NE(std::find(run.analytics.impressions.begin(), run.analytics.impressions.end(), "BANNER"),
              run.analytics.impressions.end());
    CC_Interface::current->ShowInterAds("Inter_WinGame_FreeMode", "lantern");
    ASSERT_TRUE(run.WaitForCard(2));
    // Checked with the card still open, so the impression has to be reported when the ad is
    // displayed and not at its close.
    EXPECT_NE(std::find(run.analytics.impressions.begin(), run.analytics.impressions.end(), "INTER"),
              run.analytics.impressions.end());
    const auto revenue = run.Events("revenue", "interstitial");
    // Exactly one entry, so a single display must not be paid twice; the amount and the placement
    // name must arrive unchanged.
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_DOUBLE_EQ(revenue[0]["revenueUsd"].get<double>(), 0.02);
    EXPECT_EQ(revenue[0]["placement"], "Inter_WinGame_FreeMode");
}

}  // namespace
}  // namespace AdsTest
