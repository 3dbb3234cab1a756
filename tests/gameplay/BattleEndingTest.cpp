// The end of a battle: the end check after the music stops (never while paused), the story
// and free-mode hand-offs, and which best scores are stored.
#include <gtest/gtest.h>

#include "BattleHarness.h"
#include "gameplay/CameraMovement.h"

using namespace BattleTest;

namespace {
// One player tap at 1000 ms. Played automatically it scores a Sick, 10 plus the Normal bonus of 1,
// which is where the 11 in the score checks below comes from.
std::string OneNote() { return MakeChart(120, 1.0f, {{true, {{1000, 0, 0}}}}); }
}  // namespace

// Holds the battle close to its end, where an end check that ignored the pause would declare a
// win, then measures how long the real ending takes after resuming.
TEST(BattleEnding, TheEndCheckWaitsForTheMusicAndIgnoresAPause) {
    Battle b(OneNote(), 3.0, 1000, [](ScriptedServices& s) { s.autoPlay = true; });
    b.UntilPlaying();
    b.UntilClock(2500);
    b.song->PauseSong();
    // The scripted services do not link the panel to the song's own pause, so the test switches
    // this flag by hand here and clears it again before resuming.
    b.services.pausePanelShown = true;
    for (int i = 0; i < 5000; ++i) b.Frame();  // five seconds paused: checks fire and do nothing
    EXPECT_EQ(b.ended, BattleEnding::None);
    EXPECT_TRUE(b.song->songStarted);

    b.services.pausePanelShown = false;
    b.song->ResumeSong();
    // The harness counts frames, and at the default 1000 frames a second one frame is one
    // millisecond, so the bounds below can be read as milliseconds.
    const long resumedAt = b.frames;
    b.UntilEnded();
    ASSERT_EQ(b.ended, BattleEnding::Win);
    // The music had 0.5 s left; the win comes with the first check after it stopped, at most
    // 1.75 s later, then the free-mode hand-off after 2 s more.
    const long waited = b.frames - resumedAt;
    EXPECT_GE(waited, 500 + 2000);
    // The longest wait is 500 + 1750 + 2000 = 4250 frames; the last 2 are slack for steps that
    // land on the following frame.
    EXPECT_LE(waited, 500 + 1750 + 2000 + 2);
    EXPECT_EQ(b.services.statusReports, std::vector<bool>{true});
}

// currentSong counts from zero, so 1 of 3 is the middle song: the battle hands over to the next
// one and shows no interstitial.
TEST(BattleEnding, StoryModeHandsOverToTheNextSongOrTheWin) {
    Battle middle(OneNote(), 2.0, 1000, [](ScriptedServices& s) {
        s.autoPlay = true;
        s.selection.typeMode = Data::NameMode::StoryMode;
        s.selection.weekSongCount = 3;
        s.selection.currentSong = 1;
        s.totalScore = 100;
    });
    middle.UntilEnded();
    EXPECT_EQ(middle.services.handOffs, std::vector<std::string>{"next"});
    EXPECT_TRUE(middle.services.inters.empty());
    // The score is stored under nameSong, "testsong", not under the catalogue name "TestSong". A
    // missing entry would read as 0 here and fail the comparison.
    EXPECT_EQ(middle.services.storyScoreTmp["testsong"], 11);
    EXPECT_EQ(middle.services.totalScore, 111);  // added to the week's running total
}

// Index 2 in a week of 3 is the last song, so the same ending now leads to the win and not to the
// next song.
TEST(BattleEnding, TheLastSongOfAWeekShowsTheWinWithAnInterstitial) {
    Battle last(OneNote(), 2.0, 1000, [](ScriptedServices& s) {
        s.autoPlay = true;
        s.selection.typeMode = Data::NameMode::StoryMode;
        s.selection.weekSongCount = 3;
        s.selection.currentSong = 2;
    });
    last.UntilEnded();
    EXPECT_EQ(last.services.handOffs, std::vector<std::string>{"win"});
    EXPECT_EQ(last.services.inters, std::vector<std::string>{"Inter_WinGame_StoryMode"});
}

// Every case scores 11. A stored best of 10 is replaced and a best of 11 is not, so an equal score
// does not count as higher.
TEST(BattleEnding, BestScoresAreStoredOnlyForUnlockedSongsAndOnlyWhenHigher) {
    struct Case {
        Data::NameMode mode;
        bool unlocked;
        int best;
        bool written;
    };
    const Case cases[] = {
        {Data::NameMode::FreeMode, true, 0, true},    {Data::NameMode::FreeMode, true, 11, false},
        {Data::NameMode::FreeMode, true, 10, true},   {Data::NameMode::FreeMode, false, 0, false},
        {Data::NameMode::StoryMode, true, 0, true},   {Data::NameMode::StoryMode, false, 0, false},
        {Data::NameMode::StoryMode, true, 50, false},
    };
    for (const auto& c : cases) {
        Battle b(OneNote(), 2.0, 1000, [&](ScriptedServices& s) {
            s.autoPlay = true;
            s.selection.typeMode = c.mode;
            s.selection.weekSongCount = 1;
            s.bestScore = c.best;
            // Only the lock of the mode in play is scripted; the other stays at its default of
            // unlocked. A battle that asked about the wrong lock would therefore store a score in
            // the locked cases and fail.
            if (c.mode == Data::NameMode::StoryMode) {
                s.weekUnlocked = c.unlocked;
            } else {
                s.songUnlocked = c.unlocked;
            }
        });
        b.UntilEnded();
        // Comparing the whole list also checks the number of writes: exactly one when a score is
        // due, none otherwise.
        EXPECT_EQ(b.services.bestScoresWritten, c.written ? std::vector<int>{11} : std::vector<int>{})
            << "mode " << static_cast<int>(c.mode) << " unlocked " << c.unlocked << " best " << c.best;
    }
}

