// The registry of saved state: defaults of a fresh store, the key forms, enumeration
// texts, the story-mode lists and the start-up resets.
#include "persistence/VariableSystem.h"

#include "persistence/CustomPlayerPrefs.h"
#include "persistence/StoreKey.h"
#include "sdk/AnalyticsEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using Beatclash::Data::NameMode;
using Beatclash::Data::TypePlay;
using Beatclash::Platform::Store;

namespace {

// Keeps each analytics call as a pair of property name and value, in call order, so a test can
// check what was reported, how often and in which sequence.
struct RecordingSink : AnalyticsEventSink {
    std::vector<std::pair<std::string, int>> events;
    void LogDaysPlaying(int days) override { events.emplace_back("days_playing", days); }
    void LogTotalEarn(int total) override { events.emplace_back("total_earn", total); }
    void LogTotalSpent(int total) override { events.emplace_back("total_spent", total); }
};

// Gives each test its own empty in-memory store, so a test can look past VariableSystem and check
// the raw keys and values through store. The attached store, the sink and the three sources are
// set through static calls and so are not tied to the fixture object, which is why TearDown has to
// undo each of them.
class VariableSystemTest : public ::testing::Test {
 protected:
    void SetUp() override {
        store = Store::OpenInMemory();
        CustomPlayerPrefs::AttachStore(*store);
        AnalyticsEvents::SetSink(&sink);
    }
    void TearDown() override {
        // The sink and the store belong to this fixture and are about to be destroyed, so both are
        // let go first. The sources are reset as well, since a function set by one test would
        // otherwise go on feeding the defaults read by the next.
        AnalyticsEvents::SetSink(nullptr);
        CustomPlayerPrefs::DetachStore();
        VariableSystem::SetHeartRefillMinutesSource(nullptr);
        VariableSystem::SetSceneTimeSource(nullptr);
        VariableSystem::SetStoryWeekSongsSource(nullptr);
    }
    std::unique_ptr<Store> store;
    RecordingSink sink;
};

}  // namespace

TEST_F(VariableSystemTest, AFreshStoreReadsTheNewPlayersState) {
    EXPECT_EQ(VariableSystem::StoreHeart(), 5);
    EXPECT_EQ(VariableSystem::MaxHeart(), 5);
    EXPECT_EQ(VariableSystem::StoreCoin(), 0);
    EXPECT_EQ(VariableSystem::AmountFreeSpinLuckyWheel(), 1);
    EXPECT_EQ(VariableSystem::MaxSpinFree(), 1);
    EXPECT_EQ(VariableSystem::IdSkinUsing(), 1);
    EXPECT_EQ(VariableSystem::IdSkinSelect(), 1);
    EXPECT_EQ(VariableSystem::TypePlay(), TypePlay::Easy);
    EXPECT_EQ(VariableSystem::TypeMode(), NameMode::FreeMode);
    EXPECT_EQ(VariableSystem::NameSong(), "tutorial");
    EXPECT_EQ(VariableSystem::Date(), 1);
    EXPECT_TRUE(VariableSystem::Vibration());
    EXPECT_TRUE(VariableSystem::OnNoteEnemy());
    EXPECT_FALSE(VariableSystem::AutoPlay());
    // The waiting times are kept in minutes and read in seconds: one minute gives 60 here, and
    // 7200 for the free spin is 120 minutes. The Count values start from the same figure as whole
    // numbers.
    EXPECT_FLOAT_EQ(VariableSystem::TimeGetHeart(), 60.0f);
    EXPECT_EQ(VariableSystem::CountTimeGetHeart(), 60);
    EXPECT_FLOAT_EQ(VariableSystem::TimeGetFreeSpin(), 7200.0f);
    EXPECT_EQ(VariableSystem::CountTimeGetSpinFree(), 7200);
    EXPECT_EQ(VariableSystem::TimeEndGame(), "");
    EXPECT_FALSE(VariableSystem::IsApkNoADS());
    // A getter must not save the default it returns. A saved default would freeze the value, and
    // it could no longer follow a source that changes later, which the next test relies on.
    EXPECT_EQ(store->Count(), 0u) << "reading defaults wrote something";
}

