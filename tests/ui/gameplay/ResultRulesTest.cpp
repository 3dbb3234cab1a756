// The rules behind the results screens that need no scene: the lucky-coin zones, the
// cadence of the rate and cross-promotion prompts, the coin reward, the quests a win marks,
// the story week's rows and record, and the first-win count.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/DataQuest.h"
#include "data/StoryMode.h"
#include "economy/ActionHelper.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/Store.h"
#include "ui/gameplay/LuckyCoinZones.h"
#include "ui/gameplay/NumberCounting.h"
#include "ui/gameplay/PromptCadence.h"
#include "ui/gameplay/WinRecords.h"

using namespace Beatclash;
using namespace Beatclash::UI::GamePlayUI;

namespace {

// Settings go through the static CustomPlayerPrefs, so each test attaches an empty in-memory store
// of its own. The destructor body detaches it before the member store_ is destroyed, which keeps
// the static side from pointing at a dead store.
class WithStore : public ::testing::Test {
 protected:
    WithStore() : store_(Platform::Store::OpenInMemory()) { CustomPlayerPrefs::AttachStore(*store_); }
    ~WithStore() override { CustomPlayerPrefs::DetachStore(); }
    std::unique_ptr<Platform::Store> store_;
};

}  // namespace

TEST(LuckyCoinZones, EachZoneHoldsItsUpperBoundAndNotItsLowerOne) {
    struct Case {
        float x;
        int zone;
    };
    // The values sit on both sides of each border: -153 still belongs to zone 0 and -152.9 is
    // already in zone 1. The borders are not mirrored, since -30 closes zone 2 on the left while
    // 29 closes zone 3 on the right, so both halves are listed.
    const Case cases[] = {{-186.0f, -1}, {-185.0f, -1}, {-184.9f, 0}, {-153.0f, 0}, {-152.9f, 1}, {-92.0f, 1},
                          {-91.9f, 2},   {-30.0f, 2},   {-29.9f, 3},  {0.0f, 3},    {29.0f, 3},   {29.5f, 4},
                          {91.0f, 4},    {91.5f, 5},    {152.0f, 5},  {152.5f, 6},  {185.0f, 6},  {185.1f, -1}};
    for (const Case& c : cases) EXPECT_EQ(LuckyZoneAt(c.x), c.zone) << "x = " << c.x;
    const int multipliers[] = {2, 3, 4, 5, 4, 3, 2};
    for (int zone = 0; zone < LUCKY_ZONE_COUNT; ++zone) EXPECT_EQ(LuckyZoneMultiplier(zone), multipliers[zone]) << zone;
    // No zone means a multiplier of 1, so an arrow outside the bar still leaves the plain reward
    // instead of wiping it out.
    EXPECT_EQ(LuckyZoneMultiplier(-1), 1);
    // Every ordering comparison with NaN is false, so a search through the borders must end in "no
    // zone" and not in whichever zone comes last.
    EXPECT_EQ(LuckyZoneAt(std::numeric_limits<float>::quiet_NaN()), -1);
}

TEST_F(WithStore, TheRatePromptFirstShowsAtLevelThreeThenEverySecondWin) {
    // The first number is the level of the first prompt and the second the wins from one prompt to
    // the next: 3, then 3 + 2 = 5, then 7. The expected values are indexed with level - 1.
    const PromptCadence defaults{3, 2};
    const bool expected[] = {false, false, true, false, true, false, true};
    for (int level = 1; level <= 7; ++level) {
        VariableSystem::LevelCurrent(level);
        EXPECT_EQ(CheckRate(defaults, false), expected[level - 1]) << "win at level " << level;
    }
    VariableSystem::IsRate(true);
    VariableSystem::LevelCurrent(9);
    EXPECT_FALSE(CheckRate(defaults, false)) << "a player who has rated is not asked again";
}

TEST_F(WithStore, NoPromptInTheBuildWithoutAdsOrForAnInstalledGame) {
    VariableSystem::LevelCurrent(10);
    // The last argument of CheckRate and the second of CheckPush stand for the build without ads.
    // The third of CheckPush is the installed game, and its fourth tells whether the rate prompt
    // is showing.
    EXPECT_FALSE(CheckRate({3, 2}, true));
    EXPECT_FALSE(CheckPush({2, 2}, true, false, false));
    EXPECT_FALSE(CheckPush({2, 2}, false, true, false));
    // A refused prompt must not use up its first showing, so both flags have to be false although
    // the level is well past the first one.
    EXPECT_FALSE(VariableSystem::IsShowRateFirst());
    EXPECT_FALSE(VariableSystem::IsShowPushFirst());
}

