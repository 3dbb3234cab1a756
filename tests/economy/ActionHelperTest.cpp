// The shared rules: points, the rating ratio and its grade, coins, the next day, delayed
// actions, and the ad and analytics entry points.
#include "economy/ActionHelper.h"

#include "data/Catalogue.h"
#include "data/FreeMode.h"
#include "economy/AdsGateway.h"
#include "engine/core/Clock.h"
#include "engine/ui/Localization.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/AssetRoots.h"
#include "platform/Store.h"
#include "sdk/AnalyticsEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

using Beatclash::Data::FreeMode;
using Beatclash::Data::NameMode;
using Beatclash::Data::TypePlay;
using Beatclash::GamePlay::Rating;
using Beatclash::Platform::DateTime;

namespace {

// Checks the static rules of ActionHelper against a fixture catalogue and an in-memory store.
// Tests put the battle's state into VariableSystem, call a rule, then read back its return value
// and what it stored. The store, asset roots, catalogue, translator, ad policy and analytics sink
// are shared by the whole process, so SetUp and TearDown put them in a known state around each
// test.
class ActionHelperTest : public ::testing::Test {
 protected:
    void SetUp() override {
        store = Beatclash::Platform::Store::OpenInMemory();
        CustomPlayerPrefs::AttachStore(*store);
        Beatclash::Platform::SetAssetRoots(
            {std::filesystem::path(BEATCLASH_SOURCE_DIR) / "tests" / "fixtures" / "catalogue"});
        // Dropped after the roots change, so that data loaded from other roots is not used again
        // and the next read comes from the fixture. The localisation cache is cleared for the same
        // reason.
        Beatclash::Data::UnloadCatalogue();
        Beatclash::Platform::Localization::Instance().ClearCache();
    }
    void TearDown() override {
        // Tests register a policy, a sink and a translator that live in, or refer to, local
        // variables of the test body. Those are gone by now, so the links are cut before anything
        // can call through them.
        AdsGateway::SetPolicy(nullptr);
        AnalyticsEvents::SetSink(nullptr);
        ActionHelper::SetTranslator(nullptr);
        // The store itself is destroyed with the fixture, after this method, so it has to be
        // detached here first.
        CustomPlayerPrefs::DetachStore();
        Beatclash::Platform::SetAssetRoots({});
        Beatclash::Data::UnloadCatalogue();
    }
    std::unique_ptr<Beatclash::Platform::Store> store;
};

}  // namespace

// Points are a base for the rating plus a bonus of 0, 1 or 2 for the difficulty: Good for player 1
// on Hard is 7 + 2 = 9. Good is worth two points less for player 2. The lowest rating and an
// unknown one stay at 0, without the bonus.
TEST_F(ActionHelperTest, PointsPerRatingSideAndDifficulty) {
    struct Case {
        Rating rating;
        int player;
        int easy, normal, hard;
    };
    const Case cases[] = {{Rating::Sick, 1, 10, 11, 12},       {Rating::Sick, 2, 10, 11, 12},
                          {Rating::Good, 1, 7, 8, 9},          {Rating::Good, 2, 5, 6, 7},
                          {Rating::Bad, 1, 1, 2, 3},           {Rating::Shit, 1, 0, 0, 0},
                          {static_cast<Rating>(9), 1, 0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ActionHelper::GetScorePlus(c.rating, c.player, TypePlay::Easy), c.easy);
        EXPECT_EQ(ActionHelper::GetScorePlus(c.rating, c.player, TypePlay::Normal), c.normal);
        EXPECT_EQ(ActionHelper::GetScorePlus(c.rating, c.player, TypePlay::Hard), c.hard);
    }
    // An unknown difficulty has no bonus.
    EXPECT_EQ(ActionHelper::GetScorePlus(Rating::Sick, 1, static_cast<TypePlay>(4)), 10);
    // The one-argument form gives the difficulty's bonus alone; the 2 for Hard is the gap between
    // 10 and 12 in the table.
    EXPECT_EQ(ActionHelper::GetScorePlus(static_cast<TypePlay>(4)), 0);
    EXPECT_EQ(ActionHelper::GetScorePlus(TypePlay::Hard), 2);
}

