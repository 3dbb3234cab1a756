// The lose screen and the next-song countdown on real battles: what each mode offers after a
// death, replay with and without hearts, and a story week played song after song.
#include "GameplayScreensHarness.h"

#include "data/DataQuest.h"
#include "ui/gameplay/PopupNotEnough.h"
#include "ui/home/UIHomeManager.h"

using namespace GameplayScreens;

namespace {
// The visibility checks and the clicks take the same path strings, so a button that moves in the
// scene hierarchy needs its path changed here for both.
const char* const REPLAY = "panelLose/btnReplay";
const char* const SONG_LIST = "panelLose/btnSongList";
}  // namespace

// Health is set to zero by hand instead of calling DieNow, because the other tests expect the
// buttons to be up as soon as DieNow returns. This test needs the earlier moment, with the panel
// open and the buttons still hidden.
TEST(LosePanel, FreeModeCountsTheScoreThenOffersReplayAndTheSongList) {
    GameplayRun run;
    run.SelectFree("lanterns");
    run.Load();
    ASSERT_TRUE(run.UntilPlaying());
    run.Battle()->health = 0.0f;
    ASSERT_TRUE(run.Until([&] { return run.Visible("panelLose"); }, 20));
    EXPECT_FALSE(run.Visible(REPLAY)) << "the buttons wait for the sequence";
    EXPECT_TRUE(run.Visible("panelLose/imgFrame/objRating"));
    EXPECT_FALSE(run.Visible("panelLose/imgFrame/objTotalScoreStoryMode"));
    ASSERT_TRUE(run.Until([&] { return run.Ui()->panelLose->ButtonsShown(); }, 5));
    EXPECT_TRUE(run.Visible(REPLAY));
    EXPECT_TRUE(run.Visible(SONG_LIST));
    // The buttons can appear while the score is still counting up, so the text is compared with
    // the stored total only after another second.
    run.Seconds(1);
    EXPECT_EQ(run.TextOf("panelLose/imgFrame/objTotalScore/txtScore"), std::to_string(VariableSystem::TotalScore()));
}

// Week 1 is entered at song index 1, and GetNameBoss is asked with the same two indexes, so a
// panel that took the week's first opponent would be caught. The score objects swap against free
// mode: the story total shows and the rating does not.
TEST(LosePanel, StoryModeShowsTheOpponentOfTheLostSongAndOffersOnlyReplay) {
    GameplayRun run;
    run.SelectWeek(1, Data::TypePlay::Easy, 1);
    run.Load();
    ASSERT_TRUE(run.DieNow());
    EXPECT_EQ(run.Ui()->panelLose->nameBoss, Data::StoryMode::GetNameBoss(1, 1));
    EXPECT_TRUE(run.Visible("panelLose/imgFrame/objTotalScoreStoryMode"));
    EXPECT_FALSE(run.Visible("panelLose/imgFrame/objRating"));
    EXPECT_TRUE(run.Visible(REPLAY));
    EXPECT_FALSE(run.Visible(SONG_LIST));
    EXPECT_TRUE(Data::DataQuest::GetFinishQuest(5)) << "a story fight counts, won or lost";
}

