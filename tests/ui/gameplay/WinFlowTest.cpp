// The win flow on a real battle: the reward offered on the lucky coin, paid once whichever
// way it is claimed, the summary of each mode, and the ways back to the song list and home.
#include "GameplayScreensHarness.h"

#include <cmath>

#include "data/DataQuest.h"
#include "engine/core/RectTransform.h"
#include "platform/Device.h"
#include "promo/CC_PushMoreGames.h"

#include <filesystem>

using namespace GameplayScreens;

namespace {

// PLAIN and VIDEO are the two ways to claim the same reward, and both lie under LUCKY, which stays
// visible until the summary replaces it.
const char* const LUCKY = "panelWin/panelLuckyCoin";
const char* const PLAIN = "panelWin/panelLuckyCoin/imgFrame/btnBack";
const char* const VIDEO = "panelWin/panelLuckyCoin/imgFrame/btnAds";

// The reference points into the panel of the loaded scene, so it should not be kept across a scene
// change.
PanelLuckyCoin& Lucky(GameplayRun& run) { return *run.Ui()->panelWin->panelLuckyCoin; }

// The balance is set to 100 before the battle, so every later check can be written as 100 plus
// what was paid.
class FreeWin : public ::testing::Test {
 protected:
    FreeWin() {
        VariableSystem::StoreCoin(100);
        run.SelectFree("lanterns", Data::TypePlay::Normal);
        run.Load();
    }
    // The score the battle stored, and the coins it offers.
    int Offered() { return run.Ui()->panelWin->Reward(); }
    GameplayRun run;
};

}  // namespace

// The reward is a quarter of the score in whole numbers and never below zero: 950 gives 237, and
// -40 gives 0. After the first claim, neither a second press nor the video button may pay or start
// anything.
TEST_F(FreeWin, ThePlainClaimPaysTheRewardOnceAndTheSummaryFollows) {
    ASSERT_TRUE(run.WinNow());
    EXPECT_TRUE(run.Visible(LUCKY));
    EXPECT_FALSE(run.Visible("panelWin/winFreeMode")) << "the bonus comes first";
    EXPECT_EQ(Offered(), std::max(0, VariableSystem::TotalScore() / 4));
    const int offered = Offered();
    run.Click(PLAIN);
    run.Click(PLAIN);
    run.Click(VIDEO);
    run.Frames(1);
    EXPECT_TRUE(run.ads.videos.empty()) << "once paid, the video claim is gone";
    EXPECT_EQ(VariableSystem::StoreCoin(), 100 + offered);
    EXPECT_EQ(VariableSystem::TotalCoinEarn(), offered);
    // The coins fly at once; four seconds after they start the summary opens.
    run.Seconds(3.9);
    // The checks at 3.9 and 4.1 seconds bracket the four-second flight of the coins, so a summary
    // that opens too early fails as well as one that opens too late.
    EXPECT_TRUE(run.Visible(LUCKY));
    run.Seconds(0.2);
    EXPECT_FALSE(run.Visible(LUCKY));
    EXPECT_TRUE(run.Visible("panelWin/winFreeMode"));
    run.Seconds(1.6);
    // The score and combo are compared 1.6 seconds after the last check, which gives their numbers
    // time to reach the final values.
    EXPECT_EQ(run.TextOf("panelWin/winFreeMode/imgFrame/txtScore"), std::to_string(VariableSystem::TotalScore()));
    EXPECT_EQ(run.TextOf("panelWin/winFreeMode/imgFrame/txtCombo"), std::to_string(VariableSystem::TotalCombo()));
    EXPECT_EQ(VariableSystem::StoreCoin(), 100 + offered) << "paid once";
}

