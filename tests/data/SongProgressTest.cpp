// Song records and their saved progress: difficulties and best scores kept apart per mode,
// unlocking songs and opening weeks, best rating ratios, totals and maxima.
#include "CatalogueFixture.h"

#include "data/DataSong.h"
#include "data/FreeMode.h"
#include "data/StoryMode.h"

#include <vector>

using namespace Beatclash::Data;

// The getters on a song record take no mode, so Mode has to run before each pass over the
// catalogue. Nothing is written beforehand: the values come from missing keys, which read as
// Normal and 0.
TEST_F(CatalogueTest, AFreshStoreHasNormalDifficultyAndNoScoresInBothModes) {
    for (NameMode mode : {NameMode::FreeMode, NameMode::StoryMode}) {
        Mode(mode);
        for (const SongConfig& song : DataSong::GetListSongConfig()) {
            EXPECT_EQ(song.typePlay(), TypePlay::Normal) << song.nameSong;
            EXPECT_EQ(song.ScoreEasy() + song.ScoreNormal() + song.ScoreHard(), 0) << song.nameSong;
        }
    }
}

// The mode is part of each stored key, so one song holds two independent sets of values. Free mode
// is written first, story mode is then found at its defaults and given other values, and the
// return to free mode shows that the second write left the first alone.
TEST_F(CatalogueTest, BestScoresAndDifficultiesAreKeptApartPerMode) {
    Mode(NameMode::FreeMode);
    FreeMode::SetScoreSong("lantern", 500, TypePlay::Hard);
    FreeMode::SetTypePlay(0, 1, TypePlay::Hard);
    // The score key joins the lower-case name, the difficulty, the mode and a suffix. The
    // difficulty key has no difficulty part and holds the member's name as text. Saved games
    // depend on this exact spelling, so a changed key would lose the player's progress.
    EXPECT_EQ(StoredInt("lantern_Hard_FreeMode_Score"), 500);
    EXPECT_EQ(store->GetString("lantern_FreeMode_Difficul", ""), "Hard");

    Mode(NameMode::StoryMode);
    EXPECT_EQ(StoryMode::GetScoreSong(0, 1, TypePlay::Hard), 0);
    EXPECT_EQ(StoryMode::GetTypePlay(0, 1), TypePlay::Normal);
    StoryMode::SetScoreSong("Lantern", 700, TypePlay::Hard);
    StoryMode::SetTypePlay(0, 1, TypePlay::Easy);
    EXPECT_EQ(StoryMode::GetScoreSong(0, 1, TypePlay::Hard), 700);
    EXPECT_EQ(StoredInt("lantern_Hard_StoryMode_Score"), 700);

    Mode(NameMode::FreeMode);
    EXPECT_EQ(FreeMode::GetScoreSong(0, 1, TypePlay::Hard), 500);
    EXPECT_EQ(FreeMode::GetTypePlay(0, 1), TypePlay::Hard);
}

TEST_F(CatalogueTest, ScoresAreWrittenUnderTheLowerCaseNameAndOnlyForRealDifficulties) {
    FreeMode::SetScoreSong("Ember Road", 40, TypePlay::Easy);
    EXPECT_EQ(FreeMode::GetScoreSong(1, 0, TypePlay::Easy), 40);
    // The key count shows that the two calls below add no key under whatever name. The later read
    // of 40 shows that they did not overwrite the easy score with 99 either.
    const auto keysBefore = store->Count();
    FreeMode::SetScoreSong("ember road", 99, static_cast<TypePlay>(3));
    StoryMode::SetScoreSong("ember road", 99, static_cast<TypePlay>(-1));
    EXPECT_EQ(store->Count(), keysBefore);
    // Any other difficulty value reads the easy score.
    EXPECT_EQ(FreeMode::GetScoreSong(1, 0, static_cast<TypePlay>(7)), 40);
}

TEST_F(CatalogueTest, AStoredDifficultyThatNamesNoMemberReadsAsEasy) {
    // A text that matches no member gives Easy, while a missing key gives Normal.
    store->SetString("glass_FreeMode_Difficul", "Expert");
    EXPECT_EQ(FreeMode::GetTypePlay(1, 1), TypePlay::Easy);
}

TEST_F(CatalogueTest, SongsOpenFromTheStartAreUnlockedWhenFirstLookedAtAndOpenTheirWeeks) {
    // Week 2 holds glass and tutorial, both open from the start, but nothing has looked yet.
    EXPECT_FALSE(StoryMode::CheckUnlock(2));
    EXPECT_FALSE(store->HasKey("glass_FreeMode_IsUnLock"));

    // This check also writes: for a song open from the start, the first call stores 1 under its
    // key. The week check only reads those flags, so week 2 is closed before these two calls and
    // open after them.
    EXPECT_TRUE(FreeMode::CheckSongUnlock("Glass"));
    EXPECT_TRUE(FreeMode::CheckSongUnlock("tutorial"));
    EXPECT_EQ(StoredInt("glass_FreeMode_IsUnLock"), 1);
    EXPECT_EQ(StoredInt("tutorial_FreeMode_IsUnLock"), 1);
    EXPECT_TRUE(StoryMode::CheckUnlock(2));
    EXPECT_TRUE(StoryMode::CheckUnlockSong("GLASS"));

    // Week 0 also needs Lantern, which is bought; a week without songs is open.
    EXPECT_FALSE(FreeMode::CheckSongUnlock("Lantern"));
    EXPECT_FALSE(StoryMode::CheckUnlock(0));
    EXPECT_TRUE(StoryMode::CheckUnlock(3));
}