// Each case gets a fresh run. With one heart the count goes from 1 to 0 and a new battle starts;
// with none it stays at 0, the dead battle remains and the pop-up offers hearts. The level counter
// must stay at 3 in both.
TEST(LosePanel, ReplayTakesOneHeartPlaysTheSameSongAndKeepsTheLevelCounter) {
    struct Case {
        int hearts;
        bool replays;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        GameplayRun run;
        VariableSystem::StoreHeart(c.hearts);
        VariableSystem::LevelCurrent(3);
        run.SelectFree("lanterns");
        run.Load();
        ASSERT_TRUE(run.DieNow());
        run.Click(REPLAY);
        // The second press comes with no frame in between, before a reload can remove the button,
        // so it must neither take another heart nor disturb the replay. The three frames that
        // follow give the scene time to load.
        run.Click(REPLAY);
        run.Frames(3);
        EXPECT_EQ(VariableSystem::StoreHeart(), 0) << c.hearts << " hearts: one taken, or none to take";
        EXPECT_EQ(VariableSystem::LevelCurrent(), 3) << c.hearts << " hearts";
        if (c.replays) {
            EXPECT_EQ(run.Battle()->ending, GamePlay::BattleEnding::None) << "a new battle";
            EXPECT_FALSE(run.Battle()->isDead);
            EXPECT_FALSE(run.Visible("panelLose"));
            EXPECT_EQ(VariableSystem::NameSong(), "lanterns");
            EXPECT_EQ(VariableSystem::TotalScore(), 0);
        } else {
            EXPECT_EQ(run.Battle()->ending, GamePlay::BattleEnding::Dead) << "no heart, no replay";
            EXPECT_TRUE(run.Visible("popupNotEnough"));
            EXPECT_TRUE(run.Visible("popupNotEnough/imgFrame/btnHeart"));
        }
    }
}

// The countdown is started by hand over the lose screen, so that leaving for home happens while it
// is pending.
TEST(LosePanel, HomeFromTheLoseScreenStopsANextSongCountdown) {
    GameplayRun run;
    run.SelectWeek(0, Data::TypePlay::Easy, 0);
    run.Load();
    ASSERT_TRUE(run.DieNow());
    run.Ui()->panelNextSong->Show();
    run.Click("panelLose/btnBackHome");
    run.Frames(2);
    EXPECT_EQ(run.SceneName(), "SceneHome");
    run.Seconds(5);
    // A countdown that survived the change of scene would show itself only when it ran out, so the
    // scene is checked again after five seconds.
    EXPECT_EQ(run.SceneName(), "SceneHome");
    EXPECT_EQ(VariableSystem::CurrentSong(), 0) << "the next song was never chosen";
}

// Songs before the last are won with Win_Hack and lead to the countdown panel; the last one is won
// after the loop and leads to the win panel. The single heart must survive the whole week.
TEST(NextSong, AWeekPlaysSongAfterSongWithOneHeartAndEndsOnItsResults) {
    GameplayRun run;
    VariableSystem::StoreHeart(1);  // what the week list leaves after taking the start's heart
    run.SelectWeek(0);
    run.Load();
    const auto weeks = Data::StoryMode::GetListSongConfig(0);
    // This is a reference into weeks, so weeks has to outlive the loop and the row count at the
    // end. front() also needs the list to hold at least one entry.
    const auto& songs = weeks.front().listSongStoryMode;
    // The loop stops one short of the end because each pass checks the song that follows. With
    // three songs it runs for 0 and 1. Adding to index, instead of subtracting from the unsigned
    // size, also keeps an empty list from wrapping round.
    for (std::size_t index = 0; index + 1 < songs.size(); ++index) {
        SCOPED_TRACE(songs[index].nameSong);
        EXPECT_EQ(VariableSystem::CurrentSong(), static_cast<int>(index));
        ASSERT_TRUE(run.UntilPlaying());
        run.Battle()->Win_Hack();
        ASSERT_TRUE(run.Until([&] { return run.Visible("panelNextSong"); }, 5));
        EXPECT_FALSE(run.Visible("panelWin"));
        // "Next song in" 3, 2, 1, 0, and the next song on the following tick.
        std::vector<std::string> counted;
        // A new battle has no ending yet (it may reuse the old one's memory).
        ASSERT_EQ(run.Battle()->ending, GamePlay::BattleEnding::Win);
        ASSERT_TRUE(run.Until(
            [&] {
                // The wait ends at the first battle without an ending. Battle() is tested for null
                // first, and the assertion above makes sure the old battle cannot satisfy the
                // condition on the first poll.
                if (run.Battle() && run.Battle()->ending == GamePlay::BattleEnding::None) return true;
                const std::string now = run.TextOf("panelNextSong/txtCount");
                // Only the part after the line break is kept, so a label ending in a line break
                // and "3" gives "3". Without a line break, find returns npos, adding one wraps to
                // 0, and the whole text is used.
                const std::string number = now.substr(now.find('\n') + 1);
                // The label is read on every poll, so repeats are dropped: 3, 3, 2, 2 is stored as
                // 3, 2.
                if (counted.empty() || counted.back() != number) counted.push_back(number);
                return false;
            },
            6))
            << ::testing::PrintToString(counted);
        EXPECT_EQ(counted, (std::vector<std::string>{"3", "2", "1", "0"}));
        run.Frames(2);
        EXPECT_EQ(VariableSystem::CurrentSong(), static_cast<int>(index + 1));
        // The stored name is the lower-case key, while the week's configuration may use capitals,
        // so the expected name is converted before comparing.
        EXPECT_EQ(VariableSystem::NameSong(), Data::SongKeys::ToLower(songs[index + 1].nameSong));
        EXPECT_EQ(VariableSystem::IDSong(), Data::DataSong::GetIdByNameSong(VariableSystem::NameSong()));
        EXPECT_EQ(VariableSystem::IdBoss(),
                  Data::DataBoss::GetIDByNameBoss(Data::StoryMode::GetNameBoss(0, static_cast<int>(index + 1))));
        EXPECT_EQ(VariableSystem::StoreHeart(), 1) << "the week's songs cost no heart";
    }
    ASSERT_TRUE(run.WinNow()) << "the week's last song ends on the win panel";
    EXPECT_FALSE(run.Visible("panelNextSong"));
    // There is one row per song and one more for the total, so three songs give four rows.
    EXPECT_EQ(run.Ui()->panelWin->winStoryMode->Rows().size(), songs.size() + 1);
}