TEST_F(VariableSystemTest, DerivedDefaultsFollowTheirSources) {
    // With no heart count stored, StoreHeart falls back to the maximum, so raising that to 8
    // raises the hearts to 8. Once a count of 2 is written, the stored value wins over the
    // maximum.
    store->SetInt("MaxHeart_KRT", 8);
    EXPECT_EQ(VariableSystem::StoreHeart(), 8);
    VariableSystem::StoreHeart(2);
    EXPECT_EQ(VariableSystem::StoreHeart(), 2);

    // 2.51 minutes times 60 is 150.6 seconds. The value is picked so that cutting off the fraction
    // (150) and rounding (151) give different results.
    VariableSystem::SetHeartRefillMinutesSource([] { return 2.51f; });
    EXPECT_FLOAT_EQ(VariableSystem::TimeGetHeart(), 150.6f);
    EXPECT_EQ(VariableSystem::CountTimeGetHeart(), 150);  // truncated, not rounded
    // The free-spin wait comes from a stored number of minutes instead of a source function: 0.5
    // times 60 is 30 seconds.
    store->SetFloat("TimeGetFreeSpin_KRT", 0.5f);
    EXPECT_FLOAT_EQ(VariableSystem::TimeGetFreeSpin(), 30.0f);
    EXPECT_EQ(VariableSystem::CountTimeGetSpinFree(), 30);

    // Until a play time is stored, the scene clock supplies it; after 3.0 is written the clock's
    // 12.5 no longer shows through.
    VariableSystem::SetSceneTimeSource([] { return 12.5f; });
    EXPECT_FLOAT_EQ(VariableSystem::CountTimePlay(), 12.5f);
    VariableSystem::CountTimePlay(3.0f);
    EXPECT_FLOAT_EQ(VariableSystem::CountTimePlay(), 3.0f);
}

TEST_F(VariableSystemTest, EachPropertyWritesItsOwnKey) {
    // Pairs one setter call with the exact key it must create. The key texts are spelled out
    // because they are the saved format: a changed key would leave a player's existing value
    // unread.
    struct Case {
        const char* key;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"TypePlay_KRT", [] { VariableSystem::TypePlay(TypePlay::Hard); }},
        {"NameSong_KRT", [] { VariableSystem::NameSong("x"); }},
        {"IDSong_FreeMode", [] { VariableSystem::IDSong(1); }},
        {"IdBoss_FreeMode", [] { VariableSystem::IdBoss(1); }},
        {"CurrentSongFreeMode", [] { VariableSystem::CurrentSong(1); }},
        {"ShowListSongFreeMode", [] { VariableSystem::ShowListSong(true); }},
        {"CurrentWeek_KRT", [] { VariableSystem::CurrentWeek(1); }},
        {"LevelCurrent_KRT", [] { VariableSystem::LevelCurrent(1); }},
        {"RatioRatingTMP_KRT", [] { VariableSystem::RatioRatingTMP(1.0f); }},
        {"CountDateGift_KRT", [] { VariableSystem::Date(2); }},
        {"IsClaim_KRT", [] { VariableSystem::IsClaimGiftQuest(true); }},
        {"AmountFreeSpinLuckyWheel_KRT", [] { VariableSystem::AmountFreeSpinLuckyWheel(0); }},
        {"CountTimeGetSpinFree_KRT", [] { VariableSystem::CountTimeGetSpinFree(5); }},
        {"TimeEndGame_KRT", [] { VariableSystem::TimeEndGame("2024-03-05 14:07:09"); }},
        {"CountMatchShowAds", [] { VariableSystem::CountMatchShowAds(1); }},
        {"CountTimePlay", [] { VariableSystem::CountTimePlay(1.0f); }},
        {"IsVideo", [] { VariableSystem::IsVideo(true); }},
        {"IsMediationADS", [] { VariableSystem::IsMediationADS(true); }},
        {"IsRemoveAdsHack", [] { VariableSystem::IsRemoveAdsHack(true); }},
        {"NoDie_KRT", [] { VariableSystem::NoDie(true); }},
    };
    for (const Case& c : cases) {
        // The store is emptied before every row, so a count of 1 afterwards proves that the setter
        // wrote its own key and nothing beside it. This also removes any stored mode and game
        // suffix, which is why the expected keys carry FreeMode and _KRT.
        store->DeleteAll();
        c.write();
        EXPECT_TRUE(store->HasKey(c.key)) << c.key;
        EXPECT_EQ(store->Count(), 1u) << c.key;
    }
}

// The mode is part of the key and is looked up on each call. The 7 goes to IDSong_FreeMode; after
// the switch to story mode the getter looks for IDSong_StoryMode, finds nothing and gives 0.
// Writing 3 there leaves the 7 alone, so it is back when the mode is.
TEST_F(VariableSystemTest, ModeScopedKeysFollowTheCurrentMode) {
    VariableSystem::IDSong(7);
    VariableSystem::ShowListSong(true);
    VariableSystem::TypeMode(NameMode::StoryMode);
    EXPECT_EQ(store->GetString("TypeMode_KRT", ""), "StoryMode");
    EXPECT_EQ(VariableSystem::IDSong(), 0);
    EXPECT_FALSE(VariableSystem::ShowListSong());
    VariableSystem::IDSong(3);
    EXPECT_EQ(store->GetInt("IDSong_StoryMode", -1), 3);
    VariableSystem::TypeMode(NameMode::FreeMode);
    EXPECT_EQ(VariableSystem::IDSong(), 7);
    EXPECT_TRUE(VariableSystem::ShowListSong());
    // A mode text naming no mode counts as free mode.
    store->SetString("TypeMode_KRT", "Arcade");
    EXPECT_EQ(VariableSystem::IDSong(), 7);
}