// The arrow's position at the press fixes the multiplier, and everything after has to agree with
// it: the button's label, the payment and the counted amount. A reward of 200 at ×5 shows "+1000"
// and brings 100 coins to 1100.
TEST_F(FreeWin, TheVideoClaimPaysTheMultiplierUnderTheStoppedArrow) {
    ASSERT_TRUE(run.WinNow());
    PanelLuckyCoin& lucky = Lucky(run);
    run.Seconds(0.35);  // the arrow is half-way: over the ×5 zone
    run.Click(VIDEO);
    run.Click(VIDEO);
    ASSERT_EQ(run.ads.videos.size(), 1u) << "inert while its video is pending";
    EXPECT_EQ(run.ads.videos[0].first, "WinGame_FreeMode");
    const int multiplier = lucky.valueADSIncress;
    EXPECT_EQ(lucky.ShownZone(), 3) << "the arrow swung from the right end to the centre";
    EXPECT_EQ(multiplier, 5);
    const float stoppedAt = lucky.imgArrowLuckyWin->AnchoredPosition().x;
    run.Seconds(1);
    // The position is compared exactly, since a stopped arrow should not move at all while the
    // video is out.
    EXPECT_EQ(lucky.imgArrowLuckyWin->AnchoredPosition().x, stoppedAt) << "the arrow waits for the video";
    EXPECT_EQ(run.TextOf("panelWin/panelLuckyCoin/imgFrame/btnAds/txtCoinBtnAds"),
              "+" + std::to_string(multiplier * Offered()));
    run.ads.Answer(true);
    // The whole amount is in the balance as soon as the video is answered; the count and the
    // flying coins that follow are only display.
    EXPECT_EQ(VariableSystem::StoreCoin(), 100 + multiplier * Offered());
    // The amount counts up for a second and a half before the coins fly, then four seconds.
    run.Seconds(1.6);
    EXPECT_EQ(run.TextOf("panelWin/panelLuckyCoin/imgFrame/btnBack/txtCoinGift"),
              "+" + std::to_string(multiplier * Offered()));
    run.Seconds(3.8);
    // Counting for 1.5 seconds and flying for 4 makes 5.5. The test has waited 1.6 + 3.8 = 5.4
    // seconds here, and 5.7 at the next check.
    EXPECT_TRUE(run.Visible(LUCKY));
    run.Seconds(0.3);
    EXPECT_TRUE(run.Visible("panelWin/winFreeMode"));
}

// The balance is followed through each step: 100 after the failed video, 100 plus the reward after
// the plain claim, and unchanged when the second video succeeds too late.
TEST_F(FreeWin, AFailedVideoPaysNothingAndALateAnswerAfterThePlainClaimPaysNothingMore) {
    ASSERT_TRUE(run.WinNow());
    const int offered = Offered();
    run.Click(VIDEO);
    run.ads.Answer(false);
    EXPECT_EQ(VariableSystem::StoreCoin(), 100);
    run.Click(VIDEO);
    ASSERT_EQ(run.ads.videos.size(), 2u) << "live again after a failed video";
    // The player takes the plain reward while the second video is still out.
    run.Click(PLAIN);
    EXPECT_EQ(VariableSystem::StoreCoin(), 100 + offered);
    run.ads.Answer(true);
    EXPECT_EQ(VariableSystem::StoreCoin(), 100 + offered);
    run.Seconds(4.2);
    EXPECT_TRUE(run.Visible("panelWin/winFreeMode"));
    EXPECT_FALSE(run.Visible("panelWin/winStoryMode"));
}

// The fixture plays at Normal, which finishes quests 2 and 3 but not 4. Quest 5 stays open because
// it is finished by a story fight, as the lose and story tests show.
TEST_F(FreeWin, TheFirstWinCountsTheSongAndTheQuestsOfItsDifficulty) {
    ASSERT_TRUE(run.WinNow());
    EXPECT_EQ(VariableSystem::TotalSongPlayerWin(), 1);
    EXPECT_TRUE(Data::DataQuest::GetFinishQuest(2));
    EXPECT_TRUE(Data::DataQuest::GetFinishQuest(3));
    EXPECT_FALSE(Data::DataQuest::GetFinishQuest(4));
    EXPECT_FALSE(Data::DataQuest::GetFinishQuest(5));
}