TEST_F(ActionHelperTest, TheCoinGiftIsAQuarterTruncatedTowardZero) {
    // 1001 / 4 is 250.25, and the fraction is dropped.
    EXPECT_EQ(ActionHelper::GetCoinGift(1001), 250);
    EXPECT_EQ(ActionHelper::GetCoinGift(-7), 0);
    EXPECT_EQ(ActionHelper::GetCoinGift(3), 0);
}

// Each grade includes its lower limit: 95 is S, 65 A, 55 B and 45 C, and just below each the next
// grade begins. Exactly -1 gives F, while its neighbours -0.5 and -2 give D, so F is matched by
// value and not by range. Ratios that are not finite have no grade.
TEST_F(ActionHelperTest, GradeBoundaries) {
    struct Case {
        float ratio;
        const char* grade;
    };
    const Case cases[] = {{100, "S"},
                          {95, "S"},
                          {94.99f, "A"},
                          {65, "A"},
                          {64.99f, "B"},
                          {55, "B"},
                          {54.99f, "C"},
                          {45, "C"},
                          {44.9f, "D"},
                          {0, "D"},
                          {-0.5f, "D"},
                          {-1, "F"},
                          {-2, "D"},
                          {std::numeric_limits<float>::quiet_NaN(), ""},
                          {std::numeric_limits<float>::infinity(), ""},
                          {-std::numeric_limits<float>::infinity(), ""}};
    for (const Case& c : cases) EXPECT_EQ(ActionHelper::GetText(c.ratio), c.grade) << c.ratio;
}

TEST_F(ActionHelperTest, APerfectFreeModeBattleRatesOneHundredAndKeepsTheBest) {
    VariableSystem::TypeMode(NameMode::FreeMode);
    VariableSystem::TypePlay(TypePlay::Normal);
    VariableSystem::IdTabSelected(0);
    VariableSystem::CurrentSong(1);  // Lantern, stored difficulty Normal
    VariableSystem::MaxScore(100);
    // MaxScore holds the number of notes here, not points: 100 notes at 11 points each on Normal
    // make 1100 the perfect score, which is 100 percent.
    EXPECT_FLOAT_EQ(ActionHelper::SetRatioRating(100 * 11), 100.0f);
    EXPECT_FLOAT_EQ(VariableSystem::RatioRatingTMP(), 100.0f);
    // Rating a battle uses up the note count, so each later battle has to set it again before it
    // is rated.
    EXPECT_EQ(VariableSystem::MaxScore(), 0);
    // Tab 0 and song 1 are the selection made above; the best ratio is kept for that song.
    EXPECT_FLOAT_EQ(FreeMode::GetRatioRating(0, 1), 100.0f);

    // A worse battle is reported but does not replace the best.
    VariableSystem::MaxScore(100);
    // 550 of 1100 points.
    EXPECT_FLOAT_EQ(ActionHelper::SetRatioRating(550), 50.0f);
    EXPECT_FLOAT_EQ(VariableSystem::RatioRatingTMP(), 50.0f);
    EXPECT_FLOAT_EQ(FreeMode::GetRatioRating(0, 1), 100.0f);
}

// The same score of 60 over 10 notes is rated against a different perfect score: 10 * 12 = 120 on
// Hard gives 50, and 10 * 10 = 100 on Easy gives 60.
TEST_F(ActionHelperTest, ThePerfectScoreFollowsTheChosenDifficulty) {
    VariableSystem::IdTabSelected(1);
    VariableSystem::CurrentSong(0);
    VariableSystem::TypePlay(TypePlay::Hard);
    VariableSystem::MaxScore(10);
    EXPECT_FLOAT_EQ(ActionHelper::SetRatioRating(60), 50.0f);
    VariableSystem::TypePlay(TypePlay::Easy);
    VariableSystem::MaxScore(10);
    EXPECT_FLOAT_EQ(ActionHelper::SetRatioRating(60), 60.0f);
}

