// The battle's frame: spawning due notes, beats and pulses, health and bars, the end checks,
// and the two endings (the win sequence and the death).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/Log.h"
#include "economy/SaturatingMath.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/TweenManager.h"
#include "gameplay/Boy.h"
#include "gameplay/CameraMovement.h"
#include "gameplay/Enemy.h"
#include "gameplay/Judgement.h"
#include "gameplay/NoteObject.h"
#include "gameplay/NoteRules.h"
#include "gameplay/Song.h"
#include "gameplay/SongDurationText.h"

namespace Beatclash::GamePlay {

namespace {
// Each frame of play queues an end check this many seconds ahead. The first one therefore falls
// due about 1.75 s after set-up is done, and from then on they keep arriving frame by frame.
constexpr double END_CHECK_DELAY = 1.75;
constexpr double ICON_FLAG_SECONDS = 2.0;
const char* ModeName(Data::NameMode mode) { return mode == Data::NameMode::StoryMode ? "StoryMode" : "FreeMode"; }
const char* DifficultyName(Data::TypePlay t) {
    switch (t) {
        case Data::TypePlay::Normal:
            return "Normal";
        case Data::TypePlay::Hard:
            return "Hard";
        default:
            return "Easy";
    }
}
}  // namespace

// A player note is inside its receptor's hit area exactly while it is within reach of it.
void Song::UpdateHitAreas() {
    // The flag is written afresh for each note, so one that has left the reach gets false again.
    // The opponent's lanes are not touched.
    for (auto& lane : player1NotesObjects) {
        for (NoteObject* note : lane) {
            note->isDestroyNote = NoteRules::OverlapsHitArea(note->Height(), receptorHeight);
        }
    }
}

double Song::SongEndMs() const {
    if (musicSources.empty()) return 0.0;
    // The result is on the song clock, whose zero is the end of the note delay, not the start of
    // the clip. A 90 s clip with a music delay of 3 s and a note delay of 2 s ends at (90 + 3 - 2)
    // * 1000 = 91000 ms.
    return (musicSources[0]->ClipLength() + static_cast<double>(selection.timeDelayMusic) - selection.timeDelayNote) *
           1000.0;
}

void Song::JudgeNotesAt(double songClockMs) {
    // Judging removes notes from the lists: walk a copy (its capacity is kept across frames).
    judgeScratch_.clear();
    for (const LaneLists* side : {&player1NotesObjects, &player2NotesObjects}) {
        for (const auto& lane : *side) judgeScratch_.insert(judgeScratch_.end(), lane.begin(), lane.end());
    }
    // The copy holds plain pointers, so a note judged early in this walk must not free another one
    // that is still waiting in it.
    for (NoteObject* note : judgeScratch_) note->JudgeAt(songClockMs);
    UpdateHitAreas();
}

// Where the heard music puts the song clock: chart time 0 is the note delay's end, and the
// music starts the difference of the two delays later.
void Song::FollowTheMusic() {
    // With the stopwatch halted, as in a pause, the song clock is left where it stands.
    if (musicSources.empty() || !stopwatch.IsRunning()) return;
    std::optional<double> heardMs;
    if (songStarted) {
        if (auto heard = musicSources[0]->HeardTime()) {
            // With 10 s heard, a music delay of 3 s and a note delay of 2 s, this gives 10000 +
            // 1000 = 11000 ms. Until the song has started, or when the source reports no time, the
            // value stays empty and the clock gets only the stopwatch.
            heardMs =
                *heard * 1000.0 + (static_cast<double>(selection.timeDelayMusic) - selection.timeDelayNote) * 1000.0;
        }
    }
    songClock_.Follow(stopwatch.ElapsedMillisecondsExact(), heardMs, engine_.clock.UnscaledDeltaTime());
}

void Song::Update() {
    const float dt = static_cast<float>(engine_.clock.DeltaTime());
    FollowTheMusic();

    // The camera task looks at this flag itself, but only when its two-second interval comes
    // round. Stopping it here ends the swaying on the next frame.
    if (services_->IsStartNote() && engine_.tasks.IsRunning(IE_MoveCam)) engine_.tasks.Stop(IE_MoveCam);

    if (songSetupDone) {
        PlayLoop();
        if (playEventsBefore) playEventsBefore(SongClockMs());
    } else {
        RandomDances(dt);
    }

    if (ratingLayerTimer > 0.0f) {
        ratingLayerTimer -= dt;
        if (ratingLayerTimer < 0.0f) _currentRatingLayer = 0;
    }
    IdleReturns(dt);
}

void Song::PlayLoop() {
    const std::int64_t elapsed = stopwatch.ElapsedMilliseconds();
    // Entries come due in the order of their spawn times, kept sorted at set-up; the ones due
    // this frame spawn in chart order, exactly as a walk over every pending entry would.
    dueNow_.clear();
    // A long frame can make several entries due at once, so this loops. The index only moves
    // forward here, which is what makes each entry spawn once.
    while (nextDue_ < dueOrder_.size() && dueAt_[dueOrder_[nextDue_]] <= static_cast<float>(elapsed)) {
        dueNow_.push_back(dueOrder_[nextDue_++]);
    }
    // The numbers are chart positions, so sorting them restores chart order: entries 7 and 3
    // popped in that order spawn as 3, then 7.
    std::sort(dueNow_.begin(), dueNow_.end());
    for (std::size_t index : dueNow_) _noteBehaviours[index].GenerateNote(*this, elapsed);

    // The countdown and the beats hang on the music really playing, so both stand still during the
    // start delays, a pause and after death.
    if (songStarted && !musicSources.empty() && musicSources[0]->IsPlaying()) {
        if (services_->SongDuration()) {
            const double remaining = musicSources[0]->ClipLength() - musicSources[0]->Time();
            const long whole = static_cast<long>(std::max(0.0, remaining));
            // The text is rebuilt only when the whole second changes: 83.9 and 83.2 both truncate
            // to 83 and share one text.
            if (whole != shownRemaining_) {
                shownRemaining_ = whole;
                songDurationText = FormatRemainingTime(remaining, " : ");
            }
        }
        // Despite its name, beatsPerSecond is the length of one beat in seconds. At most one beat
        // is counted per frame.
        if (beatStopwatch && beatStopwatch->ElapsedSeconds() >= beatsPerSecond) {
            beatStopwatch->Restart();
            ++currentBeat;
            Beat();
        }
    }

    UpdateHealthAndBars();
    if (songSetupDone) endChecks_.Schedule(engine_.clock.Time() + END_CHECK_DELAY);
}

// The characters go idle on every second beat; the health icons pulse on every beat.
void Song::Beat() {
    // A positive idle timer means a character is still busy with another pose, and the beat must
    // not cut it short.
    if (currentBeat % 2 == 0) {
        if (_currentBoyfriendIdleTimer <= 0.0f) PlayIdleBoy();
        if (_currentEnemyIdleTimer <= 0.0f) PlayIdleEnemies();
    }
    if (services_->LiteMode()) return;
    // The flag blocks a new icon pulse until TimedStep has seen the running one finish.
    if (!_portraitsZooming) {
        _portraitsZooming = true;
        iconPulse_.Start(1.25f, 1.0f, 0.15f);
        iconPulseScale = 1.25f;
    }
    if (currentBeat % 4 == 0 && !_cameraZooming) {
        // The pulse starts 0.1 below the resting size, which is slightly zoomed in, and eases back
        // out. The resting size of the gameplay camera is the one read at set-up.
        gameCameraPulse_.Start(_defaultZoom - 0.1f, _defaultZoom, beatZoomTime);
        mainCameraPulse_.Start(defaultGameZoom - 0.1f, defaultGameZoom, beatZoomTime);
    }
}

void Song::UpdateHealthAndBars() {
    if (health > MAXHealth) health = MAXHealth;
    if (health <= 0.0f) {
        health = 0.0f;
        // Health stays at zero after death, so this branch is entered again on later frames;
        // isDead lets the death start once.
        if (!isDead) {
            StartDeath();
        } else if (!respawning && engine_.host.GetInput().GetKeyDown(Platform::Key::Return)) {
            // Return is taken once, as respawning then closes this branch. The sources are stopped
            // first because the confirm sound goes out on one of them.
            for (auto& source : musicSources) source->Stop();
            respawning = true;
            if (!musicSources.empty()) musicSources[0]->PlayOneShot(deadConfirm);
        }
    }
    if (health >= MAXHealth) health = MAXHealth;

    // Full health gives b = 160 and icons at -200 and -120; half gives b = 0 and icons at -40 and
    // 40; zero gives b = -160 and icons at 120 and 200. The two icons stay 80 apart throughout.
    const float h = health / MAXHealth;
    playerBarFill = h;
    enemyBarFill = 1.0f - h;
    const float b = h * 320.0f - 160.0f;
    enemyIconX = -40.0f - b;
    boyfriendIconX = 40.0f - b;
    SetSpriteIconBar();
}

void Song::SetSpriteIconBar() {
    const double now = engine_.clock.Time();
    // The player's hit wins when both flags are up. The flags are not cleared here: the reset
    // queued two seconds ahead does that in TimedStep.
    if (isActionNotePlayerHit) {
        enemyIcon = BossIcon::Dead;
        boyfriendIcon = IsAfterWeekSong() ? PlayerIcon::AfterWeekHappy : PlayerIcon::Normal;
        playerIconResets_.Schedule(now + ICON_FLAG_SECONDS);
    } else if (isActionNoteEnemyHit) {
        enemyIcon = BossIcon::Normal;
        boyfriendIcon = IsAfterWeekSong() ? PlayerIcon::AfterWeekSad : PlayerIcon::Dead;
        enemyIconResets_.Schedule(now + ICON_FLAG_SECONDS);
    } else {
        enemyIcon = BossIcon::Normal;
        boyfriendIcon = IsAfterWeekSong() ? PlayerIcon::AfterWeekHappy : PlayerIcon::Normal;
    }
}

// The timed step of the frame: the due end checks and icon resets, and the pulses.
void Song::TimedStep() {
    const double now = engine_.clock.Time();
    const float dt = static_cast<float>(engine_.clock.DeltaTime());
    if (playerIconResets_.PopDue(now) > 0) isActionNotePlayerHit = false;
    if (enemyIconResets_.PopDue(now) > 0) isActionNoteEnemyHit = false;
    // Several checks can fall due after a long frame. The first that finds the song over sets
    // winSequenceDone_, and the rest then do nothing.
    for (std::size_t n = endChecks_.PopDue(now); n > 0; --n) EndCheck();

    if (iconPulse_.running) {
        iconPulseScale = iconPulse_.Step(dt);
        if (!iconPulse_.running) _portraitsZooming = false;
    }
    if (gameCameraPulse_.running) {
        gameCameraSize = gameCameraPulse_.Step(dt);
        if (gamePlayCamera) gamePlayCamera->SetOrthographicSize(gameCameraSize);
    }
    if (mainCameraPulse_.running) {
        const float size = mainCameraPulse_.Step(dt);
        if (cameraMovement) cameraMovement->orthographicSize = size;
        if (!mainCameraPulse_.running) _cameraZooming = false;
    }
}

void Song::EndCheck() {
    // Silence alone does not prove the end, because the music is also silent before the start, in
    // a pause and after death. Each of those cases is ruled out below; a forced win skips them all
    // but still runs the sequence only once.
    const bool musicStopped = musicSources.empty() || !musicSources[0]->IsPlaying();
    const bool normalEnd =
        musicStopped && songStarted && !isDead && !respawning && !services_->IsPausePanelShown() && !isPause;
    if ((normalEnd || isHackWin) && !winSequenceDone_) WinSequence();
}

void Song::WinSequence() {
    winSequenceDone_ = true;
    endSongClockMs = SongClockMs();
    // Only a running pulse clears _portraitsZooming in TimedStep, so stopping the pulses by hand
    // means clearing the flag by hand too.
    iconPulse_.running = gameCameraPulse_.running = mainCameraPulse_.running = false;
    _portraitsZooming = false;
    stopwatch.Stop();
    if (beatStopwatch) beatStopwatch->Stop();
    // With this flag down Update no longer enters PlayLoop, so no more notes spawn and no more end
    // checks are queued.
    songSetupDone = false;
    songStarted = false;

    ClearLanesAndPools();
    battleCanvasEnabled = false;
    healthBarShown = false;

    const bool story = selection.typeMode == Data::NameMode::StoryMode;
    const int best = services_->GetBestScore(selection);
    Platform::LogInfo("currentHighScore = " + std::to_string(best));
    const int overall = playerOneStats.currentScore;
    Platform::LogInfo("overallScore = " + std::to_string(overall));
    // An equal score does not count as a new best. A higher one is stored only if the week, or in
    // free mode the song, is unlocked.
    if (overall > best) {
        const bool unlocked =
            story ? services_->CheckWeekUnlock(selection.currentWeek) : services_->CheckSongUnlock(selection.nameSong);
        if (unlocked) {
            services_->SetBestScore(selection, overall);
            bestScoreRose = true;
        }
    }
    // Story songs add up over the week, with the sum held at the integer limit; a free song
    // replaces the total and also reports its combo.
    if (story) {
        services_->SetStoryScoreTmp(selection.nameSong, overall);
        services_->SetTotalScore(SaturatingAdd(services_->TotalScore(), overall));
    } else {
        services_->SetTotalScore(overall);
        services_->SetTotalCombo(playerOneStats.highestCombo);
    }

    const int d = services_->DifficultyBonus(selection.typePlay);
    const PlayerStat& s = playerOneStats;
    // Misses are taken off the sicks before weighting. With d = 2, 10 bads, 20 goods, 50 sicks and
    // 5 misses give 10*3 + 20*7 + 45*12 = 710.
    const int total = s.totalBads * (d + 1) + s.totalGoods * (d + 5) + (s.totalSicks - s.missedHits) * (d + 10);
    Platform::LogInfo("NameSong = " + selection.catalogueName);
    Platform::LogInfo(std::string("TypePlay = ") + DifficultyName(selection.typePlay));
    Platform::LogInfo("totalScore = " + std::to_string(total));
    Platform::LogInfo("playerOneStats.totalBads = " + std::to_string(s.totalBads));
    Platform::LogInfo("playerOneStats.totalGoods = " + std::to_string(s.totalGoods));
    Platform::LogInfo("playerOneStats.totalSicks = " + std::to_string(s.totalSicks));
    Platform::LogInfo("playerOneStats.totalNoteHits = " + std::to_string(s.totalNoteHits));
    Platform::LogInfo("playerOneStats.hitNotes = " + std::to_string(s.hitNotes));
    ratioStored = services_->SetRatioRating(total);

    for (Enemy* enemy : listEnemy) {
        if (enemy->enemyAnim) enemy->enemyAnim->SetAnimIdle_Win(nullptr);
    }
    if (boy && boy->boyAnimation) boy->boyAnimation->SetWin(true, 0.0f, nullptr);

    // currentSong counts from zero. In a week of three, song 1 gives 2 against 3 and moves on to
    // the next song; song 2 gives 3 and falls through to the week's ending.
    if (story && selection.weekSongCount != selection.currentSong + 1) {
        services_->ShowNextSong();
        EndBattle(BattleEnding::Win);
        return;
    }
    if (story) {
        // The log must come before the win screen's task, because EndBattle deactivates the object
        // these tasks belong to.
        engine_.tasks.After(
            1.0, [this] { LogInforWin(); }, &GetGameObject());
        engine_.tasks.After(
            2.0,
            [this] {
                EnableGamePlayCamera(false);
                services_->ShowWin();
                EndBattle(BattleEnding::Win);
            },
            &GetGameObject());
        return;
    }
    // The unlock state is asked again when each task fires, not remembered from above. A song
    // still locked then gets neither the log nor the win screen, and the player is sent back to
    // the song list.
    engine_.tasks.After(
        1.0,
        [this] {
            if (services_->CheckSongUnlock(selection.nameSong)) LogInforWin();
        },
        &GetGameObject());
    engine_.tasks.After(
        2.0,
        [this] {
            if (services_->CheckSongUnlock(selection.nameSong)) {
                EnableGamePlayCamera(false);
                services_->ShowWin();
                EndBattle(BattleEnding::Win);
            } else {
                services_->SetShowListSong(true);
                services_->BackHome();
                EndBattle(BattleEnding::LeftLocked);
            }
        },
        &GetGameObject());
}

void Song::LogInforWin() {
    services_->LogStatusWinLose(true, FloatTextOf(services_->CountTimePlay()), selection.nameSong);
    services_->CheckShowInter(std::string("Inter_WinGame_") + ModeName(selection.typeMode), selection.nameSong);
}

void Song::StartDeath() {
    isDead = true;
    // The clock is read before the stopwatch is reset below, since the time of death would
    // otherwise be lost.
    endSongClockMs = SongClockMs();
    for (auto& source : musicSources) source->Stop();
    if (!musicSources.empty()) musicSources[0]->PlayOneShot(deadNoise);
    services_->ShowSongInformation(false);
    songInformationShown = false;
    EnableGamePlayCamera(false);
    if (beatStopwatch) beatStopwatch->Reset();
    // songSetupDone stays true after death, so PlayLoop goes on running. Setting its clock back
    // keeps the later pending notes from coming due.
    stopwatch.Reset();
    if (oopsSource) oopsSource->Stop();
    if (soundSource) soundSource->Stop();
    MoveDeadCameraToPlayer();
    if (boy && boy->boyAnimation) {
        boy->boyAnimation->SetLose(false, 0.0f, [this] { DeathHandOff(); });
    } else {
        // Without a character there is no animation to call back, so the hand-off is made at once
        // and the battle still reaches its ending.
        DeathHandOff();
    }
}

void Song::DeathHandOff() {
    if (!musicSources.empty()) musicSources[0]->Pause();
    const PlayerStat& s = playerOneStats;
    // This is the win formula with a difficulty bonus of zero: 20 sicks, 3 misses, 4 bads and 10
    // goods give 170 + 4 + 50 = 224.
    ratioStored = services_->SetRatioRating((s.totalSicks - s.missedHits) * 10 + s.totalBads + s.totalGoods * 5);
    services_->SetTotalCombo(s.highestCombo);
    services_->SetTotalScore(s.currentScore);
    // A locked song in free mode skips the lose screen and its ad, and goes straight back to the
    // song list.
    if (selection.typeMode == Data::NameMode::FreeMode && !services_->CheckSongUnlock(selection.nameSong)) {
        services_->SetShowListSong(true);
        services_->BackHome();
        EndBattle(BattleEnding::Dead);
        return;
    }
    EnableGamePlayCamera(false);
    // The game-over screen stands alone: the score line, the icons and the lane keys go.
    battleCanvasEnabled = false;
    services_->ShowLose();
    Platform::LogInfo("====SHOW LOSE");
    LogInforLose();
}

void Song::LogInforLose() {
    services_->LogStatusWinLose(false, FloatTextOf(services_->CountTimePlay()), selection.nameSong);
    services_->ShowLoadingAdsPanel(true);
    engine_.tasks.After(
        1.0,
        [this] {
            services_->CheckShowInter(std::string("Inter_LoseGame_") + ModeName(selection.typeMode),
                                      selection.nameSong);
            // Queued from inside the first task, so its second starts after the ad call. The
            // loading panel is up for about two seconds in all, and the battle ends only once it
            // is gone.
            engine_.tasks.After(
                1.0,
                [this] {
                    services_->ShowLoadingAdsPanel(false);
                    EndBattle(BattleEnding::Dead);
                },
                &GetGameObject());
            Platform::LogInfo("SHOW INTER LOSE");
        },
        &GetGameObject());
}

// The hand-off has been reached: the battle object goes inactive (its tasks end with it)
// and whoever waits for the result hears of it.
void Song::EndBattle(BattleEnding how) {
    // The first ending stands and later calls are ignored. It is recorded before the listener
    // runs, so a listener that calls back in cannot end the battle twice.
    if (ending != BattleEnding::None) return;
    ending = how;
    if (onEnded) onEnded(how);
    GetGameObject().SetActive(false);
}

// The shortest text that reads back as the same float, with a point whatever the machine's
// locale: 83.5 stays "83.5", never "83,5".
std::string Song::FloatTextOf(float value) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error != std::errc{}) return "0";
    // to_chars writes no terminating zero, so the string is built from the range it filled.
    return std::string(text, end);
}