// Both buttons are pressed before a frame runs, and the first has to win. If the home press
// counted as well, the request to open the song list could be lost on the way.
TEST_F(FreeWin, TheSongListButtonOpensTheListOfTheModeOnce) {
    ASSERT_TRUE(run.WinNow());
    run.Click(PLAIN);
    run.Seconds(4.2);
    run.Click("panelWin/winFreeMode/imgFrame/btnListSong");
    run.Click("panelWin/winFreeMode/imgFrame/btnBackHome");
    run.Frames(2);
    EXPECT_EQ(run.SceneName(), "SceneHome");
    EXPECT_TRUE(run.VisibleAnywhere("SceneHome/canvas/popupListSongFreeMode")) << "home opens the mode's list";
    EXPECT_FALSE(VariableSystem::ShowListSong()) << "and clears the request";
}

// A ratio that is not a number compares false against every threshold, so it needs its own
// picture. Show is called again by hand to redraw the same panel, first with that ratio and then
// with 95, which proves that the normal picture comes back.
TEST(FreeWinRating, ABattleWithoutPlayerNotesShowsTheNoRatingPicture) {
    GameplayRun run;
    run.SelectFree("lanterns");
    run.Load();
    ASSERT_TRUE(run.WinNow());
    // The stored ratio of a battle whose perfect score is zero is not a number.
    VariableSystem::RatioRatingTMP(std::nanf(""));
    run.Ui()->panelWin->Show();
    const auto* image = run.Find("panelWin/winFreeMode/imgFrame/imgRating")->GetComponent<Platform::Image>();
    EXPECT_EQ(image->GetSprite().path, "ui/gameplay/no_rating.svg");
    VariableSystem::RatioRatingTMP(95.0f);
    run.Ui()->panelWin->Show();
    EXPECT_EQ(image->GetSprite().path, Data::FreeMode::GetSprRating(95.0f));
}

// The order of the set-up matters. The bests of 300 each are stored first, the first load then
// keeps their total of 900, and only afterwards are two of them raised, as winning those songs
// would have done.
TEST(StoryWin, TheSummaryHasARowPerSongAndTheTotalAndMarksANewRecord) {
    GameplayRun run;
    // An earlier run's bests at Easy; this run raises them as it goes.
    VariableSystem::TypeMode(Data::NameMode::StoryMode);
    Data::StoryMode::SetScoreSong("sunrise", 300, Data::TypePlay::Easy);
    Data::StoryMode::SetScoreSong("lanterns", 300, Data::TypePlay::Easy);
    Data::StoryMode::SetScoreSong("marigold", 300, Data::TypePlay::Easy);
    run.SelectWeek(0);
    run.Load();  // the week's first song: its best total (900) is kept
    // The first two songs were won earlier in this run with these scores.
    CustomPlayerPrefs::SetInt("sunrise_StoryMode_Score_TMP", 500);
    CustomPlayerPrefs::SetInt("lanterns_StoryMode_Score_TMP", 450);
    Data::StoryMode::SetScoreSong("sunrise", 500, Data::TypePlay::Easy);
    Data::StoryMode::SetScoreSong("lanterns", 450, Data::TypePlay::Easy);
    // The run jumps to index 2, the week's last song, so that winning it opens the summary. This
    // second load must not replace the total kept at the first song.
    run.SelectWeek(0, Data::TypePlay::Easy, 2);
    run.Load();
    ASSERT_TRUE(run.WinNow());
    // The default of -1 tells a score that was never stored from a real score of 0.
    const int last = CustomPlayerPrefs::GetInt("marigold_StoryMode_Score_TMP", -1);
    ASSERT_GE(last, 0);
    // The reward comes from the whole week, not the last song: with a last score of 250 it is (950
    // + 250) / 4 = 300.
    EXPECT_EQ(run.Ui()->panelWin->Reward(), (950 + last) / 4);
    WinStoryMode& story = *run.Ui()->panelWin->winStoryMode;
    const auto rows = story.Rows();
    ASSERT_EQ(rows.size(), 4u);
    const std::string names[] = {"SUNRISE", "LANTERNS", "MARIGOLD", "TOTAL SCORE"};
    const int scores[] = {500, 450, last, 950 + last};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->txtNameSong->GetText(), names[i]) << i;
        EXPECT_EQ(rows[i]->txtScoreSong->GetText(), std::to_string(scores[i])) << i;
    }
    EXPECT_EQ(story.ScrollDistance(), 0.0f) << "four rows fit the view";
    EXPECT_EQ(story.nameBoss, Data::StoryMode::GetNameBoss(0, 0));
    // The week's total beats the 900 kept before the run, though not the bests this run has
    // raised on its way (500 + 450 + the last song's best): a record all the same.
    EXPECT_LT(950 + last, Data::StoryMode::GetTotalScoreSong(0, Data::TypePlay::Easy));
    // With a last score of 100 the week totals 1050. That is above the kept 900 but below the
    // raised bests of 500 + 450 + 300 = 1250, so comparing with the current bests would wrongly
    // hide the mark.
    EXPECT_TRUE(story.txtHighScore->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Data::DataQuest::GetFinishQuest(5));
    run.Click(PLAIN);
    run.Seconds(4.2);
    EXPECT_TRUE(run.Visible("panelWin/winStoryMode"));
    EXPECT_FALSE(run.Visible("panelWin/winFreeMode"));
}

