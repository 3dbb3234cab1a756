// What the battle needs from the rest of the game: the player's selection and the song's
// catalogue values, the developer and display switches, the saved totals and best scores,
// the shared scoring rules, and the hand-offs to the result screens. The game wires it to the
// registry, the catalogue and the gameplay interface; tests script it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/Vec2.h"
#include "economy/Rating.h"
#include "persistence/DataEnums.h"

namespace Beatclash::GamePlay {

// The selection and per-song values the set-up copies into the battle.
struct BattleSelection {
    std::string nameSong = "tutorial";  // the registry's name, lower case
    int idTab = 0;
    int currentSong = 0;
    int currentWeek = 0;
    int idSong = 0;
    int idBoss = 0;
    Data::TypePlay typePlay = Data::TypePlay::Easy;
    Data::NameMode typeMode = Data::NameMode::FreeMode;

    std::string catalogueName;             // the catalogue's own spelling, for logs and reports
    std::optional<std::string> chartText;  // none: no chart for this difficulty
    std::string musicClip;                 // the song's audio asset; empty: the scene's own clip
    std::string voicesClip;                // the voices played along with it; empty: none
    float timeDelayNote = 0.0f;            // seconds
    float timeDelayMusic = 0.0f;
    bool isCutNote = false;
    int offsetCutNote = 0;  // ms, of the chosen difficulty
    bool isCutNoteHorizon = false;
    float offsetHorizon = 1.0f;  // world units, of the chosen difficulty
    Data::TypeSong typeSong = Data::TypeSong::Normal;
    int weekSongCount = 0;      // story mode: songs in the week
    float visualOffset = 0.0f;  // the stored "Visual Offset", ms
    float inputOffset = 0.0f;   // the stored "Input Offset", ms: how late the player's presses come

    // The opponent: its identity, skeleton, place on the stage and health-bar icons.
    Data::NameBoss nameBoss = Data::NameBoss::Boss00;
    std::string enemySkeleton;
    Platform::Vec2 enemyPosition{-1.6f, -1.0f};
    std::string bossIcon, bossIconDead;
};

class BattleServices {
 public:
    virtual ~BattleServices() = default;

    virtual BattleSelection ReadSelection() = 0;
    // The battle skeleton of a catalogue opponent by roster name (the second singer of a
    // special cast); empty when the catalogue has none.
    virtual std::string OpponentSkeleton(Data::NameBoss) { return {}; }

    // Switches, read each time they are needed.
    virtual bool AutoPlay() = 0;
    virtual bool NoDie() = 0;
    virtual bool IsVideo() = 0;
    virtual bool OnNoteEnemy() = 0;
    virtual bool LiteMode() = 0;
    virtual bool Downscroll() = 0;
    virtual bool Middlescroll() = 0;
    virtual bool SongDuration() = 0;
    // Whether the player's rating pop-ups get an early or late mark.
    virtual bool TimingMarks() { return true; }
    // The stored channel volumes, 0 to 1: instrumental, voices, miss sound.
    struct Volumes {
        float inst = 0.75f, voices = 0.75f, miss = 0.3f;
    };
    virtual Volumes ChannelVolumes() { return {}; }
    virtual void SetSongDuration(bool on) = 0;

    // Saved state.
    virtual bool IsStartNote() = 0;
    virtual void SetIsStartNote(bool value) = 0;
    virtual int MaxScore() = 0;
    virtual void SetMaxScore(int value) = 0;
    virtual int TotalScore() = 0;
    virtual void SetTotalScore(int value) = 0;
    virtual void SetTotalCombo(int value) = 0;
    virtual void SetShowListSong(bool value) = 0;
    virtual void SetStoryScoreTmp(const std::string& nameSong, int score) = 0;
    virtual float CountTimePlay() = 0;

    // Progression.
    virtual int GetBestScore(const BattleSelection& s) = 0;
    virtual void SetBestScore(const BattleSelection& s, int score) = 0;
    virtual bool CheckSongUnlock(const std::string& nameSong) = 0;
    virtual bool CheckWeekUnlock(int week) = 0;

    // Shared rules.
    virtual int ScorePlus(Rating rating, int player, Data::TypePlay typePlay) = 0;
    virtual int DifficultyBonus(Data::TypePlay typePlay) = 0;
    // Stores the end-of-song rating from its base total; returns the ratio stored.
    virtual float SetRatioRating(int totalScore) = 0;
    virtual std::string LocalizedDifficulty(Data::TypePlay typePlay) = 0;
    virtual std::string Localize(const std::string& term) = 0;

    // The gameplay interface.
    virtual float AspectCamera() = 0;
    virtual bool IsPausePanelShown() = 0;
    virtual void SetPlayButtonsInteractable(bool interactable) = 0;
    virtual void ShowSongInformation(bool show) = 0;
    virtual void ShowLoadingAdsPanel(bool show) = 0;
    virtual void ShowWin() = 0;
    virtual void ShowLose() = 0;
    virtual void ShowNextSong() = 0;
    virtual void BackHome() = 0;
    virtual void CheckShowInter(const std::string& where, const std::string& nameSong) = 0;
    virtual void LogStatusWinLose(bool pass, const std::string& time, const std::string& nameSong) = 0;
    virtual void Vibrate() = 0;
};

}  // namespace Beatclash::GamePlay