// The suffix is itself a stored value, under NameGame, and stands at _KRT until one is set. It is
// read again for each key, so changing it mid-run makes the coins start from 0 under
// StoreCoin_OTHER, while the 10 under StoreCoin_KRT stays untouched.
TEST_F(VariableSystemTest, TheStoredGameSuffixNamesEverySuffixedKey) {
    VariableSystem::StoreCoin(10);
    EXPECT_EQ(store->GetInt("StoreCoin_KRT", 0), 10);
    store->SetString("NameGame", "_OTHER");
    EXPECT_EQ(VariableSystem::StoreCoin(), 0);
    VariableSystem::StoreCoin(4);
    EXPECT_EQ(store->GetInt("StoreCoin_OTHER", 0), 4);
    EXPECT_EQ(store->GetInt("StoreCoin_KRT", 0), 10);
}

TEST_F(VariableSystemTest, EnumerationTextsNamingNoMemberReadAsTheFirst) {
    struct Case {
        const char* stored;
        TypePlay want;
    };
    // The text must match a member's name exactly, including case: "hard" is not Hard, and "2" is
    // not taken as a numeric value. Whatever fails to match, the empty text included, reads as
    // Easy.
    const Case cases[] = {{"Easy", TypePlay::Easy}, {"Normal", TypePlay::Normal}, {"Hard", TypePlay::Hard},
                          {"hard", TypePlay::Easy}, {"Expert", TypePlay::Easy},   {"", TypePlay::Easy},
                          {"2", TypePlay::Easy}};
    for (const Case& c : cases) {
        store->SetString("TypePlay_KRT", c.stored);
        EXPECT_EQ(VariableSystem::TypePlay(), c.want) << '"' << c.stored << '"';
    }
    VariableSystem::TypePlay(TypePlay::Normal);
    EXPECT_EQ(store->GetString("TypePlay_KRT", ""), "Normal");
    // A stored switch is on only when it holds 1, so 2 reads as off. Vibration is on by default,
    // so the false here comes from the stored 2 and not from a missing key.
    store->SetInt("Vibration_KRT", 2);
    EXPECT_FALSE(VariableSystem::Vibration());
}

TEST_F(VariableSystemTest, WeekSortListTurnsNamesIntoWeekIndices) {
    // Neither a stored list nor a source of weeks is set yet, and the result is an empty list.
    EXPECT_TRUE(VariableSystem::GetListIDWeekSort().empty());
    VariableSystem::SetListIDWeekSort("tidal");
    VariableSystem::SetListIDWeekSort("ember");
    EXPECT_EQ(store->GetString("_WeekSort_KRT", ""), "tidal,ember");
    // Each stored name, in stored order, adds the index of every week that holds it. "tidal" gives
    // 2; "ember" gives 0 and 3. Week 2 is not added for "ember" because its "Ember" differs in
    // case.
    const std::vector<std::vector<std::string>> weeks = {{"ember", "pulse"}, {"drift"}, {"tidal", "Ember"}, {"ember"}};
    EXPECT_EQ(VariableSystem::GetListIDWeekSort(weeks), (std::vector<int>{2, 0, 3}));
    // A name found nowhere adds nothing; a name stored twice adds its week twice.
    VariableSystem::SetListIDWeekSort("nowhere");
    VariableSystem::SetListIDWeekSort("tidal");
    // Without an argument the weeks come from this source, which holds its own copy of the list.
    // The stored text is now tidal,ember,nowhere,tidal, giving 2, then 0 and 3, then nothing, then
    // 2 again.
    VariableSystem::SetStoryWeekSongsSource([weeks] { return weeks; });
    EXPECT_EQ(VariableSystem::GetListIDWeekSort(), (std::vector<int>{2, 0, 3, 2}));
}

