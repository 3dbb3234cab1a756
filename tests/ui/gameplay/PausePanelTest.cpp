// The pause panel on a real battle: what stops, the 3-2-1-0 countdown and the resume about
// four seconds after the press, the moments a pause is refused, and restart and quit.
#include "GameplayScreensHarness.h"

#include "engine/core/Input.h"
#include "ui/home/NetworkWatch.h"

using namespace GameplayScreens;

namespace {

// All three menu buttons sit under imgFrame, which is hidden during the countdown, while txtCount
// is a direct child of panelPause and can still be shown then.
const char* const PAUSE = "btnPause";
const char* const CONTINUE = "panelPause/imgFrame/btnContinue";
const char* const RESTART = "panelPause/imgFrame/btnRestart";
const char* const QUIT = "panelPause/imgFrame/btnQuit";

// Each test gets its own instance, with a free-mode song loaded but not yet started. Tests that
// need a running battle call UntilPlaying first; the refusal test relies on the song not having
// started.
class PausePanel : public ::testing::Test {
 protected:
    PausePanel() {
        run.SelectFree("lanterns");
        run.Load();
    }
    GameplayRun run;
};

}  // namespace

// The stopwatch is read one frame after the press and must show exactly the same value five
// seconds later. Those seconds are frames driven by the test, so they pass even though the game's
// time scale is 0.
TEST_F(PausePanel, ThePauseStopsGameTimeTheSongClockAndTheMusic) {
    ASSERT_TRUE(run.UntilPlaying());
    run.Click(PAUSE);
    run.Frames(1);
    EXPECT_TRUE(run.Visible("panelPause"));
    EXPECT_EQ(run.Engine().GetClock().TimeScale(), 0.0f);
    EXPECT_TRUE(run.Battle()->isPause);
    const auto clock = run.Battle()->stopwatch.ElapsedMilliseconds();
    EXPECT_FALSE(run.Battle()->musicSources[0]->IsPlaying());
    run.Seconds(5);
    EXPECT_EQ(run.Battle()->stopwatch.ElapsedMilliseconds(), clock);
    EXPECT_TRUE(run.Visible("panelPause")) << "a paused battle waits for the player";
    EXPECT_FALSE(run.Visible("panelPause/imgFrame/btnRestart/imgADS")) << "an unlocked song restarts for a heart";
    EXPECT_TRUE(run.Visible("panelPause/imgFrame/btnRestart"));
}

