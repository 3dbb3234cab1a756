// The battle's services in the running game: the player's selection from the saved-state
// registry with the song's and the opponent's catalogue records, the display switches and
// offsets of the options, the stored channel volumes, best scores and unlocks through free
// and story mode, the shared scoring rules, localised texts, and the ending hand-offs.
#pragma once

#include <functional>
#include <string>

#include "gameplay/BattleServices.h"

namespace Beatclash::GamePlay {

class GameBattleServices : public BattleServices {
 public:
    // `adjust` may change the selection after it was read (a chart given on the command line).
    explicit GameBattleServices(std::function<void(BattleSelection&)> adjust = {}, float aspect = 720.0f / 1280.0f)
        : adjust_(std::move(adjust)), aspect_(aspect) {}

    // The selection of the registry completed from the catalogue: chart, audio, delays and
    // thinning switches of the song at the difficulty, the story week's length, the opponent.
    static void ReadCatalogue(BattleSelection& s);

    BattleSelection ReadSelection() override;
    std::string OpponentSkeleton(Data::NameBoss nameBoss) override;
    bool AutoPlay() override;
    bool NoDie() override;
    bool IsVideo() override;
    bool OnNoteEnemy() override;
    bool LiteMode() override;
    bool Downscroll() override;
    bool Middlescroll() override;
    bool SongDuration() override;
    bool TimingMarks() override;
    Volumes ChannelVolumes() override;
    void SetSongDuration(bool on) override;
    bool IsStartNote() override;
    void SetIsStartNote(bool value) override;
    int MaxScore() override;
    void SetMaxScore(int value) override;
    int TotalScore() override;
    void SetTotalScore(int value) override;
    void SetTotalCombo(int value) override;
    void SetShowListSong(bool value) override;
    void SetStoryScoreTmp(const std::string& nameSong, int score) override;
    float CountTimePlay() override;
    int GetBestScore(const BattleSelection& s) override;
    void SetBestScore(const BattleSelection& s, int score) override;
    bool CheckSongUnlock(const std::string& nameSong) override;
    bool CheckWeekUnlock(int week) override;
    int ScorePlus(Rating rating, int player, Data::TypePlay typePlay) override;
    int DifficultyBonus(Data::TypePlay typePlay) override;
    float SetRatioRating(int totalScore) override;
    std::string LocalizedDifficulty(Data::TypePlay typePlay) override;
    std::string Localize(const std::string& term) override;
    float AspectCamera() override { return aspect_; }
    bool IsPausePanelShown() override { return isPausePanelShown && isPausePanelShown(); }
    void SetPlayButtonsInteractable(bool) override {}
    void ShowSongInformation(bool show) override {
        if (onShowSongInformation) onShowSongInformation(show);
    }
    void ShowLoadingAdsPanel(bool show) override {
        if (onShowLoadingAdsPanel) onShowLoadingAdsPanel(show);
    }
    void ShowWin() override { HandOff(onShowWin); }
    void ShowLose() override { HandOff(onShowLose); }
    void ShowNextSong() override { HandOff(onShowNextSong); }
    void BackHome() override { HandOff(onBackHome); }
    void CheckShowInter(const std::string& where, const std::string& nameSong) override;
    void LogStatusWinLose(bool pass, const std::string& time, const std::string& nameSong) override;
    void Vibrate() override;

    static constexpr int VIBRATE_MS = 30;
    static constexpr int VIBRATE_STRENGTH = 30;
    // The gameplay interface of the scene being played; without one the battle ends where it
    // stands and nothing is shown.
    std::function<bool()> isPausePanelShown;
    std::function<void()> onShowWin, onShowLose, onShowNextSong, onBackHome;
    std::function<void(bool)> onShowSongInformation, onShowLoadingAdsPanel;

 private:
    static void HandOff(const std::function<void()>& action) {
        if (action) action();
    }

    std::function<void(BattleSelection&)> adjust_;
    float aspect_;
};

}  // namespace Beatclash::GamePlay