TEST_F(ActionHelperTest, StoryModeRatesZeroAndABattleWithoutNotesStoresNoRatio) {
    VariableSystem::TypeMode(NameMode::StoryMode);
    VariableSystem::MaxScore(50);
    // Story mode ignores the score, yet still clears the note count and stores its ratio: 0 counts
    // as a ratio, unlike the case without notes below.
    EXPECT_FLOAT_EQ(ActionHelper::SetRatioRating(500), 0.0f);
    EXPECT_EQ(VariableSystem::MaxScore(), 0);
    EXPECT_TRUE(VariableSystem::HasRatioRatingTMP());

    // A free-mode battle without player notes, after a good one, whatever its score: the best
    // stays, and no ratio is left for the results (a stored one that is no number would read
    // back as 0 once the store has saved it).
    VariableSystem::TypeMode(NameMode::FreeMode);
    VariableSystem::IdTabSelected(0);
    VariableSystem::CurrentSong(0);
    VariableSystem::MaxScore(10);
    ActionHelper::SetRatioRating(80);
    // Without a best above zero, the check that the best is kept would prove little.
    ASSERT_GT(FreeMode::GetRatioRating(0, 0), 0.0f);
    const float best = FreeMode::GetRatioRating(0, 0);
    for (int score : {0, 7, -3}) {
        // The call before the loop left the note count at 0 and nothing sets it again, so the
        // perfect score is 0. Floating-point division then gives NaN for 0, plus infinity for 7
        // and minus infinity for -3. Plus infinity is greater than any stored best, so a plain
        // comparison would let it replace the real one.
        const float ratio = ActionHelper::SetRatioRating(score);
        EXPECT_FALSE(std::isfinite(ratio)) << score << ": no ratio";
        EXPECT_EQ(ActionHelper::GetText(ratio), "") << score;
        EXPECT_FALSE(VariableSystem::HasRatioRatingTMP()) << score;
        EXPECT_FLOAT_EQ(FreeMode::GetRatioRating(0, 0), best) << score << ": the best is kept";
    }
}

// Covers 30-day and 31-day months, the year's end and both century rules: 1900 is not a leap year,
// 2000 is.
TEST_F(ActionHelperTest, TheNextDayRollsOverMonthsYearsAndLeapDays) {
    struct Case {
        int y, m, d;
        int wantY, wantM, wantD;
    };
    const Case cases[] = {{2023, 8, 31, 2023, 9, 1},  {2023, 9, 30, 2023, 10, 1}, {2023, 12, 31, 2024, 1, 1},
                          {2024, 2, 28, 2024, 2, 29}, {2023, 2, 28, 2023, 3, 1},  {2024, 2, 29, 2024, 3, 1},
                          {1900, 2, 28, 1900, 3, 1},  {2000, 2, 28, 2000, 2, 29}, {2024, 5, 14, 2024, 5, 15}};
    for (const Case& c : cases) {
        // Starts late in the evening so the check also shows that the result is midnight of the
        // next day, not the same time 24 hours on. The optional is read unchecked because the
        // dates in the table are all valid.
        const DateTime late = *DateTime::FromParts(c.y, c.m, c.d, 23, 59, 58, 500);
        const DateTime next = ActionHelper::ConfigTimeLateMonth(late);
        EXPECT_EQ(next, *DateTime::FromParts(c.wantY, c.wantM, c.wantD)) << late.ToText() << " -> " << next.ToText();
    }
}

// The last argument chooses the clock: true counts real time, false counts game time, which
// follows the time scale. Both actions are queued before the scale drops to 0, so the pause
// applies to one already waiting.
TEST_F(ActionHelperTest, StartActionWaitsGameOrRealTime) {
    Beatclash::Platform::Clock clock(Beatclash::Platform::ClockMode::Simulated, 10);
    Beatclash::Platform::TimedTasks tasks(clock);
    int gameRuns = 0, realRuns = 0;
    ActionHelper::StartAction(
        tasks, [&] { ++gameRuns; }, 0.5f, false);
    ActionHelper::StartAction(
        tasks, [&] { ++realRuns; }, 0.5f, true);
    clock.SetTimeScale(0.0f);  // a full-screen ad stops game time
    for (int frame = 0; frame < 10; ++frame) {
        clock.Tick();
        tasks.Run(Beatclash::Platform::TaskPhase::Update);
    }
    // Ten ticks cover the half second in real time, while game time has not moved; the game-time
    // action is held back, not dropped.
    EXPECT_EQ(realRuns, 1);
    EXPECT_EQ(gameRuns, 0);
    clock.SetTimeScale(1.0f);
    for (int frame = 0; frame < 10; ++frame) {
        clock.Tick();
        tasks.Run(Beatclash::Platform::TaskPhase::Update);
    }
    EXPECT_EQ(gameRuns, 1);
    // Ticking on does not run the real-time action a second time.
    EXPECT_EQ(realRuns, 1);
}

