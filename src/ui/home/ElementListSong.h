// One song row of a free-mode tab: the opponent, the name, the best score and rating, and
// either the play controls (difficulty arrows, play) or, while locked, the price button and a
// button to try the song after a rewarded video. Named after the song's lower-case name.
#pragma once

#include <string>

#include "base/Vec2.h"
#include "persistence/DataEnums.h"
#include "ui/home/PanelBase.h"
#include "ui/home/WidgetDeclarations.h"

namespace Beatclash::UI::HomeUI {

class PopupListSong;

class ElementListSong : public Platform::CloneableComponent<ElementListSong, PanelBase> {
 public:
    static constexpr float ROW_HEIGHT = 150.0f;
    static constexpr float ROW_WIDTH = 690.0f;
    static constexpr const char* TRY_PLACEMENT = "TrySongFreeMode";
    static constexpr const char* TRY_REWARD = "Reward_TrySongFreeMode";
    static constexpr float UNLOCK_WAIT_WITHOUT_ANIMATION = 0.5f;
    // Where the opponent stands in a row, before the catalogue's offset.
    static constexpr Platform::Vec2 BOSS_SPOT{-270.0f, -62.0f};

    int idTab = 0;
    int idSong = 0;
    std::string nameSong;
    Platform::Text* txtNameSong = nullptr;
    Platform::Text* txtScore = nullptr;
    Platform::Text* txtCoin = nullptr;
    Platform::Text* txtDifficul = nullptr;
    // The song at a glance: its length ("1:13"), tempo ("128 BPM") and the 1-10 level of the
    // chosen difficulty's chart.
    Platform::Text* txtLength = nullptr;
    Platform::Text* txtBpm = nullptr;
    Platform::Text* txtLevel = nullptr;
    Platform::Button* btnBuy = nullptr;
    Platform::Button* btnPlay = nullptr;
    Platform::Button* btnWatchAds = nullptr;
    Platform::Button* btnNextDifficul = nullptr;
    Platform::Button* btnBackDifficul = nullptr;
    Platform::GameObject* objDifficul = nullptr;
    Platform::Image* imgLock = nullptr;  // the score frame; its first child is the rating badge
    Platform::SkeletonInterfaceComponent* skeleLock = nullptr;
    std::string animUnLock = "animUnLock";
    Platform::GameObject* efectUnlock = nullptr;
    Platform::SkeletonInterfaceComponent* skeletonBoss = nullptr;
    int idSongInDataSong = 0;
    Data::NameBoss nameBoss = Data::NameBoss::Boss00;
    PopupListSong* popupListSong = nullptr;  // the list holding the row

    // A row under `parent` with its controls wired; InitSong fills it.
    static ElementListSong& Build(Platform::GameObject& parent, PopupListSong& list);

    void InitSong(bool isInitFirst);
    // Lights the row as the list's chosen one, or puts it back.
    void SetChosen(bool chosen);
    // 0 steps the difficulty up, 1 down, -1 only shows it.
    void InitTypePlay(int id);
    // Locked (false): price and video buttons; unlocked: play controls and score.
    void ActiveButton(bool isState);

    void OnClickPlay();
    void OnClickBuy();
    void OnClickWatchADS();
    void OnClickChangeDifficul(int id);
    // Writes the choice into the registry (the song, its tab, opponent and difficulty).
    void SetDataTMP();

    // The difficulty after a step: 0 up (Easy, Normal, Hard, Easy), 1 down, else unchanged.
    static Data::TypePlay StepTypePlay(Data::TypePlay current, int id);
    // The name the row shows: a player's own song by its display name, a game song upper-cased.
    static std::string ShownName(const std::string& nameSong);

 private:
    void ShowFacts(Data::TypePlay typePlay);

 public:
 private:
    void LoadBoss();
    void FinishPurchase();
    bool purchasing_ = false;
};

// After a purchase: when the song completes its story week, marks it new there and puts the
// week on the week-sort list (once). True when the week is now complete.
bool MarkWeekWhenCompleted(const std::string& nameSong);
// The skin a menu skeleton of an opponent wears ("" for its default).
std::string MenuSkinOf(Data::NameBoss nameBoss, bool freeModeRow);
// Places (from `base`, the spot the layout gives the figure) and scales a menu skeleton from
// the catalogue's numbers for its list.
void PlaceMenuSkeleton(Platform::SkeletonInterfaceComponent& skeleton, int idBoss, bool freeModeRow,
                       Platform::Vec2 base);

}  // namespace Beatclash::UI::HomeUI
