// Finding songs, opponents, weeks and tabs by id and by name, and the per-difficulty values.
#include "CatalogueFixture.h"

#include "data/DataBoss.h"
#include "data/DataSong.h"
#include "data/FreeMode.h"
#include "data/StoryMode.h"

#include <cmath>

using namespace Beatclash::Data;

// Checks the look-ups of songs, opponents, weeks and tabs against the fixture catalogue that
// CatalogueTest sets up. The getters are static and load the assets on first use, so a test calls
// them without further preparation. Much of what is pinned down is the answer to input that
// matches nothing: a name gives the first entry, an unknown difficulty gives the easy delays, and
// an id beyond the lists gives an empty record.
TEST_F(CatalogueTest, NameLookUpsThatMatchNothingGiveTheFirstEntry) {
    EXPECT_EQ(DataSong::GetIdByNameSong("Glass"), 3);
    EXPECT_EQ(DataSong::GetIdByNameSong("glass"), 0);  // exact letter case in the song catalogue
    // The 0 for no match is also the id of the first song, so a caller can't tell the two apart
    // from the result.
    EXPECT_EQ(DataSong::GetIdByNameSong("nothing"), 0);

    EXPECT_EQ(DataBoss::GetIDByNameBoss(NameBoss::Boss05), 2);
    // Boss39 is a valid enum member without an entry in the fixture, so its name and skeleton
    // below are those of opponent 0, Nova.
    EXPECT_EQ(DataBoss::GetIDByNameBoss(NameBoss::Boss39), 0);
    EXPECT_EQ(DataBoss::GetNameBossShow(NameBoss::Boss05), "Tide");
    EXPECT_EQ(DataBoss::GetNameBossShow(NameBoss::Boss39), "Nova");
    EXPECT_EQ(DataBoss::GetSkeletonBossInGame(NameBoss::Boss39), "skeletons/nova/nova.json");
    EXPECT_EQ(DataBoss::GetEnemy(NameBoss::Boss05), "skeletons/tide/tide.json");
    EXPECT_EQ(DataBoss::GetPositionLoadBossInWinStoryMode(NameBoss::Boss05), (Vector3{9, 10, 0}));
    EXPECT_EQ(DataBoss::GetPositionLoadBossInWinStoryMode(NameBoss::Boss30), (Vector3{5, 6, 0}));

    // Letter case doesn't matter here, unlike in DataSong: the week's song is written "Ember Road"
    // and is still found.
    EXPECT_EQ(StoryMode::GetIDWeekByNameSong("ember road"), 1);
    EXPECT_EQ(StoryMode::GetIDWeekByNameSong("glass"), 2);
    EXPECT_EQ(StoryMode::GetIDWeekByNameSong("nothing"), 0);

    // The result is the position within the tab, not the catalogue id: Glass is song 3 in the
    // catalogue but stands second in tab 1, after Ember Road.
    EXPECT_EQ(FreeMode::GetIdSongByNameSong(1, "GLASS"), 1);
    EXPECT_EQ(FreeMode::GetIdSongByNameSong(1, "nothing"), 0);
}

TEST_F(CatalogueTest, OpponentsOfWeekPositionsOutsideTheListAreTheFirstOpponent) {
    EXPECT_EQ(StoryMode::GetNameBoss(0, 1), NameBoss::Boss01);
    EXPECT_EQ(StoryMode::GetNameBoss(2, 1), NameBoss::Boss00);  // week 2 names one opponent for two songs
    // Week 9 is past the four weeks of the fixture, and the -1 below lies before the start of a
    // list that does exist; neither may reach the list as an index.
    EXPECT_EQ(StoryMode::GetNameBoss(9, 0), NameBoss::Boss00);
    EXPECT_EQ(StoryMode::GetNameBoss(0, -1), NameBoss::Boss00);
}