// Winning a locked song ends as LeftLocked, not Win, and sends no status report.
TEST(BattleEnding, ALockedFreeModeSongGoesBackToTheSongListEitherWay) {
    Battle won(OneNote(), 2.0, 1000, [](ScriptedServices& s) {
        s.autoPlay = true;
        s.songUnlocked = false;
    });
    won.UntilEnded();
    EXPECT_EQ(won.ended, BattleEnding::LeftLocked);
    EXPECT_EQ(won.services.handOffs, std::vector<std::string>{"home"});
    EXPECT_TRUE(won.services.showListSong);
    EXPECT_TRUE(won.services.statusReports.empty());
}

TEST(BattleEnding, ALockedFreeModeSongLostGoesBackToTheSongList) {
    std::vector<std::array<double, 3>> taps;
    // Thirteen taps from 500 to 1700 ms, none of them pressed. On Normal a miss costs 8 health out
    // of the starting 100, so twelve leave 4 and the thirteenth (104 in all) is fatal, well before
    // the 4 s of music end.
    for (int i = 0; i < 13; ++i) taps.push_back({500.0 + i * 100.0, 0, 0});
    Battle lost(MakeChart(150, 1.0f, {{true, taps}}), 4.0, 1000, [](ScriptedServices& s) { s.songUnlocked = false; });
    lost.UntilEnded();
    EXPECT_EQ(lost.ended, BattleEnding::Dead);
    EXPECT_EQ(lost.services.handOffs, std::vector<std::string>{"home"});
    EXPECT_TRUE(lost.services.showListSong);
    EXPECT_TRUE(lost.services.bestScoresWritten.empty());
}

// The forced win is requested at 1000 ms, with the only note still ahead at 5000 and 7 s of music
// left, so nothing else could end the battle as a win this early. The one-entry lists show that it
// is handed over and reported once.
TEST(BattleEnding, AForcedWinIsHonouredOnceByTheNextCheck) {
    Battle b(MakeChart(120, 1.0f, {{true, {{5000, 0, 0}}}}), 8.0);
    b.UntilPlaying();
    b.UntilClock(1000);
    b.song->Win_Hack();
    b.UntilEnded();
    EXPECT_EQ(b.ended, BattleEnding::Win);
    EXPECT_EQ(b.services.handOffs, std::vector<std::string>{"win"});
    EXPECT_EQ(b.services.statusReports, std::vector<bool>{true});
}

TEST(BattleEnding, LiteModeKeepsTheCameraStillAndSkipsThePulses) {
    Battle b(MakeChart(120, 1.0f, {{true, {{1000, 0, 0}, {3000, 0, 0}}}, {false, {{2000, 1, 0}}}}), 5.0, 1000,
             [](ScriptedServices& s) {
                 s.autoPlay = true;
                 s.liteMode = true;
             });
    CameraMovement& camera = *b.song->cameraMovement;
    // Both camera targets are set to live objects, so a camera that stays still cannot be
    // explained by a missing target.
    camera.playerTwo = &b.song->GetGameObject().transform;
    camera.playerOne = &camera.GetGameObject().transform;
    b.UntilPlaying();
    for (int i = 0; i < 3000; ++i) {
        b.Frame();
        // Fatal checks stop at the first bad frame; otherwise one fault could be reported
        // thousands of times.
        ASSERT_FLOAT_EQ(camera.orthographicSize, 5.0f);
        ASSERT_FLOAT_EQ(b.song->iconPulseScale, 1.0f);
        ASSERT_FLOAT_EQ(camera.GetTransform().Position().x, camera._defaultPos.x);
    }
}

TEST(BattleEnding, TheHealthIconsPulseOnEveryBeat) {
    // 120 beats a minute: a beat each half second, so four seconds of music hold eight.
    Battle b(MakeChart(120, 1.0f, {{true, {{1000, 0, 0}, {9000, 0, 0}}}}), 12.0, 1000,
             [](ScriptedServices& s) { s.autoPlay = true; });
    b.UntilPlaying();
    b.UntilClock(1000);
    const int beatsBefore = b.song->currentBeat;
    int pulses = 0;
    bool inPulse = false;
    for (int i = 0; i < 4000; ++i) {
        b.Frame();
        const bool pulsing = b.song->iconPulseScale > 1.0f;
        // Counts only the step from rest into a pulse, so a pulse lasting many frames counts once.
        // This relies on the scale falling back to 1 between beats.
        if (pulsing && !inPulse) ++pulses;
        inPulse = pulsing;
    }
    const int beats = b.song->currentBeat - beatsBefore;
    // Without this floor, a battle in which neither beats nor pulses happened would pass the
    // equality below.
    EXPECT_GE(beats, 7);
    EXPECT_EQ(pulses, beats) << "one pulse per beat, odd beats included";
}