// The balance starts at 30 and the video adds 200, giving 230, while the earnings counter has to
// stay at 0. The pop-up is opened through the home manager and offers the coin video but no heart
// button.
TEST(NotEnoughAtHome, TheHomeSceneShowsTheSamePopUpAndItsVideoPaysCoinsThatAreNotEarnings) {
    GameplayRun run;
    VariableSystem::StoreCoin(30);
    run.Engine().Scenes().LoadScene(Data::NameScene::SceneHome);
    run.Frames(3);
    auto* home = UI::HomeUI::UIHomeManager::instance.Get();
    ASSERT_NE(home, nullptr);
    home->ShowPopupNotEnough(static_cast<int>(UI::TypeNotEnough::Coin), home->coin, home->parentSpawnCoin);
    run.Frames(1);
    ASSERT_TRUE(run.VisibleAnywhere("SceneHome/canvas/popupNotEnough/imgFrame/btnAdsCoin"));
    EXPECT_FALSE(run.VisibleAnywhere("SceneHome/canvas/popupNotEnough/imgFrame/btnHeart"));
    auto* button = run.Engine()
                       .Scenes()
                       .Find("SceneHome/canvas/popupNotEnough/imgFrame/btnAdsCoin")
                       ->GetComponent<Platform::Button>();
    button->Click();
    // The second click arrives before the first video is answered and must not request another.
    button->Click();
    ASSERT_EQ(run.ads.videos.size(), 1u) << "inert while its video is pending";
    EXPECT_EQ(run.ads.videos[0], (std::pair<std::string, int>{"GetCoinWhenNotEnough", 0}));
    run.ads.Answer(true);
    EXPECT_EQ(VariableSystem::StoreCoin(), 230);
    EXPECT_EQ(VariableSystem::TotalCoinEarn(), 0) << "a gift, not earnings";
    run.Frames(1);
    EXPECT_FALSE(run.VisibleAnywhere("SceneHome/canvas/popupNotEnough"));
}