TEST_F(ActionHelperTest, TheDifficultyLabelIsTheTranslatedTermInUpperCase) {
    // The game's localisation: the fixture's English names the easy term "Easy"; a term it does
    // not translate reads as itself.
    EXPECT_EQ(ActionHelper::GetLocalizeTypePlay(TypePlay::Easy), "EASY");
    EXPECT_EQ(ActionHelper::GetLocalizeTypePlay(TypePlay::Normal), "NORMAL");
    std::vector<std::string> asked;
    // Replaces the game's localisation and records each term it is asked for, so the last check
    // can tell which calls reached it.
    ActionHelper::SetTranslator([&](std::string_view term) {
        asked.emplace_back(term);
        return term == "Hard" ? std::string("Difícil") : std::string(term);
    });
    // The í takes more than one byte in UTF-8, so upper-casing byte by byte as ASCII would leave
    // it small.
    EXPECT_EQ(ActionHelper::GetLocalizeTypePlay(TypePlay::Hard), "DIFÍCIL");
    EXPECT_EQ(ActionHelper::GetLocalizeTypePlay(TypePlay::Normal), "NORMAL");
    // An unknown difficulty gives an empty label without asking the translator; `asked` holds only
    // the other two terms.
    EXPECT_EQ(ActionHelper::GetLocalizeTypePlay(static_cast<TypePlay>(3)), "");
    EXPECT_EQ(asked, (std::vector<std::string>{"Hard", "Normal"}));
}

TEST_F(ActionHelperTest, TheCurrentOpponentsPicture) {
    // Stored under the mode current at this point. After the switch, story mode reads its own
    // value, which was never set, and so gets Boss00.
    VariableSystem::IdBoss(1);
    EXPECT_EQ(ActionHelper::GetSprite(Beatclash::Data::TypeSprite::Icon), "Art/Boss/Boss01/Icon.svg");
    VariableSystem::TypeMode(NameMode::StoryMode);  // the opponent is chosen per mode
    EXPECT_EQ(ActionHelper::GetSprite(Beatclash::Data::TypeSprite::Body), "Art/Boss/Boss00/Body.svg");
}

namespace {

// Stands in for the ad layer: each request is written down as text, and the reward callback is
// kept rather than answered. The test then decides when the answer comes and what it is, as with a
// video that ends some time after it was asked for.
struct ScriptedPolicy : AdsPolicy {
    std::vector<std::string> calls;
    std::function<void(bool)> pendingReward;
    void CheckShowInterAds(const std::string& where, const std::string& nameSong, TypeInter typeInter,
                           std::function<void(bool)>) override {
        calls.push_back("inter " + where + " " + nameSong + " " + std::to_string(static_cast<int>(typeInter)));
    }
    bool ShowRewardAds(const std::string& where, int level, std::function<void(bool)> callback) override {
        calls.push_back("reward " + where + " " + std::to_string(level));
        pendingReward = std::move(callback);
        return true;
    }
};

}  // namespace

