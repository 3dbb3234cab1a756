// One page of the story carousel ("week<idWeek>"): the week's opponent and title, its songs
// (a lock on each one not yet unlocked in free mode), its high score, a difficulty switch and
// play; a week not fully unlocked offers a trial after a rewarded video instead.
#pragma once

#include <string>
#include <vector>

#include "base/Vec2.h"
#include "persistence/DataEnums.h"
#include "ui/home/HomeLayout.h"
#include "ui/home/PanelBase.h"
#include "ui/home/WidgetDeclarations.h"

namespace Beatclash::UI::HomeUI {

class PopupListSongStoryMode;

class ElementListSongStoryMode : public Platform::CloneableComponent<ElementListSongStoryMode, PanelBase> {
 public:
    static constexpr float PAGE_WIDTH = 720.0f;
    static constexpr float LINE_HEIGHT = 37.5f;
    static constexpr float LIST_SHIFT_PER_SONG = 20.75f;
    static constexpr Platform::Vec2 BOSS_SPOT{0.0f, 60.0f};
    static constexpr const char* TRY_PLACEMENT = "TrySongStoryMode";
    static constexpr const char* TRY_REWARD = "Reward_TrySongStoryMode";

    int idWeek = 0;
    std::vector<int> idSong;
    bool isUnLock = false;
    Platform::Text* txtNameBoss = nullptr;
    Platform::Text* txtNameSong = nullptr;
    Platform::Text* txtScore = nullptr;
    Platform::Text* txtDifficul = nullptr;
    Platform::Text* txtNoti = nullptr;
    Platform::GameObject* objListSong = nullptr;
    Platform::Button* btnNextDifficul = nullptr;
    Platform::Button* btnBackDifficul = nullptr;
    Platform::Button* btnTry = nullptr;
    Platform::Button* btnPlay = nullptr;
    Platform::Image* imgNoti = nullptr;
    Platform::GameObject* objDifficul = nullptr;
    Platform::SkeletonInterfaceComponent* skeletonBoss = nullptr;
    std::vector<Platform::GameObject*> listTextContent;
    bool isTry = false;
    Data::NameBoss nameBoss = Data::NameBoss::Boss00;
    Platform::Vec2 anchorListSongShow{0.0f, -90.0f};
    PopupListSongStoryMode* screen = nullptr;

    // A page "week<idWeek>" under `carousel`, its controls wired.
    static ElementListSongStoryMode& Build(Platform::GameObject& carousel, PopupListSongStoryMode& screen, int idWeek);

    void InitSong(bool init);
    void InitScore();
    void ConfigButton();
    // The "new" badge: shown while any song of the week carries the mark.
    void CheckUnlockAllSongFirst();

    // Starts the week (true) or refuses: a locked week outside a trial, or no heart (the heart
    // pop-up opens).
    bool OnClickPlay();
    // The play button: one start until the screen is shown again.
    void PressPlay();
    void OnClickTry();
    void OnClickChangeDifficul(int id);

    // Any song of the week carries the "new" mark.
    bool HasNewMark() const;

 private:
    void LoadSong();
    void ShowDifficulty(Data::TypePlay typePlay);
    AliveFlag alive_;
};

// Clears the run scores of every song of `week`, so a new run's totals start from nothing.
void ClearStoryRunScores(int week);

}  // namespace Beatclash::UI::HomeUI