TEST_F(WithStore, TheRatePromptTakesPrecedenceAndDoesNotAdvanceTheCrossPromotionCounter) {
    const PromptCadence rate{3, 2}, push{2, 2};
    // Results at levels 1 to 6, with the rate check first, as after a win.
    struct Step {
        bool rate, push;
    };
    // The cross-promotion shows first at level 2. Level 3 goes to the rate prompt and is not
    // counted, level 4 counts as one, level 5 goes to the rate prompt again, and level 6 counts as
    // two and shows.
    const Step expected[] = {{false, false}, {false, true}, {true, false},
                             {false, false}, {true, false}, {false, true}};
    for (int level = 1; level <= 6; ++level) {
        VariableSystem::LevelCurrent(level);
        // The rate check has to run first because its result is handed to CheckPush, which gives
        // way to it.
        const bool rateShown = CheckRate(rate, false);
        const int countBefore = VariableSystem::CountMatchShowPush();
        const bool pushShown = CheckPush(push, false, false, rateShown);
        EXPECT_EQ(rateShown, expected[level - 1].rate) << "level " << level;
        EXPECT_EQ(pushShown, expected[level - 1].push) << "level " << level;
        if (rateShown) {
            EXPECT_EQ(VariableSystem::CountMatchShowPush(), countBefore) << "level " << level;
        }
    }
}

TEST_F(WithStore, AFirstCrossPromotionWaitsWhileTheRatePromptIsOnScreen) {
    VariableSystem::LevelCurrent(5);
    // Level 5 is past the first level of 2, so only the rate prompt holds this one back. The first
    // showing stays open, and the next call, without the rate prompt, gets it.
    EXPECT_FALSE(CheckPush({2, 2}, false, false, true));
    EXPECT_FALSE(VariableSystem::IsShowPushFirst());
    EXPECT_TRUE(CheckPush({2, 2}, false, false, false));
    EXPECT_TRUE(VariableSystem::IsShowPushFirst());
}

TEST(CoinReward, AQuarterOfTheScoreAndNeverBelowZero) {
    struct Case {
        int score, coins;
    };
    // The division drops the fraction: 7 / 4 gives 1, 3 / 4 gives 0 and 1001 / 4 gives 250. A
    // negative score such as -400 would give -100 and is raised to 0, so that a win cannot take
    // coins away.
    const Case cases[] = {{7, 1}, {3, 0}, {0, 0}, {1001, 250}, {-7, 0}, {-400, 0}};
    for (const Case& c : cases) EXPECT_EQ(ActionHelper::GetCoinGift(c.score), c.coins) << c.score;
}

TEST_F(WithStore, AWinMarksTheQuestsOfItsModeAndDifficulty) {
    using Data::NameMode;
    using Data::TypePlay;
    struct Case {
        NameMode mode;
        TypePlay play;
        bool normal, hard, story;
    };
    const Case cases[] = {{NameMode::FreeMode, TypePlay::Easy, false, false, false},
                          {NameMode::FreeMode, TypePlay::Normal, true, false, false},
                          {NameMode::FreeMode, TypePlay::Hard, false, true, false},
                          {NameMode::StoryMode, TypePlay::Easy, false, false, true},
                          {NameMode::StoryMode, TypePlay::Normal, true, false, true},
                          {NameMode::StoryMode, TypePlay::Hard, false, true, true}};
    for (const Case& c : cases) {
        // The marks stay in the store between cases, so they are cleared each time; otherwise
        // quest 3 from a Normal win would still be set when the Hard case is checked.
        for (int quest = 0; quest <= 5; ++quest) Data::DataQuest::SetFinishQuest(quest, false);
        CheckQuest(c.mode, c.play);
        const std::string what =
            std::to_string(static_cast<int>(c.mode)) + "/" + std::to_string(static_cast<int>(c.play));
        EXPECT_TRUE(Data::DataQuest::GetFinishQuest(2)) << what;
        EXPECT_EQ(Data::DataQuest::GetFinishQuest(3), c.normal) << what;
        EXPECT_EQ(Data::DataQuest::GetFinishQuest(4), c.hard) << what;
        EXPECT_EQ(Data::DataQuest::GetFinishQuest(5), c.story) << what;
        // Quest 1 stands for those a win has no say in: it was cleared above and must stay so in
        // every mode.
        EXPECT_FALSE(Data::DataQuest::GetFinishQuest(1)) << what;
    }
}