// Each level gets a fresh run, with the counter set before the load. The two values sit on either
// side of the threshold, and the lucky coin must be there in both.
TEST(WinPrompts, TheRatePanelOpensOverTheWinAtTheThirdLevelAndNotAtTheSecond) {
    for (const int level : {2, 3}) {
        GameplayRun run;
        VariableSystem::LevelCurrent(level);
        run.SelectFree("lanterns");
        run.Load();
        ASSERT_TRUE(run.WinNow());
        EXPECT_EQ(run.Visible("panelRate"), level == 3) << "level " << level;
        EXPECT_TRUE(run.Visible(LUCKY)) << "the bonus is under it either way";
        EXPECT_FALSE(run.Visible("panelPush")) << "nothing is promoted in this build";
    }
}

TEST(WinPrompts, ThePromotedGameShowsAfterTheSecondLevelsResultAndItsButtonOpensItsPage) {
    GameplayRun run;
    // The promotion lives in the persistent scene, so it is still there after Load brings in the
    // battle.
    Platform::GameObject& holder = CC_PushMoreGames::CreateIn(run.Engine().Scenes().PersistentScene());
    run.Frames(1);
    CC_PushMoreGames& promo = *holder.GetComponent<CC_PushMoreGames>();
    promo.nameGame = "Star Painter";
    promo.packagePush = "org.example.starpainter";
    promo.linkPush = "https://example.org/star-painter";
    Platform::Device device(std::filesystem::temp_directory_path(), &run.Engine());
    std::vector<std::string> opened;
    // The launcher records the address instead of opening a browser, and returns true to report
    // success.
    device.SetUrlLauncher([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    VariableSystem::LevelCurrent(2);
    run.SelectFree("lanterns");
    run.Load();
    ASSERT_TRUE(run.WinNow());
    ASSERT_TRUE(run.Visible("panelPush"));
    EXPECT_FALSE(run.Visible("panelRate")) << "level 2 is before the first rate prompt";
    EXPECT_EQ(run.TextOf("panelPush/imgFrame/txtPush"), "Star Painter");
    run.Click("panelPush/imgFrame/btnDownload");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/star-painter"});
    EXPECT_TRUE(promo.CheckDownloadedGame()) << "a followed game is not promoted again";
    run.Frames(1);
    EXPECT_FALSE(run.Visible("panelPush"));
}