void Song::EnableGamePlayCamera(bool enabled) {
    gamePlayCameraEnabled = enabled;
    if (gamePlayCamera) gamePlayCamera->SetEnabled(enabled);
}

void Song::EnableDeadCamera(bool enabled) {
    deadCameraEnabled = enabled;
    if (deadCamera) deadCamera->SetEnabled(enabled);
}

// The death camera starts where the main camera stands and closes in on the player.
void Song::MoveDeadCameraToPlayer() {
    EnableDeadCamera(true);
    if (!deadCamera || !mainCamera) return;
    // Size and position are copied first so that the view does not jump when the cameras change
    // over.
    deadCamera->SetOrthographicSize(mainCamera->OrthographicSize());
    deadCamera->GetTransform().SetPosition(mainCamera->GetTransform().Position());
    if (!boy) return;
    const Platform::Vec2 player = boy->GetTransform().Position();
    engine_.host.Tweens()
        .Move(deadCamera->GetTransform(), {player.x, player.y + DEAD_CAMERA_RISE}, 0.5f)
        .SetEase(Platform::Ease::OutExpo);
}

void Song::PauseSong() {
    // The beat stopwatch is created when the note delay ends, so a pause asked for before that
    // does nothing.
    if (!beatStopwatch) return;
    isPause = true;
    stopwatch.Stop();
    beatStopwatch->Stop();
    for (auto& source : musicSources) source->Pause();
}

void Song::ResumeSong() {
    stopwatch.Start();
    if (beatStopwatch) beatStopwatch->Start();
    for (auto& source : musicSources) source->UnPause();
    // Cleared after the sources play again, because EndCheck reads silent music without this flag
    // as the end of the song.
    isPause = false;
}

void Song::Win_Hack() {
    // This only raises the flag; the win itself comes from the next queued end check, which
    // accepts it whatever the music is doing.
    isHackWin = true;
    if (!musicSources.empty()) musicSources[0]->Pause();
}

}  // namespace Beatclash::GamePlay
