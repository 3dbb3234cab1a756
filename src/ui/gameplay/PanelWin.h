// The win flow: the first-win count, the coin reward (a quarter of the score, never below
// zero), the lucky-coin bonus first, then the summary of the mode — the song's score, combo
// and rating picture in free mode, a row per song of the week and the week's total in story
// mode — and the daily quests the win finishes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/TimedTasks.h"
#include "engine/motion/AnimationCurve.h"
#include "persistence/DataEnums.h"
#include "ui/home/PanelBase.h"

class PanelLuckyCoin;
class StoreCoin;

namespace Beatclash::Platform {
class GameObject;
class Image;
class RectTransform;
class SkeletonInterfaceComponent;
class Text;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::GamePlayUI {

class PanelWin;

class WinFreeMode : public Platform::CloneableComponent<WinFreeMode, PanelBase> {
 public:
    PanelWin* panelWin = nullptr;
    Platform::Image* imgRating = nullptr;
    Platform::Text* txtScore = nullptr;
    Platform::Text* txtCombo = nullptr;
    float timeInit = 1.5f;
    int score = 0;
    int combo = 0;
    std::string nameSong;

    WinFreeMode() = default;
    WinFreeMode(const WinFreeMode& other) = default;

    void SetData(int score, int combo, const std::string& nameSong, const std::string& sprRating);
    void Show() override;
    void OnClickBackHome();
    void OnClickListSong();

 private:
    bool left_ = false;
};

class ElementTotalScoreStoryMode : public Platform::CloneableComponent<ElementTotalScoreStoryMode> {
 public:
    int idSong = 0;
    Platform::Text* txtNameSong = nullptr;
    Platform::Text* txtScoreSong = nullptr;

    ElementTotalScoreStoryMode() = default;
    ElementTotalScoreStoryMode(const ElementTotalScoreStoryMode& other) = default;
    void OnCloned(const Platform::CloneMap& copies) override;

    // A song row: its name in capitals and this run's score; the total row (idSong equal to
    // the week's song count): "TOTAL SCORE" and the sum.
    void Init(int week);
};

class WinStoryMode : public Platform::CloneableComponent<WinStoryMode, PanelBase> {
 public:
    // Rows are 62 units apart; five fit the view, more scroll through it.
    static constexpr float ROW_HEIGHT = 62.0f;
    static constexpr float VIEW_HEIGHT = 310.0f;
    static constexpr int ROWS_BEFORE_SCROLL = 6;

    PanelWin* panelWin = nullptr;
    Platform::SkeletonInterfaceComponent* skeletonBoss = nullptr;
    const Platform::GameObject* elementTotalScoreStoryMode = nullptr;  // the row template
    Platform::RectTransform* parentSpawn = nullptr;
    Platform::Text* txtNameBoss = nullptr;
    Platform::Text* txtTypePlay = nullptr;
    Platform::Text* txtHighScore = nullptr;
    int score = 0;
    std::string nameSong;
    Data::NameBoss nameBoss = Data::NameBoss::Boss00;
    int currentWeek = 0;
    Data::TypePlay typePlay = Data::TypePlay::Easy;

    WinStoryMode() = default;
    WinStoryMode(const WinStoryMode& other) = default;

    void SetData(int score, Data::NameBoss nameBoss, Data::TypePlay typePlay, const std::string& nameSong,
                 int currentWeek);
    void TotalScoreStoryMode();
    void Show() override;
    void OnClickBackHome();
    void OnClickListSong();
    void OnClickNextSong();

    std::vector<ElementTotalScoreStoryMode*> Rows() const { return rows_; }
    // How far the rows scroll (0: they do not).
    float ScrollDistance() const;

 private:
    void LoadBoss();
    void StartScroll(float posFrom);

    std::vector<ElementTotalScoreStoryMode*> rows_;
    bool left_ = false;
};

class PanelWin : public Platform::CloneableComponent<PanelWin, PanelBase> {
 public:
    Platform::AnimationCurve curve = Platform::AnimationCurve::Linear01();
    StoreCoin* storeCoin = nullptr;
    WinFreeMode* winFreeMode = nullptr;
    WinStoryMode* winStoryMode = nullptr;
    PanelLuckyCoin* panelLuckyCoin = nullptr;
    int totalScore = 0;
    int totalCombo = 0;
    std::string nameSong;
    int currentWeek = 0;
    Data::NameMode typeMode = Data::NameMode::FreeMode;
    Data::TypePlay typePlay = Data::TypePlay::Easy;
    Data::NameBoss nameBoss = Data::NameBoss::Boss00;

    PanelWin() = default;
    PanelWin(const PanelWin& other) = default;

    void Show() override;
    // When the lucky coin closes: the summary of the mode.
    void ShowWin();
    // Counts `txtChange` up to `valueWant` over `timeInit` seconds, a tick as it moves.
    Platform::TaskHandle TotalText(Platform::Text& txtChange, int valueWant, float timeInit,
                                   const std::string& strPlus);
    void CheckQuest();

    // The coins this win offers before any bonus.
    int Reward() const { return reward_; }

 private:
    int reward_ = 0;
};

}  // namespace Beatclash::UI::GamePlayUI
