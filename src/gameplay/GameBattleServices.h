// The battle's services in the running game: the saved-state registry and stored settings,
// the song's record, the shared scoring rules and the ending hand-offs.
#pragma once

#include <functional>
#include <string>

#include "gameplay/BattleServices.h"

namespace Beatclash::GamePlay {

class GameBattleServices : public BattleServices {
 public:
    // `record` fills the catalogue values of the selected song (chart, audio, delays,
    // thinning switches) into the selection read from the registry.
    explicit GameBattleServices(std::function<void(BattleSelection&)> record, float aspect = 720.0f / 1280.0f)
        : record_(std::move(record)), aspect_(aspect) {}

    BattleSelection ReadSelection() override;
    bool AutoPlay() override;
    bool NoDie() override;
    bool IsVideo() override;
    bool OnNoteEnemy() override;
    bool LiteMode() override { return liteMode; }
    bool Downscroll() override { return downscroll; }
    bool Middlescroll() override { return middlescroll; }
    bool SongDuration() override { return songDuration; }
    Volumes ChannelVolumes() override;
    void SetSongDuration(bool on) override { songDuration = on; }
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
    std::string Localize(const std::string& term) override { return term; }
    float AspectCamera() override { return aspect_; }
    bool IsPausePanelShown() override { return pausePanelShown; }
    void SetPlayButtonsInteractable(bool) override {}
    void ShowSongInformation(bool) override {}
    void ShowLoadingAdsPanel(bool) override {}
    // Until the result screens exist the hand-offs end the battle where they stand.
    void ShowWin() override {}
    void ShowLose() override {}
    void ShowNextSong() override {}
    void BackHome() override {}
    void CheckShowInter(const std::string&, const std::string&) override {}
    void LogStatusWinLose(bool, const std::string&, const std::string&) override {}
    void Vibrate() override {}

    // The display switches of the options (all off until an options screen loads them).
    bool liteMode = false, downscroll = false, middlescroll = false, songDuration = false;
    bool pausePanelShown = false;
    // Songs unlocked without the free-mode catalogue: those open from the start.
    std::function<bool(const std::string&)> songOpen;
    std::function<bool(int)> weekOpen;

 private:
    std::function<void(BattleSelection&)> record_;
    float aspect_;
};

}  // namespace Beatclash::GamePlay