TEST_F(CatalogueTest, PerDifficultyValuesFallBackToEasy) {
    // A cast can produce a value that is none of Easy, Normal and Hard. The rows that use it
    // repeat the numbers of the Easy row.
    const auto other = static_cast<TypePlay>(5);
    // One struct serves both tables, but each loop reads two of the four values. The cut and
    // horizon of the tutorial rows and the note and music of the lantern rows are padding and
    // aren't checked.
    struct Case {
        TypePlay typePlay;
        float note;
        float music;
        int cut;
        float horizon;
    };
    const Case tutorial[] = {{TypePlay::Easy, 1.5f, 2.5f, 0, 1.0f},
                             {TypePlay::Normal, 1.25f, 2.25f, 0, 1.0f},
                             {TypePlay::Hard, 1.0f, 2.0f, 0, 1.0f},
                             {other, 1.5f, 2.5f, 0, 1.0f}};
    for (const Case& c : tutorial) {
        EXPECT_FLOAT_EQ(DataSong::GetTimeDelayNote(0, c.typePlay), c.note);
        EXPECT_FLOAT_EQ(DataSong::GetTimeDelayMusic(0, c.typePlay), c.music);
    }
    const Case lantern[] = {{TypePlay::Easy, 0, 0, 120, 1.2f},
                            {TypePlay::Normal, 0, 0, 90, 1.0f},
                            {TypePlay::Hard, 0, 0, 60, 0.8f},
                            {other, 0, 0, 120, 1.2f}};
    for (const Case& c : lantern) {
        EXPECT_EQ(DataSong::GetOffsetCutNot(1, c.typePlay), c.cut);
        EXPECT_FLOAT_EQ(DataSong::GetOffsetCutNotHorizon(1, c.typePlay), c.horizon);
    }
    EXPECT_TRUE(DataSong::GetIsCutNote(1));
    EXPECT_TRUE(DataSong::GetIsCutNoteHorizon(1));
    EXPECT_FALSE(DataSong::GetIsCutNote(0));
    EXPECT_EQ(DataSong::GetTypeSong(1), TypeSong::Mod);
    EXPECT_EQ(DataSong::GetSongByID(0), "Song/tutorial/Inst.wav");
}

TEST_F(CatalogueTest, ChartsAreFoundPerDifficultyAndMayBeMissing) {
    const auto normal = DataSong::GetJsonFile(0, TypePlay::Normal);
    // A missing chart comes back as a null pointer, so this has to stop the test before the text
    // is read through it.
    ASSERT_NE(normal, nullptr);
    EXPECT_NE(normal->find("\"mustHitSection\""), std::string::npos);
    EXPECT_EQ(DataSong::GetJsonFilePath(0, TypePlay::Hard), "Song/tutorial/tutorial-hard.json");
    EXPECT_EQ(DataSong::GetJsonFile(2, TypePlay::Easy), nullptr);  // an empty path: no chart
    // Charts don't fall back to the easy one as the delays do: the tutorial has an easy chart, yet
    // an unknown difficulty finds nothing.
    EXPECT_EQ(DataSong::GetJsonFile(0, static_cast<TypePlay>(3)), nullptr);
}

TEST_F(CatalogueTest, OpponentPicturesAndPlacements) {
    EXPECT_EQ(DataBoss::GetSprite(1, TypeSprite::Icon), "Art/Boss/Boss01/Icon.svg");
    EXPECT_EQ(DataBoss::GetSprite(1, TypeSprite::IconDie), "Art/Boss/Boss01/IconDie.svg");
    EXPECT_EQ(DataBoss::GetSprite(2, static_cast<TypeSprite>(3)), "Art/Boss/Boss00/Body.svg");
    EXPECT_EQ(DataBoss::GetNameBossByID(2), "Boss05");
    EXPECT_FLOAT_EQ(DataBoss::GetAngleSkeleton(0), 15.0f);
    EXPECT_EQ(DataBoss::GetPositionLoadBossInGame(2), (Vector3{-3, 1, 0}));
    EXPECT_EQ(DataBoss::GetLocalScaleLoadBossInListSongStoryMode(0), (Vector3{0.75f, 0.75f, 1}));
}

TEST_F(CatalogueTest, GradePicturesFollowTheLetterGrade) {
    struct Case {
        float ratio;
        const char* song;
        const char* free;
    };
    // The ratio is a percentage up to 100, not a fraction. NaN has to end at F like a negative
    // ratio; every ordering comparison with NaN is false, so this depends on how the grade limits
    // are compared.
    const Case cases[] = {{100, "Art/Rating/S.svg", "Art/Rating/Free-S.svg"},
                          {70, "Art/Rating/A.svg", "Art/Rating/Free-A.svg"},
                          {44.9f, "Art/Rating/D.svg", "Art/Rating/Free-D.svg"},
                          {-1, "Art/Rating/F.svg", "Art/Rating/Free-F.svg"},
                          {NAN, "Art/Rating/F.svg", "Art/Rating/Free-F.svg"}};
    // Story songs and free mode have separate sets of pictures but must agree on the letter for
    // the same ratio.
    for (const Case& c : cases) {
        EXPECT_EQ(DataSong::GetSprRating(c.ratio), c.song) << c.ratio;
        EXPECT_EQ(FreeMode::GetSprRating(c.ratio), c.free) << c.ratio;
    }
}