// With no policy the request returns false and the callback is not called at all, so a caller must
// not wait for an answer of false. With ads removed the reward is granted at once, before the call
// returns.
TEST_F(ActionHelperTest, RewardedVideosWithoutAnAdLayerGetNoAnswerUnlessAdsAreRemoved) {
    std::vector<bool> answers;
    auto record = [&](bool granted) { answers.push_back(granted); };
    EXPECT_FALSE(ActionHelper::ShowRewardAds("GetHeart_InHome", 0, record));
    EXPECT_TRUE(answers.empty());

    VariableSystem::IsRemoveAdsHack(true);
    EXPECT_TRUE(ActionHelper::ShowRewardAds("GetHeart_InHome", 0, record));
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    ActionHelper::ShowRewardAds("GetHeart_InHome", 0, nullptr);  // no callback: nothing to call
}

TEST_F(ActionHelperTest, AdRequestsGoToThePolicyWithTheirArguments) {
    ScriptedPolicy policy;
    AdsGateway::SetPolicy(&policy);
    ActionHelper::CheckShowInter("Inter_WinGame_FreeMode", "lantern", TypeInter::Gameplay);
    std::vector<bool> answers;
    ActionHelper::ShowRewardAds("TrySongFreeMode", 3, [&](bool granted) { answers.push_back(granted); });
    // The place, song name and level arrive unchanged; the 1 is the numeric value of
    // TypeInter::Gameplay.
    EXPECT_EQ(policy.calls,
              (std::vector<std::string>{"inter Inter_WinGame_FreeMode lantern 1", "reward TrySongFreeMode 3"}));
    // Calling an empty std::function throws, so the test stops here if no callback was handed
    // over.
    ASSERT_TRUE(policy.pendingReward);
    // The answer goes through the kept callback to the caller's own function, here a refusal.
    policy.pendingReward(false);
    EXPECT_EQ(answers, (std::vector<bool>{false}));

    VariableSystem::IsRemoveAdsHack(true);
    ActionHelper::ShowRewardAds("TrySongFreeMode", 3, [&](bool granted) { answers.push_back(granted); });
    EXPECT_EQ(policy.calls.size(), 2u);  // granted here, the policy never asked
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

namespace {

// Turns each event into one line of text, so a single comparison checks which events were sent,
// their arguments and their order.
struct RecordingSink : AnalyticsEventSink {
    std::vector<std::string> events;
    void LogLevelStart(const std::string& level) override { events.push_back("level_start " + level); }
    void LogLevelWin(const std::string& level, const std::string& time) override {
        events.push_back("level_win " + level + " " + time);
    }
    void LogLevelLose(const std::string& level, const std::string& time) override {
        events.push_back("level_lose " + level + " " + time);
    }
    void LogRewardShow(const std::string& level, const std::string& placement) override {
        events.push_back("rewarded_video_show " + level + " " + placement);
    }
    void LogLevelReach(const std::string& level) override { events.push_back("level_reach " + level); }
    void LogDaysPlaying(int days) override { events.push_back("days_playing " + std::to_string(days)); }
};

}  // namespace

TEST_F(ActionHelperTest, AnalyticsShortcuts) {
    RecordingSink sink;
    AnalyticsEvents::SetSink(&sink);
    ActionHelper::LogLevelStart("glass");
    // The helper takes the time before the level, and the sink receives the level first. The time
    // is text and is passed on as given.
    ActionHelper::LogStatusWinLose(LevelPassStatus::Pass, "83.5", "glass");
    ActionHelper::LogStatusWinLose(LevelPassStatus::Fail, "12", "lantern");
    // Repass and FailAfterPassed send no event; the expected list goes straight from the loss to
    // the reward.
    ActionHelper::LogStatusWinLose(LevelPassStatus::Repass, "1", "glass");
    ActionHelper::LogStatusWinLose(LevelPassStatus::FailAfterPassed, "1", "glass");
    // The arguments reach the sink in the other order: "Home_UI" arrives as the level and the
    // reward's name as the placement.
    ActionHelper::LogRewardShow("Reward_Spin_Lucky_Wheel", "Home_UI");
    ActionHelper::LogLevelReach(4);
    ActionHelper::LogDaysPlaying(9);
    EXPECT_EQ(sink.events,
              (std::vector<std::string>{"level_start glass", "level_win glass 83.5", "level_lose lantern 12",
                                        "rewarded_video_show Home_UI Reward_Spin_Lucky_Wheel", "level_reach 4",
                                        "days_playing 9"}));
}
