// The pause panel: the battle stands still (game time and the battle's clocks and music)
// while it is open. Continue counts 3, 2, 1, 0 a second apart at normal game speed, the
// battle still held, and resumes it a second after the 0 — about four seconds after the
// press. Restart costs a heart (a trial song asks for a video instead) and plays the same
// battle again after a "3, 2, 1, READY!" overlay; quit goes to the hub.
#pragma once

#include <string>

#include "persistence/DataEnums.h"
#include "ui/home/PanelBase.h"

namespace Beatclash::Platform {
class GameObject;
class Image;
class Text;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::GamePlayUI {

class PanelPause : public Platform::CloneableComponent<PanelPause, PanelBase> {
 public:
    // The backdrop's tint while the menu is shown.
    static constexpr float BACKDROP_ALPHA = 161.0f / 255.0f;

    Platform::GameObject* imgADS = nullptr;
    Platform::Text* txtCount = nullptr;
    int timeCount = 3;
    Platform::GameObject* btnContinue = nullptr;
    Platform::GameObject* btnRestart = nullptr;
    Platform::GameObject* btnQuit = nullptr;
    Platform::GameObject* loadingRestartGamePanel = nullptr;
    Platform::Text* areYouReadyTxt = nullptr;
    Platform::Image* background = nullptr;    // the panel's own backdrop
    Platform::GameObject* objMenu = nullptr;  // the frame holding the title and the buttons
    bool isCount = false;
    int timeCurrent = 0;
    float timeStep = 0.0f;
    int idTab = 0;
    int currentSong = 0;
    int levelCurrent = 0;
    Data::NameMode typeMode = Data::NameMode::FreeMode;
    std::string nameSong;

    PanelPause() = default;
    PanelPause(const PanelPause& other) = default;

    void Update() override;

    void Show() override;
    void Hide() override;
    void PauseSong();
    void OnClickContinue();
    void ContinueSong();
    void OnClickRestartSong();
    void RestartSong(bool isComplete);
    void OnClickQuitSong();
    void OnClickBackHome();

    // A free-mode song that is not unlocked is being tried: its restart needs a video.
    bool IsTrial() const { return isTrial_; }
    // The restart overlay is running: the battle is about to be played again.
    bool IsRestarting() const { return restarting_; }

 private:
    void SetButtonsShown(bool shown);
    void RestartSequence();

    bool isTrial_ = false;
    bool acted_ = false;         // restart or quit chosen: nothing more this opening
    bool videoPending_ = false;  // a restart video was asked for and has not answered
    bool restarting_ = false;
};

}  // namespace Beatclash::UI::GamePlayUI