TEST_F(CatalogueTest, WeekListsAndTheirNumbering) {
    EXPECT_EQ(StoryMode::Count(), 4);
    // The type of the argument picks the overload: a TypeSong filters by kind, a plain number asks
    // for a week. Both give a list, and number 7, which no week has, gives an empty one.
    EXPECT_EQ(StoryMode::GetListSongConfig(TypeSong::Mod).size(), 1u);
    EXPECT_EQ(StoryMode::GetListSongConfig(2).at(0).listSongStoryMode.at(0).nameSong, "Glass");
    EXPECT_TRUE(StoryMode::GetListSongConfig(7).empty());
    // Each call is a fresh copy.
    auto copy = StoryMode::GetListSongConfig();
    copy[0].listSongStoryMode.clear();
    EXPECT_EQ(StoryMode::GetListSongConfig()[0].listSongStoryMode.size(), 2u);

    // Weeks are numbered without the Mod ones. Week 1 is a Mod week, so weeks 0, 2 and 3 get the
    // numbers 0, 1 and 2. The 0 for week 1 itself is therefore no proof of being the first week.
    EXPECT_EQ(StoryMode::GetIndexWeek(0), 0);
    EXPECT_EQ(StoryMode::GetIndexWeek(2), 1);
    EXPECT_EQ(StoryMode::GetIndexWeek(3), 2);
    EXPECT_EQ(StoryMode::GetIndexWeek(1), 0);  // a Mod week is not numbered
    EXPECT_EQ(StoryMode::GetNameSongByID(1, 0), "Ember Road");
    // This doesn't reverse GetIndexWeek: week 3 has the number 2 there, while 3 gives 3 here.
    EXPECT_EQ(StoryMode::GetIDWeekByIndex(3), 3);
}

TEST_F(CatalogueTest, TabsAndTheirSongs) {
    EXPECT_EQ(FreeMode::CountSongGeneral(), 2);
    EXPECT_EQ(FreeMode::GetNameTab(0), "Hot");
    EXPECT_TRUE(FreeMode::GetListSongGeneral()[0].IsHotTab());
    EXPECT_FALSE(FreeMode::GetListSongGeneral()[1].IsHotTab());
    EXPECT_EQ(FreeMode::Count(), 4);
    // The arguments are the tab and the position in it, so (1, 0) is Ember Road in the Classic
    // tab.
    EXPECT_EQ(FreeMode::GetCostSong(1, 0), 500);
    EXPECT_EQ(FreeMode::GetNameBoss(1, 0), NameBoss::Boss05);
    EXPECT_TRUE(FreeMode::CheckIsMod(0, 1));
    EXPECT_FALSE(FreeMode::CheckIsMod(1, 1));
    // The names are in lower case, "glass" for the song Glass, and the loader refuses other
    // spellings, so a song's name has to be lowered before it is compared with them.
    EXPECT_EQ(FreeMode::GetListStringSongOpenBegin(), (std::vector<std::string>{"tutorial", "glass"}));
}

TEST_F(CatalogueTest, AnIdOutsideTheCatalogueReadsAnEmptyRecordInsteadOfCrashing) {
    // The name "." is the default that a song entry without a name also gets, so it marks a record
    // with nothing filled in.
    EXPECT_EQ(DataSong::GetNameSongByID(99), ".");
    EXPECT_EQ(DataSong::GetJsonFile(-1, TypePlay::Normal), nullptr);
    EXPECT_EQ(DataBoss::GetSprite(40, TypeSprite::Body), "");
    EXPECT_EQ(FreeMode::GetCostSong(5, 0), 0);
    EXPECT_EQ(StoryMode::GetScoreSong(12, 3, TypePlay::Hard), 0);
}