TEST_F(WithStore, TheWeekRowsFollowTheWeekAndTheirTotalSumsThem) {
    const auto weeks = Data::StoryMode::GetListSongConfig(0);
    ASSERT_FALSE(weeks.empty());
    const auto& songs = weeks.front().listSongStoryMode;
    // The size is asserted and not just expected, because the checks below index three rows.
    ASSERT_EQ(songs.size(), 3u);
    // Scores stored under the lower-case name; a song without one counts 0.
    CustomPlayerPrefs::SetInt("sunrise_StoryMode_Score_TMP", 1200);
    CustomPlayerPrefs::SetInt("marigold_StoryMode_Score_TMP", 345);
    const std::vector<WeekRow> rows = StoryRunRows(0);
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].nameSong, songs[i].nameSong);
    EXPECT_EQ(rows[0].score, 1200);
    // The middle song has no stored score, which shows that a gap counts as 0 and does not shift
    // the later scores up: 1200 + 0 + 345 = 1545.
    EXPECT_EQ(rows[1].score, 0);
    EXPECT_EQ(rows[2].score, 345);
    EXPECT_EQ(StoryRunTotal(rows), 1545);
}

TEST_F(WithStore, TheWeekRecordIsMeasuredAgainstTheBestBeforeTheRun) {
    using Data::TypePlay;
    VariableSystem::TypeMode(Data::NameMode::StoryMode);
    Data::StoryMode::SetScoreSong("sunrise", 500, TypePlay::Hard);
    Data::StoryMode::SetScoreSong("lanterns", 500, TypePlay::Hard);
    Data::StoryMode::SetScoreSong("marigold", 500, TypePlay::Hard);
    // The snapshot is taken here, at 3 × 500 = 1500, and must come before the run writes new
    // bests.
    RememberWeekBestBeforeRun(0, TypePlay::Hard);
    // The run raises two bests on its way: the results still compare with 1500.
    Data::StoryMode::SetScoreSong("sunrise", 700, TypePlay::Hard);
    Data::StoryMode::SetScoreSong("lanterns", 650, TypePlay::Hard);
    // The live total has moved to 700 + 650 + 500 = 1850. Comparing a run with that would measure
    // it against scores it has just set itself.
    EXPECT_EQ(Data::StoryMode::GetTotalScoreSong(0, TypePlay::Hard), 1850);
    EXPECT_EQ(WeekBestBeforeRun(0, TypePlay::Hard), 1500);
    // Kept for its own week and difficulty only.
    EXPECT_EQ(WeekBestBeforeRun(0, TypePlay::Easy), Data::StoryMode::GetTotalScoreSong(0, TypePlay::Easy));
    EXPECT_EQ(WeekBestBeforeRun(1, TypePlay::Hard), Data::StoryMode::GetTotalScoreSong(1, TypePlay::Hard));
}

TEST_F(WithStore, ASongCountsOnceAmongTheSongsWon) {
    // The call both asks and marks: the first win of a song returns true and sets a flag under the
    // song's name, and later ones return false. Three calls for two songs give a total of 2.
    EXPECT_TRUE(CountFirstWin("lanterns"));
    EXPECT_FALSE(CountFirstWin("lanterns"));
    EXPECT_TRUE(CountFirstWin("sunrise"));
    EXPECT_EQ(VariableSystem::TotalSongPlayerWin(), 2);
    EXPECT_EQ(CustomPlayerPrefs::GetInt("SongPlayerWin_KRTlanterns", 0), 1);
}

TEST(NumberCounting, FollowsTheCurveAndEndsOnTheTarget) {
    const Platform::AnimationCurve curve{{0.0f, 0.0f}, {0.5f, 0.8f}, {1.0f, 1.0f}};
    NumberCounting counting;
    // Only a pointer to the curve is kept, so the curve has to outlive the counting.
    counting.curve = &curve;
    counting.duration = 2.0f;
    EXPECT_EQ(CountedValue(counting, 1000, 0.0f), 0);
    // One second of two is 0.5 along the curve, where it has reached 0.8, so 1000 shows as 800. At
    // 1.5 seconds the value depends on how the curve is smoothed, so only its limits are checked.
    EXPECT_EQ(CountedValue(counting, 1000, 1.0f), 800);
    const int later = CountedValue(counting, 1000, 1.5f);
    EXPECT_GT(later, 800);
    EXPECT_LT(later, 1000);
    EXPECT_EQ(CountedValue(counting, 1000, 2.0f), 1000);
    // At 1.99 of 2 seconds the curve is just short of 1, so 7 times that is a little under 7 and
    // is cut to 6. The target appears only when the time is up.
    EXPECT_EQ(CountedValue(counting, 7, 1.99f), 6) << "truncated, never rounded up";
    // A duration of zero must give the target at once, where dividing the time by the duration
    // would be 0 / 0.
    counting.duration = 0.0f;
    EXPECT_EQ(CountedValue(counting, 42, 0.0f), 42);
}