TEST_F(VariableSystemTest, NewWeekMarkIsKeyedByTheLowerCaseName) {
    // The name is lowered on both writing and reading, so "Tidal", "TIDAL" and "tidal" share one
    // key, and clearing the mark under one spelling clears it for the others.
    VariableSystem::SetUnlockAllSongStoryMode("Tidal", true);
    EXPECT_EQ(store->GetInt("tidalUnlockAllSongStoryMode_KRT", 0), 1);
    EXPECT_TRUE(VariableSystem::GetUnlockAllSongStoryMode("TIDAL"));
    EXPECT_FALSE(VariableSystem::GetUnlockAllSongStoryMode("ember"));
    VariableSystem::SetUnlockAllSongStoryMode("tidal", false);
    EXPECT_FALSE(VariableSystem::GetUnlockAllSongStoryMode("Tidal"));
}

TEST_F(VariableSystemTest, TotalsReportTheirAnalyticsProperties) {
    VariableSystem::TotalCoinEarn(250);
    VariableSystem::TotalCoinSpent(100);
    VariableSystem::TotalDaysPlaying(3);
    const std::vector<std::pair<std::string, int>> want = {
        {"total_earn", 250}, {"total_spent", 100}, {"days_playing", 3}};
    // The setters do the reporting, one event for each call and in call order. Comparing the whole
    // list also catches a doubled or an extra event.
    EXPECT_EQ(sink.events, want);
    EXPECT_EQ(VariableSystem::TotalCoinEarn(), 250);
}

TEST_F(VariableSystemTest, StartUpClearsTheSwitchesAndCountsANewDay) {
    VariableSystem::AutoPlay(true);
    VariableSystem::NoDie(true);
    VariableSystem::IsShowBtnWin(true);
    VariableSystem::IsRemoveAdsHack(true);
    VariableSystem::CheckNetWork(true);
    VariableSystem::IdTabSelected(3);
    VariableSystem::IdTabSelecting(2);
    VariableSystem::IsVideo(true);  // kept: only the listed switches are cleared

    // The store holds no counted day yet, so day 64 counts as new: the call returns true, the
    // total becomes 1 and 64 is remembered.
    EXPECT_TRUE(VariableSystem::ApplyStartUpResets(64));
    EXPECT_FALSE(VariableSystem::AutoPlay());
    EXPECT_FALSE(VariableSystem::NoDie());
    EXPECT_FALSE(VariableSystem::IsShowBtnWin());
    EXPECT_FALSE(VariableSystem::IsRemoveAdsHack());
    // The switch is cleared by storing an off value, not by deleting its key.
    EXPECT_TRUE(store->HasKey("IsRemoveAdsHack"));
    EXPECT_FALSE(VariableSystem::CheckNetWork());
    EXPECT_EQ(VariableSystem::IdTabSelected(), 0);
    EXPECT_EQ(VariableSystem::IdTabSelecting(), 0);
    EXPECT_TRUE(VariableSystem::IsVideo());
    EXPECT_EQ(VariableSystem::TotalDaysPlaying(), 1);
    EXPECT_EQ(VariableSystem::DayOfYear(), 64);

    // One start of the game: the day of the year last counted, today's day, and whether today adds
    // to the total. A day counts when it differs from the last one, not only when it is larger, or
    // 365 to 1 would be missed.
    struct Case {
        int lastCounted, today;
        bool counts;
    };
    const Case cases[] = {
        {64, 64, false},  // the same day again
        {64, 65, true},
        {365, 1, true},  // new year's day
        {364, 3, true},  // a new year whose first days were not played
    };
    for (const Case& c : cases) {
        VariableSystem::DayOfYear(c.lastCounted);
        // The total and the sink carry over from row to row, so each row measures the change from
        // its own starting total and clears the events of the rows before it.
        const int before = VariableSystem::TotalDaysPlaying();
        sink.events.clear();
        EXPECT_EQ(VariableSystem::ApplyStartUpResets(c.today), c.counts) << c.lastCounted << " -> " << c.today;
        EXPECT_EQ(VariableSystem::TotalDaysPlaying(), before + (c.counts ? 1 : 0));
        // A day that does not count leaves the remembered day as it was.
        EXPECT_EQ(VariableSystem::DayOfYear(), c.counts ? c.today : c.lastCounted);
        EXPECT_EQ(sink.events.size(), c.counts ? 1u : 0u);
    }
}

TEST(StoreKey, LongKeysAndLowerCaseParts) {
    StoreKey key("Song");
    // AddLower lowers only the part it adds, so the S of "Song" stays a capital. The double
    // underscore is the added "_" followed by the suffix _KRT, which brings its own.
    key.AddLower("ABC-Def").Add("_").AddSuffix();
    EXPECT_EQ(key.View(), "Songabc-def__KRT");
    // The finished key is 302 characters long, and all of them must come through, with the part
    // after the long name still in its place.
    const std::string longName(300, 'Q');
    StoreKey longKey("x");
    longKey.AddLower(longName).Add("!");
    EXPECT_EQ(longKey.View(), "x" + std::string(300, 'q') + "!");
}