TEST_F(CatalogueTest, SongsAreUnlockedUnderTheFreeModeKeyWhateverTheStoredMode) {
    // Story mode is current on purpose here: the key must still carry FreeMode, because week
    // checks read that same flag. Unlocking tab 1, song 0 therefore opens week 1 as well.
    Mode(NameMode::StoryMode);
    EXPECT_FALSE(FreeMode::CheckSongUnlock("Ember Road"));
    FreeMode::UnlockSong(1, 0);
    EXPECT_EQ(StoredInt("ember road_FreeMode_IsUnLock"), 1);
    EXPECT_FALSE(store->HasKey("ember road_StoryMode_IsUnLock"));
    EXPECT_TRUE(FreeMode::CheckSongUnlock("Ember Road"));
    EXPECT_TRUE(StoryMode::CheckUnlock(1));

    Mode(NameMode::FreeMode);
    FreeMode::UnlockSong(0, 1);
    EXPECT_TRUE(FreeMode::CheckSongUnlock("lantern"));
}

TEST_F(CatalogueTest, AWeekCountsAnyNonZeroUnlockButASongCheckWantsExactlyOne) {
    // Glass holds 2, which is enough for its week but not for the song check. Tutorial needs its
    // flag too, since a week opens only when its songs all have one.
    store->SetInt("glass_FreeMode_IsUnLock", 2);
    store->SetInt("tutorial_FreeMode_IsUnLock", 1);
    EXPECT_TRUE(StoryMode::CheckUnlock(2));
    EXPECT_FALSE(StoryMode::CheckUnlockSong("glass"));
}

TEST_F(CatalogueTest, TheBestRatioIsCappedAt100AndKeptPerDifficulty) {
    // The cap is applied before storing, so the store itself holds 100 and not 130. The default of
    // -1 tells a missing key from a stored ratio.
    FreeMode::SetRatioRating(0, 1, 130.0f);
    EXPECT_FLOAT_EQ(FreeMode::GetRatioRating(0, 1), 100.0f);
    EXPECT_FLOAT_EQ(store->GetFloat("RatioRatingSonglanternFreeModeNormal", -1.0f), 100.0f);

    // The ratio calls take no difficulty and use the one stored for the song. Switching to Hard
    // selects a key not yet written, which reads 0, and switching back finds the Normal ratio
    // again.
    FreeMode::SetTypePlay(0, 1, TypePlay::Hard);
    EXPECT_FLOAT_EQ(FreeMode::GetRatioRating(0, 1), 0.0f);
    FreeMode::SetRatioRating(0, 1, 62.5f);
    EXPECT_FLOAT_EQ(store->GetFloat("RatioRatingSonglanternFreeModeHard", -1.0f), 62.5f);

    FreeMode::SetTypePlay(0, 1, TypePlay::Normal);
    EXPECT_FLOAT_EQ(FreeMode::GetRatioRating(0, 1), 100.0f);
}

TEST_F(CatalogueTest, MaximaAndWeekTotals) {
    FreeMode::SetScoreSong("ember road", 10, TypePlay::Easy);
    FreeMode::SetScoreSong("ember road", 30, TypePlay::Normal);
    FreeMode::SetScoreSong("ember road", 20, TypePlay::Hard);
    EXPECT_EQ(FreeMode::GetMaxScore(1, 0), 30);

    // Week 0 (tutorial, Lantern) with only easy scores in story mode; the free-mode scores of
    // the same songs do not count.
    FreeMode::SetScoreSong("tutorial", 5000, TypePlay::Hard);
    Mode(NameMode::StoryMode);
    StoryMode::SetScoreSong("tutorial", 120, TypePlay::Easy);
    StoryMode::SetScoreSong("lantern", 80, TypePlay::Easy);
    EXPECT_EQ(StoryMode::GetTotalScoreSong(0, TypePlay::Easy), 200);
    EXPECT_EQ(StoryMode::GetTotalScoreSong(0, TypePlay::Hard), 0);
    EXPECT_EQ(StoryMode::GetTotalScoreSong(0, static_cast<TypePlay>(9)), 200);
    // A week's maximum is the greatest total of a single difficulty, not the sum of each song's
    // best. After the next write the totals are 200 for Easy and 300 for Normal, giving 300, where
    // summed bests would give 120 + 300 = 420.
    EXPECT_EQ(StoryMode::GetMaxScore(0), 200);
    StoryMode::SetScoreSong("lantern", 300, TypePlay::Normal);
    EXPECT_EQ(StoryMode::GetMaxScore(0), 300);
}

TEST_F(CatalogueTest, TheRegistrysWeekSortListReadsTheStoryWeeks) {
    ConnectCatalogueToRegistry();
    VariableSystem::SetListIDWeekSort("Glass");
    VariableSystem::SetListIDWeekSort("tutorial");
    VariableSystem::SetListIDWeekSort("Nowhere");
    // Glass is in week 2; tutorial in weeks 0 and 2.
    EXPECT_EQ(VariableSystem::GetListIDWeekSort(), (std::vector<int>{2, 0, 2}));

    // The list holds song names, and the week numbers are worked out when it is read. The same
    // names therefore give nothing once the catalogue is gone.
    UseContentRoot(CatalogueFixtureRoot() / "missing");  // no story catalogue: no weeks
    EXPECT_TRUE(VariableSystem::GetListIDWeekSort().empty());
    // The source is static and would outlast this test.
    VariableSystem::SetStoryWeekSongsSource(nullptr);
}