// The countdown is stepped one frame at a time, which lets the test record each label, prove that
// the song clock stands still until the resume, and measure the resume to the frame.
TEST_F(PausePanel, ContinueCountsThreeTwoOneZeroAndResumesAboutFourSecondsAfterThePress) {
    ASSERT_TRUE(run.UntilPlaying());
    run.Click(PAUSE);
    run.Frames(1);
    const auto clock = run.Battle()->stopwatch.ElapsedMilliseconds();
    run.Click(CONTINUE);
    EXPECT_EQ(run.Engine().GetClock().TimeScale(), 1.0f) << "the countdown runs at normal speed";
    EXPECT_FALSE(run.Visible("panelPause/imgFrame")) << "the menu makes way for the count";
    std::vector<std::string> shown;
    int resumedAfter = -1;
    // The loop ends on the first frame after the resume or after six seconds. If the battle never
    // resumes, resumedAfter stays at -1 and the EXPECT_NEAR below fails.
    for (int frame = 1; frame <= 6 * GameplayRun::FPS && resumedAfter < 0; ++frame) {
        run.Frames(1);
        const std::string now = run.TextOf("panelPause/txtCount");
        // The label is read before the pause flag is checked, and a value is stored only when it
        // differs from the last, so many frames showing "3" count once.
        if (shown.empty() || shown.back() != now) shown.push_back(now);
        if (!run.Battle()->isPause) resumedAfter = frame;
        if (run.Battle()->isPause) {
            // The clock is compared only while the battle is still paused, because on the frame of
            // the resume it may already have moved.
            ASSERT_EQ(run.Battle()->stopwatch.ElapsedMilliseconds(), clock) << "frame " << frame;
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    // Four labels of one second each make four seconds, with two frames of slack either way. At 60
    // frames a second that would accept 238 to 242.
    EXPECT_NEAR(resumedAfter, 4 * GameplayRun::FPS, 2);
    EXPECT_FALSE(run.Visible("panelPause"));
    run.Seconds(1);
    // One second of play should add about 1000 milliseconds; asking for more than 900 leaves room
    // for the frame on which the clock restarts.
    EXPECT_GT(run.Battle()->stopwatch.ElapsedMilliseconds(), clock + 900);
    EXPECT_TRUE(run.Battle()->musicSources[0]->IsPlaying());
}

// The three situations follow each other in one battle, so each must leave it unpaused at normal
// speed for the next one to begin properly.
TEST_F(PausePanel, APauseIsRefusedBeforeTheStartDuringTheCountdownAndAfterTheEnd) {
    // Before the song has started: the button, the key and the loss of focus do nothing.
    ASSERT_FALSE(run.Battle()->songStarted);
    run.Click(PAUSE);
    run.Engine().GetInput().PushKey(Platform::Key::Escape, true, 0.0);
    run.Engine().GetInput().PushFocus(false);
    run.Frames(2);
    // The key is released and focus given back, so the next stage does not begin with either still
    // in effect.
    run.Engine().GetInput().PushKey(Platform::Key::Escape, false, 0.0);
    run.Engine().GetInput().PushFocus(true);
    run.Frames(1);
    EXPECT_FALSE(run.Visible("panelPause"));
    EXPECT_EQ(run.Engine().GetClock().TimeScale(), 1.0f);

    // During the countdown: a focus change or the key leave the countdown running.
    ASSERT_TRUE(run.UntilPlaying());
    run.Click(PAUSE);
    run.Frames(1);
    run.Click(CONTINUE);
    // A second and a half is well inside the count of about four seconds, so the events below land
    // while it is running.
    run.Seconds(1.5);
    run.Engine().GetInput().PushFocus(false);
    run.Engine().GetInput().PushKey(Platform::Key::Escape, true, 0.0);
    run.Frames(1);
    run.Engine().GetInput().PushKey(Platform::Key::Escape, false, 0.0);
    run.Engine().GetInput().PushFocus(true);
    // A new pause would have set the scale back to 0, so 1 shows that the countdown was not
    // interrupted.
    EXPECT_EQ(run.Engine().GetClock().TimeScale(), 1.0f);
    // About two and a half seconds of the count are left here, so a limit of three lets it finish
    // but would fail if it had started over.
    EXPECT_TRUE(run.Until([&] { return !run.Battle()->isPause; }, 3)) << "the countdown still ends in a resume";
    EXPECT_FALSE(run.Visible("panelPause"));

    // After a death: nothing pauses the lose screen.
    ASSERT_TRUE(run.DieNow());
    run.Engine().GetInput().PushFocus(false);
    run.Frames(1);
    run.Engine().GetInput().PushFocus(true);
    run.Frames(1);
    EXPECT_FALSE(run.Visible("panelPause"));
    EXPECT_EQ(run.Engine().GetClock().TimeScale(), 1.0f);
}

// Focus is lost without any press on the pause button, and the result has to match a normal pause:
// panel open, battle paused, time scale 0. Regaining focus leaves the panel open, so the player
// decides when to go on.
TEST_F(PausePanel, LosingFocusWhilePlayingOpensThePausePanel) {
    ASSERT_TRUE(run.UntilPlaying());
    run.Engine().GetInput().PushFocus(false);
    run.Frames(1);
    EXPECT_TRUE(run.Visible("panelPause"));
    EXPECT_TRUE(run.Battle()->isPause);
    EXPECT_EQ(run.Engine().GetClock().TimeScale(), 0.0f);
    run.Engine().GetInput().PushFocus(true);
    run.Frames(1);
    EXPECT_TRUE(run.Visible("panelPause")) << "focus coming back does not resume by itself";
}

// Two presses fall in the same frame and a third comes one frame later, once the loading panel is
// up. Together they may take only one heart, from 5 to 4, and the reload must not take another.
TEST_F(PausePanel, RestartTakesOneHeartHoweverOftenItIsPressedAndKeepsTheLevelCounter) {
    VariableSystem::LevelCurrent(4);
    ASSERT_TRUE(run.UntilPlaying());
    run.Click(PAUSE);
    run.Frames(1);
    run.Click(RESTART);
    run.Click(RESTART);
    run.Frames(1);
    run.Click(RESTART);
    EXPECT_EQ(VariableSystem::StoreHeart(), 4);
    EXPECT_TRUE(run.Visible("panelPause/loadingRestartGamePanel"));
    // "3", "2", "1" half a second apart after a second, then "READY!" and the same song again.
    std::vector<std::string> said;
    ASSERT_TRUE(run.Until(
        [&] {
            if (!run.Visible("panelPause")) return true;  // the scene was loaded again
            const std::string now = run.TextOf("panelPause/loadingRestartGamePanel/areYouReadyTxt");
            // Empty text is skipped, since the label may have nothing to say before the first
            // number, and repeated readings are merged so that only changes are recorded.
            if (!now.empty() && (said.empty() || said.back() != now)) said.push_back(now);
            return false;
        },
        5));
    EXPECT_EQ(said, (std::vector<std::string>{"3", "2", "1", "READY!"}));
    run.Frames(2);
    EXPECT_EQ(run.SceneName(), "SceneGameplay");
    EXPECT_EQ(VariableSystem::NameSong(), "lanterns");
    EXPECT_EQ(VariableSystem::StoreHeart(), 4);
    EXPECT_EQ(VariableSystem::LevelCurrent(), 4);
    EXPECT_FALSE(run.Visible("panelPause"));
}

// The refused restart leaves the battle paused and the loading panel closed. The test then follows
// the way out: the not-enough pop-up leads to the heart pop-up, and its rewarded video raises the
// count from 0 to 1.
TEST_F(PausePanel, RestartWithoutHeartsOpensTheNotEnoughPopUpAndSpendsNothing) {
    VariableSystem::StoreHeart(0);
    ASSERT_TRUE(run.UntilPlaying());
    run.Click(PAUSE);
    run.Frames(1);
    run.Click(RESTART);
    run.Frames(1);
    EXPECT_TRUE(run.Visible("popupNotEnough"));
    EXPECT_TRUE(run.Visible("popupNotEnough/imgFrame/btnHeart"));
    EXPECT_FALSE(run.Visible("popupNotEnough/imgFrame/btnAdsCoin"));
    EXPECT_EQ(run.TextOf("popupNotEnough/imgFrame/txtNotEnough"), "NOT ENOUGH HEARTS");
    EXPECT_EQ(VariableSystem::StoreHeart(), 0);
    EXPECT_TRUE(run.Battle()->isPause);
    EXPECT_FALSE(run.Visible("panelPause/loadingRestartGamePanel"));
    // On to the heart pop-up, whose video gives a heart.
    run.Click("popupNotEnough/imgFrame/btnHeart");
    run.Frames(1);
    EXPECT_TRUE(run.Visible("popupGetHeart"));
    run.Click("popupGetHeart/imgFrame/btnWatch");
    ASSERT_EQ(run.ads.videos.size(), 1u);
    EXPECT_EQ(run.ads.videos[0].first, "GetHeart_InHome");
    run.ads.Answer(true);
    EXPECT_EQ(VariableSystem::StoreHeart(), 1);
    // The heart is already counted when the video is answered; the pop-up is given one more frame
    // to close.
    run.Frames(1);
    EXPECT_FALSE(run.Visible("popupGetHeart"));
}

// This test does not use the fixture, whose constructor would already have loaded another song.
// The locked song has to be selected before the load, and its restart is paid for by a video
// instead of a heart.
TEST(PausePanelTrial, ATrialSongRestartsForAVideoThatCanFailAndBeTriedAgain) {
    GameplayRun run;
    run.SelectFree("clockwork");  // bought for coins: locked in a new game
    ASSERT_FALSE(Data::FreeMode::CheckSongUnlock("clockwork"));
    VariableSystem::LevelCurrent(6);
    run.Load();
    ASSERT_TRUE(run.UntilPlaying());
    run.Click(PAUSE);
    run.Frames(1);
    EXPECT_TRUE(run.Visible("panelPause/imgFrame/btnRestart/imgADS"));
    run.Click(RESTART);
    run.Click(RESTART);
    ASSERT_EQ(run.ads.videos.size(), 1u) << "inert while its video is pending";
    // The second value is the level counter, set to 6 before the load.
    EXPECT_EQ(run.ads.videos[0], (std::pair<std::string, int>{"RestartSong_FreeMode", 6}));
    run.ads.Answer(false);
    // A restart started by mistake would have its loading panel up by now, so the wait makes the
    // absence of the panel meaningful.
    run.Seconds(1);
    EXPECT_FALSE(run.Visible("panelPause/loadingRestartGamePanel")) << "no reward, no restart";
    run.Click(RESTART);
    ASSERT_EQ(run.ads.videos.size(), 2u) << "live again after a failed video";
    run.ads.Answer(true);
    EXPECT_TRUE(run.Visible("panelPause/loadingRestartGamePanel"));
    EXPECT_EQ(VariableSystem::StoreHeart(), 5) << "a trial's restart costs no heart";
}

// The pause has set the engine's time scale to 0, and leaving has to put it back to 1 or the home
// scene would begin frozen. The second press must not show another interstitial, so exactly one is
// recorded.
TEST_F(PausePanel, QuitGoesToTheHubWithTheGameAtNormalSpeed) {
    VariableSystem::ShowListSong(false);
    ASSERT_TRUE(run.UntilPlaying());
    run.Click(PAUSE);
    run.Frames(1);
    run.Click(QUIT);
    run.Click(QUIT);
    run.Frames(2);
    EXPECT_EQ(run.SceneName(), "SceneHome");
    EXPECT_EQ(run.Engine().GetClock().TimeScale(), 1.0f);
    EXPECT_FALSE(VariableSystem::ShowListSong()) << "the hub, not the song list";
    EXPECT_EQ(run.ads.interstitials, std::vector<std::string>{"Inter_BackHome_FreeMode"});
}

// Both keys are tried on the same battle. The first round waits for the resume before it ends, so
// the second key also meets a running song.
TEST_F(PausePanel, EscapeAndTheGamepadsStartButtonPauseARunningBattleAndContinueIt) {
    for (const Platform::Key key : {Platform::Key::Escape, Platform::Key::PadStart}) {
        ASSERT_TRUE(run.UntilPlaying());
        run.Engine().GetInput().PushKey(key, true, 0.0);
        run.Frames(1);
        // Each press is followed by a release a frame later; without it the next push of the same
        // key would be a key still held, not a new press.
        run.Engine().GetInput().PushKey(key, false, 0.0);
        run.Frames(1);
        EXPECT_TRUE(run.Visible("panelPause")) << static_cast<int>(key);
        EXPECT_TRUE(run.Battle()->isPause);
        // Pressed again on the panel it continues, as Continue does: the countdown, then the song.
        run.Engine().GetInput().PushKey(key, true, 0.0);
        run.Frames(1);
        run.Engine().GetInput().PushKey(key, false, 0.0);
        run.Frames(1);
        EXPECT_FALSE(run.Visible("panelPause/imgFrame/btnContinue")) << "the countdown has begun";
        EXPECT_TRUE(run.Battle()->isPause) << "the song waits for the countdown";
        ASSERT_TRUE(run.Until([&] { return !run.Battle()->isPause; }, 5));
    }
}

// The watch keeps its online source and its offline spell outside any one run, so both are set
// before the run and restored after it. Otherwise this test's state would leak into later ones.
TEST(NetworkWatchInBattle, AnOfflinePlayerIsToldOnceAndAgainAfterBeingOnline) {
    bool online = false;
    UI::HomeUI::NetworkWatch::ResetSpell();
    // The lambda refers to the local variable, so changing online below changes what the watch
    // sees at its next check.
    UI::HomeUI::NetworkWatch::SetOnlineSource([&online] { return online; });
    {
        GameplayRun run;
        run.SelectFree("lanterns");
        run.Load();
        run.Seconds(1.5);
        EXPECT_TRUE(run.Visible("popupNoNetwork"));
        run.Click("popupNoNetwork/imgFrame/btnClose");
        run.Seconds(3);
        EXPECT_FALSE(run.Visible("popupNoNetwork")) << "closed, it stays closed while offline";
        // The player has to be seen online before going offline again, because that is what ends
        // the first spell and allows a second notice.
        online = true;
        run.Seconds(1.5);
        online = false;
        run.Seconds(1.5);
        EXPECT_TRUE(run.Visible("popupNoNetwork")) << "a new offline spell is told again";
    }
    // The source refers to a local variable and must be removed before this function returns. The
    // run has already been destroyed at the end of the inner block.
    UI::HomeUI::NetworkWatch::SetOnlineSource({});
    UI::HomeUI::NetworkWatch::ResetSpell();
}
